/*
 * Checks how the tool tip and the pointer shape are chosen for the control under the mouse over a
 * panel, a graphic control drawn on it, and a button with its own native window. The hint tests
 * vary ShowHint and ParentShowHint and read HintOf. The fixture tests read the native tool tip and
 * cursor at points and find controls from a hooked cursor position. SetMouseControl and
 * SetCursorPosHook set shared state, so the fixture's destructor and the last test reset them.
 */
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "NativeFixtures.h"
#include "NativeInput.h"
#include "Services.h"
#include "Testing.h"

// What the pointer finds over a control: its tool tip and its shape, over windowed controls and
// over graphic ones, which have no window of their own and are shown by their parent's.

namespace {

struct PointerTest : NativeFormTest {
    TCustomPanel* panel = Add<TCustomPanel>("Panel");
    // Owned by the form but parented to the panel in the constructor, at 20..60 on both axes.
    TGraphicControl* circle = new TGraphicControl(form.form.get());
    TButton* button = Add<TButton>("Button");

    PointerTest()
    {
        panel->SetBounds(0, 0, 200, 100);
        circle->SetName("Circle");
        circle->SetParent(panel);
        circle->SetBounds(20, 20, 40, 40);
        button->SetBounds(8, 150, 75, 25);
        // Window handles are made now, so the native tool tip and cursor queries have widgets to
        // read.
        panel->HandleNeeded();
        button->HandleNeeded();
    }
    // Clears the mouse control, so no later test starts with a control of this fixture's freed
    // form.
    ~PointerTest() override { SetMouseControl(nullptr); }
};

}  // namespace

TEST(Hints, TheNearestControlThatShowsHintsGivesItsShortHintOrItsParents)
{
    struct Case {
        const char* what;
        bool panelShows;
        bool circleFollowsPanel;
        bool circleShows;
        const char* circleHint;
        const char* expected;
    };
    // The short hint is the part before '|', so "ring|Sets the base address" shows as "ring". An
    // empty hint falls back to the panel's "board".
    const Case cases[] = {
        {"nobody shows hints", false, true, false, "ring|Sets the base address", ""},
        {"the circle follows its panel", true, true, false, "ring|Sets the base address", "ring"},
        {"the circle shows its own", false, false, true, "ring|Sets the base address", "ring"},
        {"the circle shows none: the panel's", true, false, false, "ring|Sets the base address", "board"},
        {"the circle has none: the panel's", false, false, true, "", "board"},
    };
    for (const Case& c : cases) {
        OwnedForm<> form;
        auto* panel = new TCustomPanel(form.form.get());
        panel->SetParent(form.form.get());
        panel->SetHint("board");
        auto* circle = new TGraphicControl(form.form.get());
        circle->SetParent(panel);
        circle->SetHint(c.circleHint);
        panel->SetShowHint(c.panelShows);
        // Only a circle that stops following gets its own value. The ParentShowHint check shows
        // that setting ShowHint ends the following.
        if (!c.circleFollowsPanel) circle->SetShowHint(c.circleShows);
        EXPECT_EQ(circle->ParentShowHint(), c.circleFollowsPanel) << c.what;
        EXPECT_EQ(HintOf(circle), c.expected) << c.what;
    }
}

TEST(Hints, FollowingTheParentAgainTakesItsValueAndLeavingKeepsIt)
{
    OwnedForm<> form;
    auto* panel = new TCustomPanel(form.form.get());
    panel->SetParent(form.form.get());
    auto* circle = new TGraphicControl(form.form.get());
    circle->SetParent(panel);
    panel->SetShowHint(true);
    // Leaving keeps the parent's current true, and the later panel change no longer reaches the
    // circle.
    circle->SetParentShowHint(false);
    EXPECT_TRUE(circle->ShowHint()) << "the parent's value at the moment it stopped following";
    panel->SetShowHint(false);
    EXPECT_TRUE(circle->ShowHint());
    circle->SetParentShowHint(true);
    EXPECT_FALSE(circle->ShowHint());
}

