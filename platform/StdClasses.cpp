/*
 * Makes the standard controls known to the layout reader, so that a layout can set their
 * properties by name. Each Register function creates a TPublished for a class name together with
 * its base class name. It adds shared property groups through the Publish helpers, then the
 * class's own properties, each tied to a setter, an event member or a custom reader.
 * RegisterStdClasses runs all of them once, after the platform base classes are registered.
 */
#include "ComCtrls.h"
#include "PlatformClasses.h"
#include "StdCtrls.h"

// Declared outside the unnamed namespace, so code elsewhere can use these scroll style names.
const TEnumNames<TScrollStyle> ScrollStyleNames{
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};

namespace {

const TEnumNames<TCheckBoxState> CheckBoxStateNames{
    {"cbUnchecked", cbUnchecked}, {"cbChecked", cbChecked}, {"cbGrayed", cbGrayed}};

void RegisterButton()
{
    TPublished<TButton> p("TButton", "TWinControl");
    // Each call returns the publisher, so properties are chained onto the native group.
    PublishNative(p)
        .String("Caption", &TButton::SetCaption)
        .Bool("Default", &TButton::SetDefault)
        .Bool("Cancel", &TButton::SetCancel);
}

void RegisterEdit()
{
    TPublished<TEdit> p("TEdit", "TWinControl");
    PublishNative(p);
    PublishDblClick(p)
        .String("Text", &TEdit::SetText)
        .Event<TNotifyEvent>("OnChange", &TEdit::OnChange)
        .Event<TKeyPressEvent>("OnKeyPress", &TEdit::OnKeyPress);
}

void RegisterMemo()
{
    TPublished<TMemo> p("TMemo", "TWinControl");
    PublishNative(p);
    // Lines.Strings replaces the memo's lines with the string list the layout gives.
    PublishDblClick(p)
        .Custom("Lines.Strings",
                [](TMemo& memo, const TLayoutValue& v, TReadContext&) { memo.Lines().Assign(v.AsStrings()); });
    PublishMemoOptions(p);
}

void RegisterComboBox()
{
    TPublished<TComboBox> p("TComboBox", "TWinControl");
    PublishNative(p);
    // ItemHeight accepts values only from 0 to MaxLayoutSize.
    PublishDblClick(p)
        .Custom("Items.Strings",
                [](TComboBox& combo, const TLayoutValue& v, TReadContext&) { combo.Items().Assign(v.AsStrings()); })
        .Int("ItemHeight", &TComboBox::SetItemHeight, 0, MaxLayoutSize)
        .String("Text", &TComboBox::SetText)
        .Event<TNotifyEvent>("OnChange", &TComboBox::OnChange);
}

void RegisterCheckBox()
{
    TPublished<TCheckBox> p("TCheckBox", "TWinControl");
    // A layout may set Checked or the three-way State; each goes to its own setter.
    PublishNative(p)
        .String("Caption", &TCheckBox::SetCaption)
        .Bool("Checked", &TCheckBox::SetChecked)
        .Enum<TCheckBoxState>("State", &TCheckBox::SetState, CheckBoxStateNames);
}

void RegisterLabel()
{
    // TLabel derives from TGraphicControl and has no PublishNative group, so it gets its basics,
    // anchors and appearance from separate helpers.
    TPublished<TLabel> p("TLabel", "TGraphicControl");
    PublishControlBasics(p);
    PublishAnchors(p);
    PublishAppearance(p);
    PublishDblClick(p)
        .String("Caption", &TLabel::SetCaption)
        .Bool("AutoSize", &TLabel::SetAutoSize)
        .Bool("WordWrap", &TLabel::SetWordWrap)
        .Enum<TAlignment>("Alignment", &TLabel::SetAlignment, AlignmentNames)
        .Bool("Transparent", &TLabel::SetTransparent);
}

void RegisterStatusBar()
{
    TPublished<TStatusBar> p("TStatusBar", "TWinControl");
    PublishControlBasics(p);
    PublishAnchors(p);
    PublishAppearance(p)
        .Bool("SimplePanel", &TStatusBar::SetSimplePanel)
        .String("SimpleText", &TStatusBar::SetSimpleText)
        .Bool("SizeGrip", &TStatusBar::SetSizeGrip);
}

}  // namespace

void RegisterStdClasses()
{
    // Calls after the first return at once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The base classes must be known first.
    RegisterPlatformClasses();
    RegisterButton();
    RegisterEdit();
    RegisterMemo();
    RegisterComboBox();
    RegisterCheckBox();
    RegisterLabel();
    RegisterStatusBar();
}
