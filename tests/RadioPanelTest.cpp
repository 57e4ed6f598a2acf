/*
 * Tests a panel that, with radio mode on, keeps at most one of its TTwoJumper children closed, and
 * also checks its defaults, anchors, lines, design-time hiding, painting and loading from layout
 * text. The fixture builds a form-owned panel with jumpers J0, J1 and J2. It sends the panel's
 * OnRadioChange and each jumper's OnClick into one shared log, so a test can check both the closed
 * states and the order of events. SetStates sets the starting states directly. The log in the
 * radio-off test shows that SetClosed logs nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassRegistry.h"
#include "Fixtures.h"
#include "LayoutReader.h"
#include "SetupCtrls.h"

namespace {

// Subclass used to show that the panel's selection treats a TTwoJumper subclass differently from a
// plain TTwoJumper.
class TDerivedJumper : public TTwoJumper {
public:
    SETTINGS_CLASS(TDerivedJumper)
    using TTwoJumper::TTwoJumper;
};

// A radio-enabled panel with three jumpers, and a log of the events in the order they came.
struct RadioPanelTest : testing::Test {
    OwnedForm<> form;
    // Created with the form as its owner and never deleted by the test.
    TRadioPanel* panel = new TRadioPanel(form.form.get());
    // Holds only J0 to J2; jumpers added later through AddJumper are not pushed here, so States
    // and SetStates never touch them.
    std::vector<TTwoJumper*> jumpers;
    // Panel change events and jumper clicks go into this one log, so tests can check their
    // relative order.
    std::vector<std::string> log;

    RadioPanelTest()
    {
        panel->SetParent(form.form.get());
        // Radio mode is on by default in the fixture; the radio-off test switches it off again.
        panel->SetRadioEnabled(true);
        panel->OnRadioChange = [this](TObject* sender) { log.push_back("change " + Name(sender)); };
        for (const char* name : {"J0", "J1", "J2"}) jumpers.push_back(AddJumper<TTwoJumper>(name));
    }

    template <class J>
    J* AddJumper(const std::string& name)
    {
        auto* j = new J(form.form.get());
        j->SetName(name);
        j->SetParent(panel);
        // Places jumpers side by side. The constructor pushes each jumper only after AddJumper
        // returns, so J0 sits at 0, J1 at 40, J2 at 80, and a fourth jumper at 120.
        j->SetLeft(40 * static_cast<int>(jumpers.size()));
        j->OnClick = [this](TObject* sender) {
            // Logs the state after the click has been handled, e.g. "click J0 closed" when an open
            // J0 is clicked in radio mode.
            log.push_back("click " + Name(sender) + (static_cast<TTwoJumper*>(sender)->Closed() ? " closed" : " open"));
        };
        return j;
    }

    // Every sender here is a component, so the cast to TComponent holds for these tests.
    static std::string Name(TObject* o) { return static_cast<TComponent*>(o)->Name(); }

    std::vector<bool> States() const
    {
        std::vector<bool> states;
        for (TTwoJumper* j : jumpers) states.push_back(j->Closed());
        return states;
    }

    void SetStates(std::vector<bool> states)
    {
        // Sets only as many jumpers as states are given, starting at J0; more than three states
        // would index past the vector.
        for (size_t i = 0; i < states.size(); ++i) jumpers[i]->SetClosed(states[i]);
    }
};

}  // namespace

// Checks the constructor's defaults without an owner or parent.
TEST(RadioPanel, ANewPanel)
{
    TRadioPanel panel(nullptr);
    EXPECT_EQ(panel.Width(), 194);
    EXPECT_EQ(panel.Height(), 100);
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(panel.BevelOuter(), bvNone);
    EXPECT_EQ(panel.BevelInner(), bvNone);
    EXPECT_EQ(panel.Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_EQ(panel.FinalAnchors(), (TAnchors{akLeft, akTop}));
    EXPECT_EQ(panel.Lines().Count(), 0);
    EXPECT_EQ(panel.MemoHeight(), 58);
    EXPECT_FALSE(panel.RadioEnabled() || panel.InPopup() || panel.DesignHidden());
    EXPECT_EQ(panel.StatusMemo(), nullptr);
    panel.SetName("BasePanel");
    // Naming a panel leaves its caption empty.
    EXPECT_EQ(panel.Caption(), "") << "the caption does not follow the name";
}

// The change event comes before the clicked jumper's OnClick. It fires only when some jumper was
// closed beforehand (first and third cases), not when all were open (second case).
TEST_F(RadioPanelTest, ClicksSelectExactlyOneJumper)
{
    struct Case {
        std::vector<bool> before;
        int clicked;
        std::vector<std::string> events;
    };
    // Third case: J1 is already closed and is clicked. It ends closed, not inverted, and the
    // change event still fires.
    const Case cases[] = {
        {{false, true, false}, 0, {"change J0", "click J0 closed"}},
        {{false, false, false}, 2, {"click J2 closed"}},
        {{false, true, false}, 1, {"change J1", "click J1 closed"}},
    };
    for (const Case& c : cases) {
        SetStates(c.before);
        // Cleared after SetStates so only the click's own events are compared.
        log.clear();
        jumpers[static_cast<size_t>(c.clicked)]->Click();
        // Whatever the starting states, exactly the clicked jumper is closed afterwards.
        std::vector<bool> expected(3, false);
        expected[static_cast<size_t>(c.clicked)] = true;
        EXPECT_EQ(States(), expected) << c.clicked;
        EXPECT_EQ(log, c.events) << c.clicked;
    }
}

// With radio mode off, no change events are logged and the other jumpers keep their states.
TEST_F(RadioPanelTest, WithoutRadioAClickOnlyInvertsThatJumper)
{
    panel->SetRadioEnabled(false);
    SetStates({false, true, false});
    jumpers[1]->Click();
    jumpers[0]->Click();
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    // J1 was closed, so its click opens it; then J0's click closes J0.
    EXPECT_EQ(log, (std::vector<std::string>{"click J1 open", "click J0 closed"}));
}

TEST_F(RadioPanelTest, DerivedJumpersDoNotTakePart)
{
    // Added as a fourth child at left 120, but not placed in jumpers, so States still reports only
    // J0 to J2.
    auto* derived = AddJumper<TDerivedJumper>("D");
    derived->SetClosed(true);
    // Clicking J0 leaves the derived jumper closed; the panel opens only the plain jumpers.
    jumpers[0]->Click();
    EXPECT_TRUE(derived->Closed());
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    // A derived jumper's own click selects nothing it can see: it opens the others.
    derived->SetClosed(false);
    log.clear();
    // The derived jumper closes itself, logs a change under its own name, and J0, closed before,
    // is opened.
    derived->Click();
    EXPECT_TRUE(derived->Closed());
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"change D", "click D closed"}));
}

// SelectJumper with a jumper that is not one of the panel's children.
TEST_F(RadioPanelTest, AForeignJumperOpensEveryJumperChild)
{
    TTwoJumper foreign(nullptr);
    foreign.SetName("F");
    SetStates({true, false, true});
    // J0 and J2 were closed, so this call opens all three and logs one change named after the
    // foreign jumper.
    panel->SelectJumper(&foreign);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(foreign.Closed());
    EXPECT_EQ(log, (std::vector<std::string>{"change F"}));
    log.clear();
    // All children are already open now, so no change event fires.
    panel->SelectJumper(&foreign);
    EXPECT_TRUE(log.empty()) << "nothing was closed";
    // A null jumper raises no change event and does not throw.
    panel->SelectJumper(nullptr);
    EXPECT_TRUE(log.empty());
}

// A panel without jumper children raises no change event, even for a jumper that is not a child.
TEST(RadioPanel, WithoutJumpersSelectionDoesNothing)
{
    TRadioPanel panel(nullptr);
    int changes = 0;
    panel.OnRadioChange = [&](TObject*) { ++changes; };
    TTwoJumper loose(nullptr);
    panel.SelectJumper(&loose);
    EXPECT_EQ(changes, 0);
}

// FinalAnchors is always stored, but it becomes Anchors only while the panel is in a popup.
TEST(RadioPanel, FinalAnchorsActOnlyInsideThePopup)
{
    TRadioPanel panel(nullptr);
    panel.SetFinalAnchors({akLeft, akTop, akRight, akBottom});
    EXPECT_EQ(panel.Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_EQ(panel.FinalAnchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    panel.SetInPopup(true);
    panel.SetFinalAnchors({akRight, akBottom});
    EXPECT_EQ(panel.Anchors(), (TAnchors{akRight, akBottom}));
}

// SetLines copies the list: adding to the source afterwards does not reach the panel.
TEST(RadioPanel, LinesAreACopy)
{
    TRadioPanel panel(nullptr);
    TStringList lines;
    lines.Add("one");
    panel.SetLines(lines);
    lines.Add("two");
    EXPECT_EQ(panel.Lines().Items(), (std::vector<std::string>{"one"}));
}

// The first paint at design time hides the visible panel and sets DesignHidden. After the panel is
// shown again, a second paint leaves it visible.
TEST(RadioPanel, TheFirstDesignTimePaintHidesThePanelOnce)
{
    OwnedForm<> form;
    auto* panel = new TRadioPanel(form.form.get());
    panel->SetParent(form.form.get());
    panel->SetDesigning(true);
    panel->SetVisible(true);
    TBitmap b;
    panel->PaintTo(b);
    EXPECT_FALSE(panel->Visible());
    EXPECT_TRUE(panel->DesignHidden());
    panel->SetVisible(true);
    panel->PaintTo(b);
    EXPECT_TRUE(panel->Visible());
}

// A 20 by 10 panel: (19, 9) is its bottom-right pixel and (10, 5) lies inside the bevel.
TEST(RadioPanel, PaintsItsColourAndBevels)
{
    TRadioPanel panel(nullptr);
    panel.SetColor(0x00445566);
    panel.SetBounds(0, 0, 20, 10);
    TBitmap b;
    panel.PaintTo(b);
    EXPECT_EQ(b.Pixel(0, 0), 0x00445566) << "no outer bevel by default";
    panel.SetBevelOuter(bvRaised);
    panel.PaintTo(b);
    // A raised outer bevel paints the highlight colour at the top-left corner and the shadow
    // colour at the bottom-right corner.
    EXPECT_EQ(b.Pixel(0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(b.Pixel(19, 9), ColorToRGB(clBtnShadow));
    EXPECT_EQ(b.Pixel(10, 5), 0x00445566);
}

TEST(RadioPanel, LayoutWithoutBevelOuterGivesTheConstructorsValue)
{
    // Needed so the layout reader can create TRadioPanel and TTwoJumper objects from their class
    // names.
    RegisterSetupCtrls();
    struct TPanelForm : TForm {
        SETTINGS_CLASS(TPanelForm)
        explicit TPanelForm(TComponent* owner) : TForm(owner) { TPublished<TPanelForm>("TPanelForm", "TForm"); }
    } form(nullptr);
    ReadLayoutText(form, R"(object F: TPanelForm
  object P: TRadioPanel
    Left = 10
    Top = 20
    Width = 203
    Height = 137
    RadioEnabled = True
    MemoHeight = 40
    FinalAnchors = [akLeft, akTop, akRight]
    Lines.Strings = (
      'first'
      ''
      'third')
    TabOrder = 2
    object J: TTwoJumper
      Left = 4
      Top = 5
      Width = 18
      Height = 34
      Orientation = otLeft
      Closed = True
      PinColor = clRed
    end
  end
end)");
    auto* panel = dynamic_cast<TRadioPanel*>(form.FindComponent("P"));
    ASSERT_NE(panel, nullptr);
    // The text sets no BevelOuter, so the value stays as the constructor set it.
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_EQ(panel->BoundsRect(), Bounds(10, 20, 203, 137));
    EXPECT_TRUE(panel->RadioEnabled());
    EXPECT_EQ(panel->MemoHeight(), 40);
    EXPECT_EQ(panel->FinalAnchors(), (TAnchors{akLeft, akTop, akRight}));
    // FinalAnchors is read, but Anchors keeps its default because the panel is not in a popup.
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akTop}));
    // The empty quoted line is kept as an empty entry rather than dropped.
    EXPECT_EQ(panel->Lines().Items(), (std::vector<std::string>{"first", "", "third"}));
    EXPECT_EQ(panel->TabOrder(), 2);
    // The text sets no Visible, so the panel stays hidden as constructed.
    EXPECT_FALSE(panel->Visible());
    auto* jumper = dynamic_cast<TTwoJumper*>(form.FindComponent("J"));
    ASSERT_NE(jumper, nullptr);
    // The nested object becomes a child of the panel.
    EXPECT_EQ(jumper->Parent(), panel);
    EXPECT_EQ(jumper->Orientation(), otLeft);
    EXPECT_EQ(jumper->BoundsRect(), Bounds(4, 5, 18, 34));
    EXPECT_TRUE(jumper->Closed());
    EXPECT_EQ(jumper->PinColor(), clRed);
}

// Finds the bounding box of every non-white pixel and checks that it is centred in the 60 by 30
// panel.
TEST(Panel, PaintsItsCaptionCentredInItsFontColour)
{
    TCustomPanel panel(nullptr);
    panel.SetBounds(0, 0, 60, 30);
    panel.SetBevelOuter(bvNone);
    panel.SetColor(clWhite);
    TFont font = panel.Font();
    font.Color = clRed;
    font.Height = -20;
    panel.SetFont(font);
    panel.SetCaption("W");
    TBitmap b;
    panel.PaintTo(b);
    // Starts inverted (left 60, right 0) so the first ink pixel sets every edge.
    TRect ink{60, 30, 0, 0};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (b.Pixel(x, y) != clWhite) {
                ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
                // TColor keeps red in the low byte and blue in the third byte, so even
                // anti-aliased edge pixels must be redder than blue.
                EXPECT_GT(b.Pixel(x, y) & 0xFF, (b.Pixel(x, y) >> 16) & 0xFF) << "red ink";
            }
    ASSERT_FALSE(ink.IsEmpty());
    // The ink centre must lie within 2 pixels of x 30 and within 3 of y 15.
    EXPECT_NEAR((ink.Left + ink.Right) / 2, 30, 2);
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2, 15, 3);
}
