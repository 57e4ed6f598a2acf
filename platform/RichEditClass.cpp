#include "PlatformClasses.h"
#include "RichEdit.h"

namespace {

const TEnumNames<TScrollStyle> ScrollStyleNames{{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};

}  // namespace

void RegisterRichEdit()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The base classes must be known first.
    RegisterPlatformClasses();
    TPublished<TRichEdit> p("TRichEdit", "TWinControl");
    PublishControlBasics(p);
    PublishAnchors(p);
    PublishAppearance(p);
    PublishFocus(p)
        .Bool("ReadOnly", &TRichEdit::SetReadOnly)
        .Enum<TScrollStyle>("ScrollBars", &TRichEdit::SetScrollBars, ScrollStyleNames)
        .Bool("WordWrap", &TRichEdit::SetWordWrap)
        .Defaults({{"Align", "alNone"},
                   {"Anchors", "[akLeft, akTop]"},
                   {"Color", "clWindow"},
                   {"Enabled", "True"},
                   {"ParentColor", "False"},
                   {"ParentFont", "True"},
                   {"ParentShowHint", "True"},
                   {"ReadOnly", "False"},
                   {"ScrollBars", "ssNone"},
                   {"TabOrder", "-1"},
                   {"TabStop", "True"},
                   {"Visible", "True"},
                   {"WordWrap", "True"}});
}
