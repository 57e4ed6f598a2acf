/*
 * Tests the control layer's interaction core by wrapping forms, panels and graphic controls in
 * Probe, which appends a named line to a shared log for each mouse, focus and activation notice it
 * receives. Each expectation compares that log with an exact order of notices. The fixture owns
 * one form and adds named children with Add, and Take empties the log between steps, so every
 * check sees only what the last action caused. Later tests check anchors, alignment, resize
 * events, destruction state, menu references, right-to-left painting, borders and repaint regions
 * by reading bounds, properties or painted pixels.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "SysUtils.h"

// The layer's interaction core: the control under the mouse, focus, activation, and how
// children follow a parent that changes size.

namespace {

// Records the notices a control receives, by name.
template <class Base>
class Probe : public Base {
public:
    // The log is held by reference, so the vector must outlive every probe that writes to it.
    Probe(TComponent* owner, std::vector<std::string>& log) : Base(owner), log_(log) {}
    void WndProc(TMessage& m) override
    {
        // Messages not in this table are passed on without leaving any entry.
        static const std::pair<unsigned, const char*> names[] = {
            {CM_MOUSEENTER, "enter"}, {CM_MOUSELEAVE, "leave"}, {CM_ENTER, "focus"}, {CM_EXIT, "exit"},
            {CM_ACTIVATE, "activate"}, {CM_DEACTIVATE, "deactivate"}, {WM_ACTIVATE, "WM_ACTIVATE"}};
        for (auto [msg, name] : names)
            if (m.Msg == msg) {
                std::string entry = this->Name() + " " + name;
                // WM_ACTIVATE is told apart by its WParam: WA_INACTIVE logs " off", any other
                // value logs " on".
                if (msg == WM_ACTIVATE) entry += m.WParam == WA_INACTIVE ? " off" : " on";
                // A nonzero LParam names the control the notice started at. "P enter from A" is
                // A's notice forwarded up to P, while a bare "P enter" is P's own.
                if ((msg == CM_MOUSEENTER || msg == CM_MOUSELEAVE) && m.LParam)
                    entry += " from " + reinterpret_cast<TControl*>(m.LParam)->Name();
                log_.push_back(entry);
            }
        // The entry is pushed before the base handles the message, so any notices that handling
        // triggers are logged after it.
        Base::WndProc(m);
    }

private:
    std::vector<std::string>& log_;
};

using ProbeForm = Probe<TForm>;
using ProbePanel = Probe<TCustomPanel>;
using ProbeGraphic = Probe<TGraphicControl>;

struct InteractionTest : testing::Test {
    std::vector<std::string> log;
    // The log member is declared above the form. It is therefore built before the form and
    // destroyed after it, so probes never write to a dead vector.
    std::unique_ptr<ProbeForm, FreeComponent> form{new ProbeForm(Application, log)};

    template <class T>
    T* Add(const char* name, TWinControl* parent, TRect bounds)
    {
        // Every child is owned by the form whatever its parent, so ownership and parenting are set
        // separately.
        auto* c = new T(form.get(), log);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return c;
    }
    // Swapping hands back everything logged so far and leaves the log empty for the next step.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    using Log = std::vector<std::string>;
};

}  // namespace

TEST_F(InteractionTest, TheMouseControlSendsLeaveThenEnterAndForwardsUp)
{
    form->SetName("F");
    auto* panel = Add<ProbePanel>("P", form.get(), Bounds(10, 10, 100, 100));
    auto* a = Add<ProbeGraphic>("A", panel, Bounds(0, 0, 20, 20));
    auto* b = Add<ProbeGraphic>("B", panel, Bounds(10, 10, 20, 20));  // over A where they overlap
    // Drops the notices caused by building and placing the controls.
    Take();
    panel->Perform(WM_MOUSEMOVE, 0, PointToLParam({5, 5}));
    EXPECT_EQ(Take(), (Log{"A enter", "P enter from A", "F enter from A"}));
    // At (15, 15) both A and B cover the point. B, added later, is the one hit, so A is left
    // before B is entered.
    panel->Perform(WM_MOUSEMOVE, 0, PointToLParam({15, 15}));
    EXPECT_EQ(Take(), (Log{"A leave", "P leave from A", "F leave from A", "B enter", "P enter from B", "F enter from B"}));
    panel->Perform(WM_MOUSEMOVE, 0, PointToLParam({80, 80}));
    // At (80, 80) no child is hit, so the panel itself becomes the mouse control and the form
    // hears it from P.
    EXPECT_EQ(Take(), (Log{"B leave", "P leave from B", "F leave from B", "P enter", "F enter from P"}));
    // Hidden, disabled or gone under the mouse: it is left, once, and nothing more is sent to it.
    panel->Perform(WM_MOUSEMOVE, 0, PointToLParam({15, 15}));
    // Discards the re-entry into B, so the next check sees only what hiding causes.
    Take();
    b->Hide();
    EXPECT_EQ(Take(), (Log{"B leave", "P leave from B", "F leave from B"}));
    EXPECT_EQ(MouseControl(), nullptr);
    panel->Perform(WM_MOUSEMOVE, 0, PointToLParam({5, 5}));
    Take();
    a->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"A leave", "P leave from A", "F leave from A"}));
    a->SetEnabled(true);
    // Re-entering A makes it the mouse control again, so the free below removes the control under
    // the mouse.
    panel->Perform(WM_MOUSEMOVE, 0, PointToLParam({5, 5}));
    Take();
    TComponent::Free(a);
    EXPECT_EQ(MouseControl(), nullptr);
    // Freeing the mouse control sends no leave notice at all.
    EXPECT_TRUE(Take().empty());
}

TEST_F(InteractionTest, FocusExitsUpAndEntersDownToTheCommonAncestor)
{
    form->SetName("F");
    auto* left = Add<ProbePanel>("L", form.get(), Bounds(0, 0, 50, 50));
    auto* inner = Add<ProbePanel>("LI", left, Bounds(0, 0, 20, 20));
    auto* right = Add<ProbePanel>("R", form.get(), Bounds(60, 0, 50, 50));
    auto* deep = Add<ProbePanel>("RD", right, Bounds(0, 0, 20, 20));
    int enters = 0;
    // Counts OnEnter calls on the deepest panel, alongside the logged CM_ENTER notices.
    deep->OnEnter = [&](TObject*) { ++enters; };
    form->Show();
    Take();
    inner->SetFocus();
    // The first focus in an inactive form activates it, then focus notices run from the form down
    // to the target.
    EXPECT_EQ(Take(), (Log{"F activate", "F focus", "L focus", "LI focus"}));
    deep->SetFocus();
    // Exit notices run up from the old control and stop below the shared ancestor F, then focus
    // notices run down to the new one.
    EXPECT_EQ(Take(), (Log{"LI exit", "L exit", "R focus", "RD focus"}));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(form->ActiveControl(), deep);
    EXPECT_TRUE(deep->Focused());
    right->SetFocus();
    // Moving focus to R from its own child exits only RD; R is already on the path and is not
    // entered again.
    EXPECT_EQ(Take(), (Log{"RD exit"}));
    deep->SetFocus();
    EXPECT_EQ(Take(), (Log{"RD focus"}));
    EXPECT_EQ(enters, 2);
    // A handler that moves the focus on wins; the rest of the old path is not run.
    left->OnEnter = [&](TObject*) { right->SetFocus(); };
    inner->SetFocus();
    EXPECT_EQ(Take(), (Log{"RD exit", "R exit", "L focus", "L exit", "R focus"}));
    EXPECT_EQ(form->FocusedControl(), right);
    // A focused control that goes leaves no focus behind.
    TComponent::Free(right);
    EXPECT_EQ(form->FocusedControl(), nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    // Hidden controls cannot take the focus.
    left->Hide();
    // inner itself is not hidden, but its parent is, which is enough to refuse the focus.
    EXPECT_THROW(inner->SetFocus(), EInvalidOperation);
}

TEST_F(InteractionTest, ActivationComesInTheClassicOrder)
{
    form->SetName("F");
    // The second form writes into the same log, so notices from both forms interleave in one
    // order.
    std::unique_ptr<ProbeForm, FreeComponent> other{new ProbeForm(Application, log)};
    other->SetName("G");
    auto* inG = Add<ProbePanel>("GP", other.get(), Bounds(0, 0, 10, 10));
    inG->SetParent(other.get());
    form->Show();
    other->Show();
    Screen->WindowActivated(form.get());
    EXPECT_TRUE(form->Active());
    Take();
    inG->SetFocus();
    Screen->WindowActivated(other.get());
    // The component-level notices come first and the window-level WM_ACTIVATE pair last.
    EXPECT_EQ(Take(), (Log{"F deactivate", "G activate", "G focus", "GP focus", "F WM_ACTIVATE off", "G WM_ACTIVATE on"}));
    EXPECT_FALSE(form->Active());
    EXPECT_TRUE(other->Active());
    // Back to the first: it takes the focus again, which deactivates the other form.
    Screen->WindowActivated(form.get());
    EXPECT_EQ(Take(), (Log{"G WM_ACTIVATE off", "F WM_ACTIVATE on", "G deactivate", "F activate"}));
    // Freeing the inactive form leaves the first form as the screen's active window.
    other.reset();
    EXPECT_EQ(Screen->ActiveWindow(), form.get());
}

TEST_F(InteractionTest, AnchorsHoldFromTheirOriginWhateverTheSteps)
{
    // With no border, the client area equals the bounds, so the margins below can be read straight
    // off them.
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 300, 203);
    // The bottom anchor keeps 203 - 92 = 111 pixels below the panel; at height 403 that gives a
    // top of 403 - 111 - 20 = 272.
    auto* bottom = Add<ProbePanel>("B", form.get(), Bounds(10, 72, 50, 20));
    bottom->SetAnchors({akLeft, akBottom});
    auto* stretch = Add<ProbePanel>("S", form.get(), Bounds(10, 10, 280, 50));
    stretch->SetAnchors({akLeft, akTop, akRight, akBottom});
    // With no anchors the centre keeps its proportion. Horizontally, 150 of 300 becomes 100 of
    // 200, a left of 75. Vertically, 110 of 203 becomes 218 of 403, a top of 208.
    auto* centred = Add<ProbePanel>("C", form.get(), Bounds(125, 100, 50, 20));
    centred->SetAnchors({});
    // Hundreds of one-pixel steps would let rounding drift if each step built on the last; the
    // expected values hold only if each is computed from the origin.
    for (int h = 204; h <= 403; ++h) form->SetBounds(0, 0, 300, h);
    for (int w = 299; w >= 200; --w) form->SetBounds(0, 0, w, 403);
    EXPECT_EQ(bottom->BoundsRect(), Bounds(10, 272, 50, 20));
    EXPECT_EQ(stretch->BoundsRect(), Bounds(10, 10, 180, 250));
    EXPECT_EQ(centred->BoundsRect(), Bounds(75, 208, 50, 20));
    // Moved by hand, the control keeps its new place as the origin.
    bottom->SetTop(300);
    // From top 300 at height 403 the bottom margin is 83, so at 413 the top is 413 - 83 - 20 =
    // 310.
    form->SetBounds(0, 0, 200, 413);
    EXPECT_EQ(bottom->Top(), 310);
}

TEST_F(InteractionTest, AlignFollowsParentSiblingsAndVisibility)
{
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 200, 200);
    // The alignment is set before the panel has a parent and takes effect on SetParent, giving the
    // full width 200 and the original height 30.
    auto* top = Add<ProbePanel>("T", nullptr, Bounds(0, 0, 50, 30));
    top->SetAlign(alTop);
    top->SetParent(form.get());
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 200, 30));
    auto* client = Add<ProbePanel>("C", form.get(), Bounds(0, 0, 10, 10));
    client->SetAlign(alClient);
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 30, 200, 170));
    top->SetHeight(50);
    // Resizing the top panel moves the client panel down by the same 20 pixels.
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 50, 200, 150));
    top->Hide();
    // A hidden aligned panel takes no room, so the client panel fills the whole form.
    EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 200, 200));
}

TEST_F(InteractionTest, ResizeEventsMayChangeOrRefuseASize)
{
    auto* panel = Add<ProbePanel>("P", form.get(), Bounds(0, 0, 100, 100));
    panel->SetConstraints({0, 0, 150, 0});
    panel->OnCanResize = [](TObject*, int& w, int&, bool& resize) {
        if (w == 13) resize = false;
        if (w == 77) w = 78;
    };
    panel->OnConstrainedResize = [](TObject*, int&, int& minHeight, int& maxWidth, int&) {
        minHeight = 40;
        maxWidth = 120;
    };
    // Refusing a width refuses the whole SetBounds, so the width stays 100.
    panel->SetBounds(0, 0, 13, 100);
    EXPECT_EQ(panel->Width(), 100);
    // OnCanResize raises 77 to 78 and the constrained minimum lifts the height from 10 to 40.
    panel->SetBounds(0, 0, 77, 10);
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 78, 40));
    // The handler's maximum of 120 is applied even though the constraint set earlier would allow
    // more.
    panel->SetWidth(500);
    EXPECT_EQ(panel->Width(), 120);
}

TEST_F(InteractionTest, DestroyingIsMarkedBeforeAnyDestructorRuns)
{
    struct Watch : TComponent {
        using TComponent::TComponent;
        bool* seen;
        // Records, while the child's destructor runs, whether both it and its owner are already
        // marked csDestroying.
        ~Watch() override { *seen = InState(csDestroying) && Owner() && Owner()->InState(csDestroying); }
    };
    bool seen = false;
    auto* owner = new TComponent(nullptr);
    (new Watch(owner))->seen = &seen;
    TComponent::Free(owner);
    EXPECT_TRUE(seen);
}

TEST_F(InteractionTest, ReferencesDoNotOutliveWhatTheyName)
{
    auto* menu = new TMainMenu(form.get());
    form->SetMenu(menu);
    auto* popup = new TPopupMenu(form.get());
    auto* panel = Add<ProbePanel>("P", form.get(), Bounds(0, 0, 10, 10));
    panel->SetPopupMenu(popup);
    TComponent::Free(menu);
    TComponent::Free(popup);
    // Freeing a menu clears the references held by both the form and the panel.
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(panel->PopupMenu(), nullptr);
}

TEST_F(InteractionTest, AFormOwnedByAComponentOutlivesItsMenuSafely)
{
    // The owner frees last first: the menu goes before the form that shows it. The form must
    // have let go of it (under the sanitizers a write into the freed menu is a finding).
    auto* owner = new TComponent(nullptr);
    auto* nested = new TForm(owner);
    auto* menu = new TMainMenu(owner);
    nested->SetMenu(menu);
    TComponent::Free(menu);
    EXPECT_EQ(nested->Menu(), nullptr);
    // A second menu is attached after the first is gone, so freeing the owner must cope with a
    // live form and a live menu together.
    auto* later = new TMainMenu(owner);
    nested->SetMenu(later);
    EXPECT_NO_THROW(TComponent::Free(owner));
}

TEST_F(InteractionTest, RightToLeftMirrorsAPanelCaption)
{
    auto* panel = Add<ProbePanel>("P", form.get(), Bounds(0, 0, 200, 30));
    panel->SetBevelOuter(bvNone);
    panel->SetCaption("WWWW");
    panel->SetAlignment(taLeftJustify);
    // Finds the first and last columns holding any pixel other than the button face colour; both
    // stay -1 if nothing is drawn.
    auto inkColumns = [&] {
        TBitmap bitmap;
        panel->PaintTo(bitmap);
        int first = -1, last = -1;
        for (int x = 0; x < bitmap.Width(); ++x)
            for (int y = 0; y < bitmap.Height(); ++y)
                if (bitmap.Pixel(x, y) != ColorToRGB(clBtnFace)) {
                    if (first < 0) first = x;
                    last = x;
                }
        return std::pair{first, last};
    };
    const auto ltr = inkColumns();
    form->SetBiDiMode(bdRightToLeft);  // the panel follows its parent
    EXPECT_EQ(panel->BiDiMode(), bdRightToLeft);
    const auto rtl = inkColumns();
    // Left-justified, the text ends in the left half of the 200-pixel panel; mirrored, it starts
    // in the right half.
    EXPECT_LT(ltr.second, 100);
    EXPECT_GT(rtl.first, 100);
}

TEST_F(InteractionTest, Ctl3DGivesASunkenEdgeAndFlatALine)
{
    auto* panel = Add<ProbePanel>("P", form.get(), Bounds(0, 0, 40, 40));
    panel->SetBevelOuter(bvNone);
    panel->SetBorderStyle(bsSingle);
    TBitmap bitmap;
    panel->PaintTo(bitmap);
    // A sunken 3D edge is shadowed at the top left and highlighted at the bottom right.
    EXPECT_EQ(bitmap.Pixel(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(bitmap.Pixel(39, 39), ColorToRGB(clBtnHighlight));
    panel->SetCtl3D(false);
    panel->PaintTo(bitmap);
    EXPECT_EQ(bitmap.Pixel(0, 0), clBlack);
    EXPECT_EQ(bitmap.Pixel(39, 39), clBlack);
    // The flat border is a single black line, so the pixel one step inside is already face colour.
    EXPECT_EQ(bitmap.Pixel(1, 1), ColorToRGB(clBtnFace));
}

namespace {

// Paints nothing of its own; remembers the boxes it was asked to paint.
class PaintRecorder : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<TRect> painted;

protected:
    // Only the clip rectangle is recorded, so each entry shows exactly the region a paint was
    // asked to cover.
    void Paint() override { painted.push_back(Canvas().ClipRect()); }
};

}  // namespace

// A graphic control's repaint paints its own box of the window at once, and nothing more: a
// circle's highlight must not redraw the whole photograph beneath it.
TEST_F(InteractionTest, ARepaintPaintsTheControlsBoxAtOnceAndNothingElse)
{
    form->SetBounds(0, 0, 320, 240);
    auto* window = new PaintRecorder(form.get());
    window->SetParent(form.get());
    window->SetBounds(10, 10, 200, 150);
    auto* spot = Add<ProbeGraphic>("Spot", window, Bounds(40, 30, 16, 12));
    form->Show();
    // Pumps messages at most 50 times until the first paint arrives after showing.
    for (int i = 0; i < 50 && window->painted.empty(); ++i) Application->ProcessMessages();
    ASSERT_FALSE(window->painted.empty()) << "the shown window never painted";
    window->painted.clear();

    spot->Repaint();
    // The spot's bounds are relative to the window, so its box in the window's clip rectangle
    // equals those bounds.
    EXPECT_EQ(window->painted, std::vector<TRect>{Bounds(40, 30, 16, 12)});
    window->painted.clear();
    // Update paints only what is still pending, so an empty record shows Repaint painted at once
    // and queued nothing.
    window->Update();
    EXPECT_TRUE(window->painted.empty()) << "nothing was waiting to be painted";
}