TEST_F(PointerTest, TheToolTipIsTheHintOfTheControlUnderTheMouse)
{
    panel->SetHint("board");
    panel->SetShowHint(true);
    circle->SetHint("ring|Sets the base address");
    button->SetHint("press");
    button->SetShowHint(true);
    // 30,30 in the panel falls inside the circle at 20..60, whose tip the panel's window shows.
    EXPECT_EQ(NativeToolTip(panel, 30, 30), "ring") << "a graphic control's, shown by its parent";
    // 150,50 lies beside the circle, so the panel's own hint is used.
    EXPECT_EQ(NativeToolTip(panel, 150, 50), "board");
    EXPECT_EQ(NativeToolTip(button, 5, 5), "press");
    button->SetShowHint(false);
    EXPECT_EQ(NativeToolTip(button, 5, 5), "");
}

TEST_F(PointerTest, ThePointerTakesTheShapeOfTheControlUnderIt)
{
    struct Case {
        const char* what;
        TCursor panelCursor;
        TCursor circleCursor;
        bool onCircle;
        TCursor shown;
    };
    const Case cases[] = {
        {"over the circle, its own", crDefault, crHandPoint, true, crHandPoint},
        {"beside it, the panel's", crDefault, crHandPoint, false, crDefault},
        {"a circle without one shows the panel's", crCross, crDefault, true, crCross},
        {"over the circle, its own before the panel's", crCross, crHandPoint, true, crHandPoint},
    };
    for (const Case& c : cases) {
        // Resetting first makes each case's SetMouseControl a real change.
        SetMouseControl(nullptr);
        panel->SetCursor(c.panelCursor);
        circle->SetCursor(c.circleCursor);
        // The cast gives both branches one type, since circle and panel have different pointer
        // types.
        SetMouseControl(c.onCircle ? static_cast<TControl*>(circle) : panel);
        EXPECT_TRUE(NativeCursorShows(panel, c.shown)) << c.what;
    }
    // A change while the mouse is over the circle shows at once.
    circle->SetCursor(crIBeam);
    // The circle is still the mouse control from the last case, so its new cursor must show
    // without moving the mouse.
    EXPECT_TRUE(NativeCursorShows(panel, crIBeam));
    button->SetCursor(crHourGlass);
    EXPECT_TRUE(NativeCursorShows(button, crHourGlass));
}

TEST_F(PointerTest, TheControlUnderTheCursorIsFoundOnTheScreen)
{
    // The form is shown and messages are processed so that its windows are on the screen where the
    // cursor lookup searches.
    form->Show();
    Application->ProcessMessages();
    struct Case {
        const char* what;
        TControl* at;  // none: beside the form
        TControl* found;
    };
    const Case cases[] = {
        {"a graphic control", circle, circle},
        {"an own-painted window", panel, panel},
        {"a native control", button, button},
        {"the form", form.form.get(), form.form.get()},
        {"no window of ours", nullptr, nullptr},
    };
    // The points: inside each control, away from what lies on it.
    for (const Case& c : cases) {
        // 150,2 on the panel is right of the circle, and 2,250 on the form lies below the panel
        // (0..100) and the button (150..175). -50,-50 from the form's client area is outside the
        // form.
        const TPoint p = c.at ? c.at->ClientToScreen({c.at == panel ? 150 : 2, c.at == form.form.get() ? 250 : 2})
                              : form->ClientToScreen({-50, -50});
        SetCursorPosHook([p] { return p; });
        // Preset to the circle, so each case shows found being overwritten, with nullptr when no
        // window of the form is there.
        TControl* found = circle;
        EXPECT_TRUE(FindControlAtCursor(found)) << c.what;
        EXPECT_EQ(found, c.found) << c.what;
    }
    button->SetEnabled(false);
    TControl* found = nullptr;
    SetCursorPosHook([this] { return button->ClientToScreen({2, 2}); });
    FindControlAtCursor(found);
    // Disabling the button makes the same point report the form beneath it.
    EXPECT_EQ(found, form.form.get()) << "a disabled window lets the mouse through to its parent";
    // Removes the hook, so later code reads the real cursor position.
    SetCursorPosHook(nullptr);
}
