/*
 * Tests how the setup form's controls appear to an accessibility tool: their roles, names, states,
 * actions and screen boxes. It also checks that tool actions, input-method commits, drops and keys
 * reach the same handlers as mouse clicks. Each test gets a freshly shown TMainForm from the
 * fixture and opens circle popups through Open before reaching their controls. The last tests
 * check that no accessible objects are made while nothing listens, and that Tab cycles through a
 * popup's controls.
 */
#include <gtest/gtest.h>

#include "AccessibleProbe.h"
#include "Fixtures.h"
#include "NativeInput.h"
#include "PopupForm.h"
#include "TabOrder.h"
#include "template.h"

namespace {

// The card form on screen, as a screen reader finds it.
struct AccessibilityTest : testing::Test {
    // Owned by the fixture, so each test starts from a new form and never sees popups left open by
    // another.
    OwnedForm<TMainForm> form;

    AccessibilityTest()
    {
        form->Show();
        // Pending messages are handled so the form is on screen before the first query.
        Application->ProcessMessages();
    }
    // Opens a circle's popup the way its menu entry does.
    void Open(TBoardHighlight* circle) { circle->MenuEntryClick(circle); }
};

}  // namespace

TEST_F(AccessibilityTest, CirclesJumpersAndLabelsSayWhatTheyAre)
{
    // Opening these three popups puts their jumpers and labels on screen, and opened circles
    // report themselves checked. BaseHighlight is not opened and must report unchecked.
    Open(form->FilterHighlight);
    Open(form->IRQHighlight);
    Open(form->WarningHighlight);
    struct Case {
        TControl* control;
        const char* role;
        const char* name;
        bool checkable;
        bool checked;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {form->BaseHighlight, "Button", "Base Address", true, false, {"Press"}},
        {form->FilterHighlight, "Button", "Manual Filter Selection", true, true, {"Press"}},
        {form->BoardHighlight1, "Button", "IRQ Level", true, true, {"Press"}},
        {form->FJ3, "CheckBox", "F 3", true, false, {"Toggle"}},
        {form->IRQ8, "CheckBox", "IRQ 12", true, false, {"Toggle"}},
        {form->Label6, "StaticText", "F 0", false, false, {}},
        {form->Label7, "StaticText", "Warning!", false, false, {}},
        {form->BoardImage1, "Graphic", "RX-4408 Series card", false, false, {}},
    };
    for (const Case& c : cases) {
        const TAccessibleNode node = AccessibleNodeOf(c.control);
        // An assertion here leaves the test, because the checks below would read a node that does
        // not exist.
        ASSERT_TRUE(node.exists) << c.name;
        EXPECT_EQ(node.role, c.role) << c.name;
        // No case name is streamed here, since the name is the value under test.
        EXPECT_EQ(node.name, c.name);
        EXPECT_EQ(node.state.Contains(asCheckable), c.checkable) << c.name;
        EXPECT_EQ(node.state.Contains(asChecked), c.checked) << c.name;
        // None of the listed controls may be reported invisible. This holds only because their
        // popups were opened above.
        EXPECT_FALSE(node.state.Contains(asInvisible)) << c.name;
        EXPECT_EQ(node.actions, c.actions) << c.name;
    }
    EXPECT_EQ(AccessibleNodeOf(form->BaseHighlight).description, "Setup of jumpers");
    EXPECT_NE(AccessibleNodeOf(form->BoardImage1).description.find("Yellow circles"), std::string::npos);

    // Where a tool finds a jumper: its box on the screen, as its panel shows it.
    const TAccessibleNode panel = AccessibleNodeOf(form->FilterPanel);
    const TAccessibleNode jumper = AccessibleNodeOf(form->FJ3);
    // The jumper's box is the panel's screen origin moved by 162 right and 64 down, 18 wide and 34
    // high.
    EXPECT_EQ(jumper.screen, Bounds(panel.screen.Left + 162, panel.screen.Top + 64, 18, 34));
    // Every control on the panel appears as one accessible child.
    EXPECT_EQ(panel.childCount, form->FilterPanel->ControlCount());
}

TEST_F(AccessibilityTest, ActionsDoWhatAClickDoes)
{
    // A Press works like a click on the circle: its popup opens and the circle is pinned.
    RunAccessibleAction(form->BaseHighlight, "Press");
    TPopupForm* popup = form->BaseHighlight->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(form->BaseHighlight->Pinned());
    // The checked state follows the open popup.
    EXPECT_TRUE(AccessibleNodeOf(form->BaseHighlight).state.Contains(asChecked));

    // Entry 3 of AddressJumpers is the one named A 5.
    TTwoJumper* a5 = form->AddressJumpers[3];
    EXPECT_EQ(AccessibleNodeOf(a5).name, "A 5");
    RunAccessibleAction(a5, "Toggle");
    // Toggling the jumper rewrites the base address the edit shows.
    EXPECT_EQ(form->BaseEdit->Text(), "320");
    EXPECT_FALSE(AccessibleNodeOf(a5).state.Contains(asChecked)) << "open now";

    popup->Close();
    // Closing the popup clears the circle's checked state again.
    EXPECT_FALSE(AccessibleNodeOf(form->BaseHighlight).state.Contains(asChecked));
}

