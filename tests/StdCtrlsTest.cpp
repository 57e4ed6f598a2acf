/*
 * Checks the standard controls in two ways: on live native widgets through the NativeFormTest
 * fixture, whose helpers click, type and read back what a widget shows, and as plain objects with
 * no owner. The button, memo, status bar and check box tests compare each control's own properties
 * with the widget's state after every step. The layout tests read a text description into
 * TStdForm, whose constructor registers the classes and the handler names the text uses, then
 * check each property and the events fired while loading. A last test pins the initial values that
 * a layout relies on when it leaves them out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "ComCtrls.h"
#include "LayoutReader.h"
#include "NativeFixtures.h"
#include "NativeInput.h"
#include "SysUtils.h"

namespace {

using ButtonTest = NativeFormTest;
using MemoTest = NativeFormTest;
using StatusBarTest = NativeFormTest;
using CheckBoxTest = NativeFormTest;
using StdCtrlsTest = NativeFormTest;

}  // namespace

TEST_F(ButtonTest, ClickedInItsWidgetRunsOnClickWhenEnabled)
{
    auto* button = Add<TButton>("GoButton");
    button->SetCaption("&Next");
    EXPECT_EQ(NativeText(button), "&Next") << "the mnemonic stays for the widget to underline";
    EXPECT_TRUE(button->TabStop());
    std::vector<TObject*> clicks;
    button->OnClick = [&](TObject* sender) { clicks.push_back(sender); };

    // (30, 12) lies inside the button. The handler records its sender, so the test can see that
    // the event came from the button itself.
    NativeClick(button, 30, 12);
    EXPECT_EQ(clicks, std::vector<TObject*>{button});
    // The second click goes through the widget, not through Click(), so disabling must reach the
    // widget as well.
    button->SetEnabled(false);
    NativeClick(button, 30, 12);
    EXPECT_EQ(clicks.size(), 1u) << "a disabled button ignores the mouse";
}

// Without an owner or a widget, the memo still keeps Text and Lines in step.
TEST(Memo, TextAndLinesShowTheSameText)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Either kind of line break splits the text. A final break adds no empty line, so
    // "one\r\n\r\n" gives "one" followed by one empty line.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\n", {"one"}},
        {"one\r\n\r\n", {"one", ""}},
        {"\r\n", {""}},
    };
    TMemo memo(nullptr);
    for (const Case& c : cases) {
        memo.SetText(c.text);
        EXPECT_EQ(memo.Lines().Items(), c.lines) << c.text;
        // Text returns the string exactly as set, bare "\n" and trailing breaks included, so it is
        // not rebuilt from Lines.
        EXPECT_EQ(memo.Text(), c.text) << "the text stays as given";
    }
    memo.Lines().Assign(std::vector<std::string>{"a", "b"});
    memo.Lines().Add("c");
    // Once the lines are set through Lines, Text joins them with "\r\n" and puts no break after
    // the last one.
    EXPECT_EQ(memo.Text(), "a\r\nb\r\nc");
}

TEST_F(MemoTest, LinesReachTheWidgetAndTypingReachesTheLines)
{
    auto* memo = Add<TMemo>("StatusMemo");
    // The widget shows the control's name until the lines are cleared, which is why the test
    // clears them first.
    EXPECT_EQ(NativeText(memo), "StatusMemo") << "a new control's text follows its name";
    memo->Lines().Clear();
    EXPECT_EQ(NativeText(memo), "");
    memo->Lines().Add("one");
    memo->Lines().Add("two");
    // The widget side separates lines with a bare "\n", while Text uses "\r\n".
    EXPECT_EQ(NativeText(memo), "one\ntwo");

    memo->Lines().Clear();
    NativeType(memo, "ab");
    // A Return typed at the end leaves a trailing break in Text but, by the Text/Lines rules
    // above, no empty line. Typing after it starts the second line.
    NativeKey(memo, VK_RETURN);
    EXPECT_EQ(memo->Text(), "ab\r\n") << "a line break typed at the end stays";
    EXPECT_EQ(NativeText(memo), "ab\n");
    NativeType(memo, "c");
    EXPECT_EQ(memo->Lines().Items(), (std::vector<std::string>{"ab", "c"}));
}

TEST_F(MemoTest, ReadOnlyRefusesTyping)
{
    auto* memo = Add<TMemo>();
    // Both defaults are checked before anything changes them.
    EXPECT_TRUE(memo->WordWrap());
    EXPECT_EQ(memo->ScrollBars(), ssNone);
    memo->SetText("fixed");
    memo->SetReadOnly(true);
    // ReadOnly is set before ScrollBars, so the refusal of input has to survive the later property
    // change.
    memo->SetScrollBars(ssVertical);
    NativeType(memo, "xy");
    NativeKey(memo, VK_BACK);
    EXPECT_EQ(memo->Text(), "fixed");
    EXPECT_EQ(NativeText(memo), "fixed");
}

TEST_F(StatusBarTest, PartsAndGrip)
{
    auto* bar = Add<TStatusBar>();
    // By default the bar is aligned to the bottom, 19 high, across the full client width.
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, form->ClientHeight() - 19, form->ClientWidth(), 19))
        << "aligned to the bottom by default";
    bar->SetAlign(alNone);
    bar->SetBounds(0, 100, 300, 19);
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, 100, 300, 19)) << "alNone from code keeps the bar where it is put";

    // The parts are 50, 80 and 10 wide, each after a 2-pixel gap: 0-50, 52-132 and 134 onward. The
    // last part is stretched to the grip's left edge at 300 - 16 = 284.
    bar->Panels().Add()->SetWidth(50);
    bar->Panels().Add()->SetWidth(80);
    bar->Panels().Add()->SetWidth(10);
    EXPECT_EQ(bar->SizeGripRect(), Rect(284, 3, 300, 19)) << "the form is sizeable";
    // Parts start 2 pixels below the bar's top; the grip starts 3 below.
    EXPECT_EQ(bar->PanelRect(0), Rect(0, 2, 50, 19));
    EXPECT_EQ(bar->PanelRect(1), Rect(52, 2, 132, 19));
    EXPECT_EQ(bar->PanelRect(2), Rect(134, 2, 284, 19)) << "the last part reaches the grip";

    // With a fixed border there is no grip, and the last part reaches the bar's right edge.
    // Turning SizeGrip off on a sizeable form does the same.
    form->SetBorderStyle(bsSingle);
    EXPECT_TRUE(bar->SizeGripRect().IsEmpty());
    EXPECT_EQ(bar->PanelRect(2).Right, 300);
    form->SetBorderStyle(bsSizeable);
    bar->SetSizeGrip(false);
    EXPECT_TRUE(bar->SizeGripRect().IsEmpty());
    // SimplePanel shows one part over the whole width and ignores the three panels.
    bar->SetSimplePanel(true);
    EXPECT_EQ(bar->PanelRect(0), Rect(0, 2, 300, 19));
}

TEST_F(StatusBarTest, PaintsBevelsTextAndGrip)
{
    auto* bar = Add<TStatusBar>();
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 200, 19);
    bar->Panels().Add()->SetWidth(60);
    TStatusPanel* plain = bar->Panels().Add();
    plain->SetBevel(pbNone);
    plain->SetText("Ready");
    // The first panel gets its bevel after the second panel exists, through the indexer rather
    // than the pointer that Add returned.
    bar->Panels()[0].SetBevel(pbRaised);

    TBitmap bitmap;
    bar->PaintTo(bitmap);
    // System colours go through ColorToRGB because the bitmap holds resolved RGB values.
    const TColor face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
    EXPECT_EQ(bitmap.Pixel(0, 2), light) << "raised: light top-left";
    EXPECT_EQ(bitmap.Pixel(59, 18), dark) << "raised: dark bottom-right";
    EXPECT_EQ(bitmap.Pixel(0, 0), face) << "two pixels of face above the parts";
    EXPECT_EQ(bitmap.Pixel(62, 2), face) << "a part without bevel has no frame";
    // The second part spans 62 to 184, ending 16 short of 200 to leave room for the grip. InkBox
    // finds what differs from the face inside it, and the text must start at least 3 pixels in.
    const TRect text = InkBox(bitmap, Rect(62, 2, 184, 19), face);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_GE(text.Left, 65) << "text keeps its margin";
    // The grip's ridges sit at the bar's bottom-right: light at column 196, dark at 198, while the
    // last column, 199, stays face.
    EXPECT_EQ(bitmap.Pixel(199 - 3, 18), light) << "grip: light line of the first ridge";
    EXPECT_EQ(bitmap.Pixel(199 - 1, 18), dark);
    EXPECT_EQ(bitmap.Pixel(199, 18), face) << "the very corner stays empty";
}

TEST(StatusBar, BadPanelsAreRefused)
{
    TStatusBar bar(nullptr);
    // Indexing an empty collection throws instead of reading past its end. Index 1 with only one
    // panel does the same further down.
    EXPECT_THROW(bar.Panels()[0], EInvalidOperation);
    TStatusPanel* panel = bar.Panels().Add();
    EXPECT_EQ(panel->Width(), 50);
    EXPECT_EQ(panel->Bevel(), pbLowered);
    // A negative width is refused, and the panel keeps its earlier 50.
    EXPECT_THROW(panel->SetWidth(-1), EInvalidOperation);
    EXPECT_EQ(panel->Width(), 50);
    EXPECT_THROW(bar.Panels()[1], EInvalidOperation);
    bar.Panels().Clear();
    EXPECT_EQ(bar.Panels().Count(), 0);
}

// The handler reads State, so it must run after the change. Each step clears the record and then
// expects either one call carrying the new state or no call.
TEST_F(CheckBoxTest, OnClickRunsForEveryChangeOfState)
{
    auto* check = Add<TCheckBox>();
    check->SetCaption("Filter 0");
    std::vector<TCheckBoxState> clicks;
    check->OnClick = [&](TObject*) { clicks.push_back(check->State()); };
    struct Step {
        const char* what;
        std::function<void()> act;
        TCheckBoxState state;
        bool clicked;
    };
    // Setting an unchanged value fires nothing. Clicking a greyed box moves it to checked, not
    // unchecked. A state set by code fires OnClick just as user input does.
    const Step steps[] = {
        {"checked by code", [&] { check->SetChecked(true); }, cbChecked, true},
        {"the same again", [&] { check->SetChecked(true); }, cbChecked, false},
        {"clicked", [&] { NativeClick(check, 6, 8); }, cbUnchecked, true},
        {"space bar", [&] { NativeKey(check, VK_SPACE); }, cbChecked, true},
        {"greyed by code", [&] { check->SetState(cbGrayed); }, cbGrayed, true},
        {"clicked when grey", [&] { NativeClick(check, 6, 8); }, cbChecked, true},
        {"cleared by code", [&] { check->SetChecked(false); }, cbUnchecked, true},
    };
    for (const Step& step : steps) {
        clicks.clear();
        step.act();
        EXPECT_EQ(check->State(), step.state) << step.what;
        EXPECT_EQ(clicks, step.clicked ? std::vector<TCheckBoxState>{step.state} : std::vector<TCheckBoxState>{})
            << step.what;
        // The widget must show the same state after every step, whichever side made the change.
        EXPECT_EQ(NativeCheckState(check), step.state) << step.what;
    }
}

namespace {

// Counts pixels within 70 of the colour, as Near measures it, so the softened edges of text glyphs
// still count.
int CountNear(const TBitmap& bitmap, TColor color)
{
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) count += Near(bitmap.Pixel(x, y), color, 70);
    return count;
}

}  // namespace

TEST_F(StdCtrlsTest, WidgetsPaintInTheControlsColour)
{
    struct Case {
        const char* name;
        TNativeControl* control;
        TPoint face;  // a point of the face that no text covers
    };
    const Case cases[] = {
        {"edit", Add<TEdit>(), {110, 10}},
        {"memo", Add<TMemo>(), {90, 60}},
        {"combo box", Add<TComboBox>(), {60, 10}},
        {"check box", Add<TCheckBox>(), {94, 8}},
    };
    for (const Case& c : cases) {
        // SetColor on a control whose widget already exists must repaint the face in that colour.
        c.control->SetColor(clYellow);
        TBitmap bitmap;
        c.control->PaintTo(bitmap);
        EXPECT_EQ(bitmap.Pixel(c.face.X, c.face.Y), clYellow) << c.name;
    }
}

TEST_F(StdCtrlsTest, WidgetTextTakesTheParentsFontUntilItHasItsOwn)
{
    // A height of -20 gives glyphs large enough that "WWWW" leaves well over 20 red pixels.
    TFont red;
    red.Height = -20;
    red.Color = clRed;
    form->SetFont(red);
    auto* edit = Add<TEdit>();
    edit->SetText("WWWW");
    TBitmap bitmap;
    edit->PaintTo(bitmap);
    EXPECT_GT(CountNear(bitmap, clRed), 20);

    TFont blue = red;
    blue.Color = clBlue;
    // The same bitmap is painted again, so if any of the parent's red survived, the edit's own
    // font did not take over everywhere.
    edit->SetFont(blue);
    edit->PaintTo(bitmap);
    EXPECT_EQ(CountNear(bitmap, clRed), 0);
    EXPECT_GT(CountNear(bitmap, clBlue), 20);
}

namespace {

class TStdForm : public TForm {
public:
    SETTINGS_CLASS(TStdForm)
    explicit TStdForm(TComponent* owner) : TForm(owner)
    {
        // The standard classes are registered for every form. The form's own class is published
        // only once per process, guarded by the static flag.
        RegisterStdClasses();
        static bool registered = false;
        if (!registered) {
            TPublished<TStdForm>("TStdForm", "TForm");
            registered = true;
        }
        // These bindings let lines such as OnClick = Clicked in the layout text be resolved to
        // methods while reading.
        RegisterHandler("Clicked", TNotifyEvent(this, &TStdForm::Clicked));
        RegisterHandler("Changed", TNotifyEvent(this, &TStdForm::Changed));
        RegisterHandler("KeyPressed", TKeyPressEvent(this, &TStdForm::KeyPressed));
    }
    void Clicked(TObject* sender) { events.push_back("click " + static_cast<TComponent*>(sender)->Name()); }
    void Changed(TObject* sender) { events.push_back("change " + static_cast<TComponent*>(sender)->Name()); }
    // Setting the key to zero swallows it; the test reads this back through the by-reference
    // argument.
    void KeyPressed(TObject*, char& key) { key = 0; }

    // Events in firing order, each as its kind followed by the sender's name.
    std::vector<std::string> events;
};

// Properties at their initial values are left out. Go is both Default and Cancel, and FilterCheck0
// sets Checked before its OnClick.
const char* const StdLayout = R"(object StdForm: TStdForm
  object Go: TButton
    Caption = '&Go'
    Default = True
    Cancel = True
    TabOrder = 2
    OnClick = Clicked
  end
  object BaseEdit: TEdit
    TabOrder = 0
    Text = '300'
    OnChange = Changed
    OnKeyPress = KeyPressed
  end
  object Memo1: TMemo
    Lines.Strings = (
      'one'
      'two')
    ReadOnly = True
    ScrollBars = ssVertical
    TabStop = False
    WordWrap = False
  end
  object IRQBox: TComboBox
    ItemHeight = 13
    Items.Strings = (
      'None'
      'IRQ2')
    OnChange = Changed
  end
  object FilterCheck0: TCheckBox
    Caption = 'Filter 0'
    Checked = True
    OnClick = Clicked
  end
  object Label32: TLabel
    Left = 217
    Top = 114
    Width = 6
    Height = 13
    Caption = '7'
  end
  object Label13: TLabel
    Left = 252
    Top = 60
    Width = 14
    Height = 38
    Alignment = taCenter
    Caption = 'F 7'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
    WordWrap = True
  end
  object Status: TStatusBar
    Align = alNone
    SimplePanel = True
    SimpleText = 'Ready'
    SizeGrip = False
  end
end
)";

template <class C>
C* Find(TForm& form, const char* name)
{
    // dynamic_cast yields null when no component has the name or it is of another class, so the
    // ASSERT on go catches a missing button.
    return dynamic_cast<C*>(form.FindComponent(name));
}

}  // namespace

TEST(StdCtrlsLayout, ReadsEveryControl)
{
    TStdForm form(nullptr);
    // Reads the text into the existing form, creating its child controls and binding their
    // handlers by name.
    ReadLayoutText(form, StdLayout);

    auto* go = Find<TButton>(form, "Go");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->Caption(), "&Go");
    EXPECT_TRUE(go->Default() && go->Cancel());
    EXPECT_EQ(go->TabOrder(), 2);
    // Click runs the bound Clicked, which adds "click Go".
    go->Click();

    auto* edit = Find<TEdit>(form, "BaseEdit");
    EXPECT_EQ(edit->Text(), "300");
    char key = 'x';
    // KeyPress goes through KeyPressed, which must set the key to zero.
    edit->KeyPress(key);
    EXPECT_EQ(key, 0);
    // Changing the text fires Changed, the second recorded event.
    edit->SetText("301");

    auto* memo = Find<TMemo>(form, "Memo1");
    EXPECT_EQ(memo->Text(), "one\r\ntwo") << "the name does not leak into the text while loading";
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_FALSE(memo->WordWrap() || memo->TabStop());

    auto* combo = Find<TComboBox>(form, "IRQBox");
    EXPECT_EQ(combo->Items().Count(), 2);
    EXPECT_EQ(combo->ItemHeight(), 13);
    // With no ItemIndex in the layout nothing is selected, and the combo's text stays empty
    // instead of taking its name.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");

    auto* check = Find<TCheckBox>(form, "FilterCheck0");
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(check->Caption(), "Filter 0");

    // Only the two events caused after loading appear. The loaded Text = '300' fired no OnChange,
    // and Checked = True fired no OnClick.
    EXPECT_EQ(form.events, (std::vector<std::string>{"click Go", "change BaseEdit"}))
        << "loading sets Checked before it binds OnClick";

    auto* digit = Find<TLabel>(form, "Label32");
    // AutoSize recomputes the bounds written in the layout, so the stored 6 by 13 gives way to the
    // size of the caption.
    EXPECT_EQ(digit->Width(), LabelSize("7").Width) << "labels fit their captions after loading";
    EXPECT_EQ(digit->Height(), LabelSize("7").Height);
    auto* wrapped = Find<TLabel>(form, "Label13");
    // WordWrap with a width of 14 breaks 'F 7' at the space. The result must be as tall as a
    // two-line label in the same font.
    EXPECT_LE(wrapped->Width(), 14);
    TLabel twoLines(nullptr);
    twoLines.SetFont(wrapped->Font());
    twoLines.SetCaption("F\n7");
    EXPECT_EQ(wrapped->Height(), twoLines.Height()) << "\"F\" over \"7\"";

    auto* status = Find<TStatusBar>(form, "Status");
    EXPECT_EQ(status->Align(), alNone);
    EXPECT_TRUE(status->SimplePanel());
    EXPECT_EQ(status->SimpleText(), "Ready");
    EXPECT_FALSE(status->SizeGrip());
}

TEST(StdCtrlsLayout, BadValuesNameTheirPlace)
{
    struct Case {
        std::string from;
        std::string to;
        const char* message;
    };
    const Case cases[] = {
        {"ScrollBars = ssVertical", "ScrollBars = ssDiagonal", "StdForm.Memo1.ScrollBars"},
        {"Checked = True", "State = cbMaybe", "StdForm.FilterCheck0.State"},
        {"OnKeyPress = KeyPressed", "OnKeyPress = Changed", "does not fit"},
        {"Alignment = taCenter", "Alignment = 3", "StdForm.Label13.Alignment"},
    };
    for (const Case& c : cases) {
        // Each case swaps one line of the valid layout for a bad one. find replaces the first
        // occurrence, and each from string appears once.
        std::string text = StdLayout;
        text.replace(text.find(c.from), c.from.size(), c.to);
        TStdForm form(nullptr);
        try {
            ReadLayoutText(form, text);
            // ReadLayoutText must throw EReadError; reaching this line means it accepted the bad
            // value.
            ADD_FAILURE() << "no error for " << c.to;
        } catch (const EReadError& e) {
            // Messages name the place as form, component and property. Binding Changed, a plain
            // notify handler, to OnKeyPress is reported as a handler that does not fit.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A layout sets only what differs from these, so every new control must start with them.
TEST(StdCtrls, NewControlsHaveTheClassicInitialValues)
{
    // Spells booleans as the layout does, so a failure reads like a layout line.
    const auto text = [](bool b) { return std::string(b ? "True" : "False"); };
    TButton button(nullptr);
    TEdit edit(nullptr);
    TMemo memo(nullptr);
    TCheckBox check(nullptr);
    TLabel label(nullptr);
    TStatusBar bar(nullptr);
    struct Case {
        const char* property;
        std::string actual;
        std::string initial;
    };
    const Case cases[] = {
        {"TButton.Default", text(button.Default()), "False"},
        {"TButton.Cancel", text(button.Cancel()), "False"},
        {"TButton.TabStop", text(button.TabStop()), "True"},
        {"TButton.TabOrder", std::to_string(button.TabOrder()), "-1"},
        {"TEdit.Color", edit.Color() == clWindow ? "clWindow" : "?", "clWindow"},
        {"TMemo.ReadOnly", text(memo.ReadOnly()), "False"},
        {"TMemo.WordWrap", text(memo.WordWrap()), "True"},
        {"TMemo.ScrollBars", memo.ScrollBars() == ssNone ? "ssNone" : "?", "ssNone"},
        {"TCheckBox.Checked", text(check.Checked()), "False"},
        {"TCheckBox.State", check.State() == cbUnchecked ? "cbUnchecked" : "?", "cbUnchecked"},
        {"TCheckBox.Color", check.Color() == clBtnFace ? "clBtnFace" : "?", "clBtnFace"},
        {"TLabel.AutoSize", text(label.AutoSize()), "True"},
        {"TLabel.WordWrap", text(label.WordWrap()), "False"},
        {"TLabel.Transparent", text(label.Transparent()), "False"},
        {"TLabel.ParentColor", text(label.ParentColor()), "True"},
        {"TLabel.Alignment", label.Alignment() == taLeftJustify ? "taLeftJustify" : "?", "taLeftJustify"},
        {"TStatusBar.SimplePanel", text(bar.SimplePanel()), "False"},
        {"TStatusBar.SizeGrip", text(bar.SizeGrip()), "True"},
        {"TStatusBar.Align", bar.Align() == alBottom ? "alBottom" : "?", "alBottom"},
    };
    // Each property has its own labelled expectation, so every differing initial value is
    // reported, not just the first.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.initial) << c.property;
}
