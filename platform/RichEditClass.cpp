#include "PlatformClasses.h"
#include "RichEdit.h"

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
    PublishMemoOptions(p);
    PublishFocus(p)
        .Defaults({{"Align", "alNone"},
                   {"Anchors", "[akLeft, akTop]"},
                   {"Color", "clWindow"},
                   {"Enabled", "True"},
                   {"ParentColor", "False"},
                   {"ParentFont", "True"},
                   {"ParentShowHint", "True"},
                   {"TabOrder", "-1"},
                   {"TabStop", "True"},
                   {"Visible", "True"}});
}