TEST_F(AccessibilityTest, AToolsToggleOfACheckBoxIsAClick)
{
    Open(form->FilterHighlight);
    int clicks = 0;
    // The replacement handler counts and then forwards to the form's own handler, so the jumper
    // still follows the box.
    form->FilterCheck3->OnClick = [&](TObject* sender) {
        ++clicks;
        form->FilterCheckClick(sender);
    };
    RunAccessibleAction(form->FilterCheck3, "Toggle");
    EXPECT_TRUE(form->FilterCheck3->Checked());
    EXPECT_TRUE(form->FJ3->Closed());
    // One toggle must cause exactly one click, not a click from the toggle and another from the
    // check change.
    EXPECT_EQ(clicks, 1);
    // The native widget agrees with the control's Checked.
    EXPECT_EQ(NativeCheckState(form->FilterCheck3), cbChecked);

    // A pick in the box by keyboard runs OnChange once, as a pick from the list does.
    Open(form->IRQHighlight);
    int changes = 0;
    form->IRQBox->OnChange = [&](TObject* sender) {
        ++changes;
        form->IRQBoxChange(sender);
    };
    // A Down key moves the selection from item 0 to item 1 and closes IRQ0 through IRQBoxChange.
    NativeKey(form->IRQBox, VK_DOWN);
    EXPECT_EQ(form->IRQBox->ItemIndex(), 1);
    EXPECT_TRUE(form->IRQ0->Closed());
    EXPECT_EQ(changes, 1);
}

TEST_F(AccessibilityTest, InputMethodTextAndDropsGoThroughTheKeyFilter)
{
    Open(form->BaseHighlight);
    TEdit* edit = form->BaseEdit;
    // The first three characters are selected, so the committed text replaces them.
    edit->SetSelStart(0);
    edit->SetSelLength(3);
    NativeInputMethodCommit(edit, "\xC3\xA9"
                                  "3f");
    // Only what the key filter accepts arrives, in upper case, and both the control and the native
    // widget hold the result.
    EXPECT_EQ(edit->Text(), "3F");
    EXPECT_EQ(NativeText(edit), "3F");

    // Ctrl+V is a key the filter drops, so a drop is refused too.
    NativeDropText(edit, "12");
    EXPECT_EQ(edit->Text(), "3F");

    // An edit on a plain form has no such filter, so the same drop is accepted there.
    OwnedForm<> plain;
    plain->HandleNeeded();
    auto* open = new TEdit(plain.form.get());
    open->SetParent(plain.form.get());
    NativeDropText(open, "12");
    EXPECT_EQ(open->Text(), "12");
}

TEST_F(AccessibilityTest, NothingIsMadeWhileNoToolListens)
{
    // The count is taken after the form is shown, so only objects made by the steps below would
    // change it.
    const int before = GraphicAccessibleCount();
    Open(form->FilterHighlight);
    form->FJ3->Click();
    form->FJ5->SetClosed(true);
    form->Label6->SetCaption("F zero");
    EXPECT_EQ(GraphicAccessibleCount(), before);
}

TEST_F(AccessibilityTest, TabReachesEveryControlOfAPopup)
{
    Open(form->FilterHighlight);
    TPopupForm* popup = form->FilterHighlight->Popup();
    std::vector<std::string> walk;
    // Focus starts on the panel itself, not on its first box.
    TWinControl* at = popup->FocusedControl();
    EXPECT_EQ(at, form->FilterPanel);
    // Thirteen steps: the twelve controls, then back to the first, which shows the walk wraps
    // around.
    for (int i = 0; i < 13; ++i) {
        at = NextTabControl(popup, at, true);
        ASSERT_NE(at, nullptr);
        walk.push_back(at->Name());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"FilterCheck0", "FilterCheck1", "FilterCheck2", "FilterCheck3",
                                              "FilterCheck4", "FilterCheck5", "FilterCheck6", "FilterCheck7",
                                              "PreviousButton", "NextButton", "DoneButton", "StatusMemo",
                                              "FilterCheck0"}));
    // Going backwards from the first box wraps to the last control.
    EXPECT_EQ(NextTabControl(popup, form->FilterCheck0, false)->Name(), "StatusMemo");

    // Space on the focused box ticks it, and its jumper closes.
    form->FilterCheck3->SetFocus();
    NativeKey(form->FilterCheck3, VK_SPACE);
    EXPECT_TRUE(form->FilterCheck3->Checked());
    EXPECT_TRUE(form->FJ3->Closed());
}
