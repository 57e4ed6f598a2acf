/*
 * Tests TTwoJumper's defaults, the pixels it paints open and closed, how each orientation turns
 * the drawing and when its size swaps, which setters repaint, and how clicks toggle it. Each test
 * gets a fresh fixture: a form holding a TRadioPanel painted in PanelColor. Jumper places new
 * jumpers on that panel. Shown paints the jumper's parent and crops the jumper's bounds, so every
 * pixel check below is in the jumper's own coordinates. Extent gives the box a colour covers,
 * which is how pin, base and frame positions are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "SetupCtrls.h"

namespace {

// Counts each Invalidate call and still passes it on to the base, so SettersRepaintOnlyOnAChange
// can see whether a setter asked for a repaint.
class ProbeJumper : public TTwoJumper {
public:
    using TTwoJumper::TTwoJumper;
    void Invalidate() override
    {
        ++invalidations;
        TTwoJumper::Invalidate();
    }
    int invalidations = 0;
};

// A colour unlike any of the jumper's own, so a pixel of this colour means the panel shows
// through, as at a rounded corner.
constexpr TColor PanelColor = 0x00EEDDCC;

struct JumperTest : testing::Test {
    OwnedForm<> form;
    // Created with the form as owner; the constructor then parents it to the form and makes it
    // visible.
    TRadioPanel* panel = new TRadioPanel(form.form.get());

    JumperTest()
    {
        panel->SetParent(form.form.get());
        panel->SetColor(PanelColor);
        panel->SetVisible(true);
    }

    template <class J = TTwoJumper>
    J* Jumper(int width, int height, TOrientationType orientation = otUp, TWinControl* parent = nullptr)
    {
        // The orientation is set before the bounds and before any paint, so the width and height
        // given here are the ones the jumper keeps.
        auto* jumper = new J(form.form.get());
        jumper->SetParent(parent ? parent : panel);
        jumper->SetOrientation(orientation);
        jumper->SetBounds(0, 0, width, height);
        return jumper;
    }

    // What the jumper shows on its parent, in its own coordinates.
    static TBitmap Shown(TTwoJumper* jumper)
    {
        TBitmap parent;
        // The whole parent is painted and the jumper's bounds are then copied out, so a jumper off
        // the panel shows whatever colour its parent paints there.
        jumper->Parent()->PaintTo(parent);
        TBitmap shown(jumper->Width(), jumper->Height());
        shown.Canvas().CopyRect({0, 0, jumper->Width(), jumper->Height()}, parent.Canvas(), jumper->BoundsRect());
        return shown;
    }
};

// The smallest box holding every pixel of a colour.
TRect Extent(const TBitmap& b, TColor color, const TRect& within)
{
    // Starts inverted, with left at the right edge and top at the bottom, so the first match pulls
    // every side in; with no match the box stays inverted and counts as empty, which Contains
    // relies on.
    TRect r{within.Right, within.Bottom, within.Left, within.Top};
    for (int y = within.Top; y < within.Bottom; ++y)
        for (int x = within.Left; x < within.Right; ++x)
            if (b.Pixel(x, y) == color) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                // Right and bottom are exclusive: a single match at (8, 6) gives the box (8, 6, 9,
                // 7).
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

bool Contains(const TBitmap& b, TColor color) { return !Extent(b, color, {0, 0, b.Width(), b.Height()}).IsEmpty(); }

}  // namespace

TEST_F(JumperTest, ANewJumper)
{
    // The jumper is made 34 by 18 here; the stack-built one below, with no owner or parent, shows
    // that 34 by 18 is also the size a jumper starts with.
    TTwoJumper* j = Jumper(34, 18);
    EXPECT_EQ(j->Orientation(), otUp);
    EXPECT_FALSE(j->Closed());
    EXPECT_EQ(j->BaseColor(), 0x808080);
    EXPECT_EQ(j->PinColor(), 0x00FFFF);
    EXPECT_EQ(j->JumperColor(), 0x000080);
    EXPECT_EQ(j->BorderStyle(), bsSingle);
    EXPECT_TRUE(j->ControlStyle().Contains(csReplicatable));
    TTwoJumper fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 34);
    EXPECT_EQ(fresh.Height(), 18);
}

TEST_F(JumperTest, OpenJumperPinsAndBaseFollowTheWorkedValues)
{
    struct Case {
        int w, h;
        TRect pin1, pin2, base;
        int corner;
    };
    // Pin 1 is searched for in the left half and pin 2 in the right. Black is the outline, inset
    // one pixel from each edge, and grey is the fill. The 18 by 34 case is a narrow jumper lying
    // up, where the pins shrink to 2 by 2.
    const Case cases[] = {
        {34, 18, Rect(8, 6, 14, 12), Rect(20, 6, 26, 12), Rect(1, 1, 33, 17), 9},
        {34, 10, Rect(9, 3, 13, 7), Rect(21, 3, 25, 7), Rect(1, 1, 33, 9), 5},
        {70, 30, Rect(15, 9, 27, 21), Rect(43, 9, 55, 21), Rect(1, 1, 69, 29), 15},
        {18, 34, Rect(5, 16, 7, 18), Rect(11, 16, 13, 18), Rect(1, 1, 17, 33), 17},
    };
    for (const Case& c : cases) {
        const TBitmap b = Shown(Jumper(c.w, c.h));
        const std::string label = std::to_string(c.w) + " by " + std::to_string(c.h);
        EXPECT_EQ(Extent(b, clYellow, {0, 0, c.w / 2, c.h}), c.pin1) << label;
        EXPECT_EQ(Extent(b, clYellow, {c.w / 2, 0, c.w, c.h}), c.pin2) << label;
        EXPECT_EQ(Extent(b, clBlack, {0, 0, c.w, c.h}), c.base) << label;
        EXPECT_EQ(b.Pixel(0, 0), PanelColor) << label;
        EXPECT_EQ(b.Pixel(1, 1), PanelColor) << label << ": the corner is rounded";
        EXPECT_EQ(b.Pixel(c.w / 2, 1), clBlack) << label;
        EXPECT_EQ(b.Pixel(c.w / 2, c.h / 2), 0x808080) << label;
        // The corner ellipse is corner wide: the top edge starts where its arc ends.
        EXPECT_EQ(b.Pixel(1 + c.corner / 2, 1), clBlack) << label;
    }
}

TEST_F(JumperTest, ClosedJumperIsAMaroonShuntFramedInBlackWithYellowPins)
{
    TTwoJumper* j = Jumper(34, 18);
    j->SetClosed(true);
    const TBitmap b = Shown(j);
    // Closed, the black frame reaches all four edges and all four corners, unlike the open base,
    // which is inset by one and rounded. The fill is the default jumper colour, and the pins keep
    // the open positions.
    EXPECT_EQ(Extent(b, clBlack, {0, 0, 34, 18}), Rect(0, 0, 34, 18));
    for (TPoint p : {TPoint{0, 0}, TPoint{33, 0}, TPoint{0, 17}, TPoint{33, 17}, TPoint{16, 0}})
        EXPECT_EQ(b.Pixel(p.X, p.Y), clBlack);
    EXPECT_EQ(b.Pixel(1, 1), 0x000080);
    EXPECT_EQ(b.Pixel(17, 9), 0x000080);
    EXPECT_EQ(Extent(b, clYellow, {0, 0, 17, 18}), Rect(8, 6, 14, 12));
    EXPECT_EQ(Extent(b, clYellow, {17, 0, 34, 18}), Rect(20, 6, 26, 12));
}

TEST_F(JumperTest, WithoutABorderTheOutlineTakesTheFillColour)
{
    for (bool closed : {false, true}) {
        TTwoJumper* j = Jumper(34, 18);
        // Without a border, no pixel is black in either state. The open outline row at y = 1 takes
        // the grey base colour, and the closed edge row at y = 0 takes the jumper colour.
        j->SetBorderStyle(bsNone);
        j->SetClosed(closed);
        const TBitmap b = Shown(j);
        EXPECT_FALSE(Contains(b, clBlack)) << closed;
        EXPECT_EQ(b.Pixel(17, closed ? 0 : 1), closed ? 0x000080 : 0x808080) << closed;
        // Freed before the next jumper is made at the same bounds, so the next Shown cannot paint
        // this one over or under it.
        delete j;
    }
}

TEST_F(JumperTest, OffAPanelTheBackgroundIsButtonFace)
{
    // Parented to the form itself and moved away from the panel, so its corner pixel shows the
    // parent's background rather than PanelColor.
    TTwoJumper* j = Jumper(34, 18, otUp, form.form.get());
    j->SetBounds(220, 120, 34, 18);  // clear of the panel
    EXPECT_EQ(Shown(j).Pixel(0, 0), ColorToRGB(clBtnFace));
    // Only the class itself counts as a panel.
    auto* plain = new TCustomPanel(form.form.get());
    plain->SetParent(form.form.get());
    plain->SetColor(PanelColor);
    TTwoJumper* k = Jumper(34, 18, otUp, plain);
    EXPECT_EQ(Shown(k).Pixel(0, 0), ColorToRGB(clBtnFace));
}

TEST_F(JumperTest, EveryOrientationTurnsTheLyingDrawing)
{
    // The reference drawing is the default open 34 by 18 jumper lying up at (0, 0).
    TTwoJumper* lying = Jumper(34, 18);
    lying->SetClosed(false);
    const TBitmap drawing = Shown(lying);
    struct Case {
        TOrientationType orientation;
        int w, h;
        TPoint (*place)(int x, int y);
    };
    // Each place maps a pixel of the lying drawing to where it must appear. For otLeft, the lying
    // pixel (0, 0) lands at (0, 33), bottom left. For otRight it lands at (17, 0), top right. For
    // otDown it lands at (33, 17).
    const Case cases[] = {
        {otUp, 34, 18, [](int x, int y) { return TPoint{x, y}; }},
        {otDown, 34, 18, [](int x, int y) { return TPoint{33 - x, 17 - y}; }},
        {otLeft, 18, 34, [](int x, int y) { return TPoint{y, 33 - x}; }},
        {otRight, 18, 34, [](int x, int y) { return TPoint{17 - y, x}; }},
    };
    for (const Case& c : cases) {
        TTwoJumper* j = Jumper(c.w, c.h, c.orientation);
        // Moved to x = 100 so it does not overlap the reference jumper, which stays on the panel.
        j->SetLeft(100);
        const TBitmap shown = Shown(j);
        int wrong = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 34; ++x) {
                const TPoint p = c.place(x, y);
                // Counts mismatching pixels over all 34 by 18 so one failure reports the total
                // instead of 612 separate expectations.
                wrong += shown.Pixel(p.X, p.Y) != drawing.Pixel(x, y);
            }
        EXPECT_EQ(wrong, 0) << "orientation " << int(c.orientation);
        delete j;
    }
}

TEST_F(JumperTest, OrientationSetBeforeTheFirstPaintKeepsTheSizeItWasGiven)
{
    // Given the turned size 18 by 34 with otLeft before the first paint, no swap happens on either
    // paint.
    TTwoJumper* j = Jumper(18, 34, otLeft);
    Shown(j);
    EXPECT_EQ(j->Width(), 18);
    EXPECT_EQ(j->Height(), 34);
    Shown(j);
    EXPECT_EQ(j->Width(), 18);
}

TEST_F(JumperTest, OrientationChangedAcrossAxesAfterAPaintSwapsTheSize)
{
    TTwoJumper* j = Jumper(34, 18);
    Shown(j);
    // Changing from up to left across axes leaves the size alone until the next paint. Switching
    // left to right stays on one axis and keeps 18 by 34, and going back to up swaps to 34 by 18
    // again.
    j->SetOrientation(otLeft);
    EXPECT_EQ(j->Width(), 34) << "the swap waits for the paint";
    Shown(j);
    EXPECT_EQ(j->Width(), 18);
    EXPECT_EQ(j->Height(), 34);
    j->SetOrientation(otRight);
    Shown(j);
    EXPECT_EQ(j->Width(), 18) << "same axis, same size";
    j->SetOrientation(otUp);
    Shown(j);
    EXPECT_EQ(j->Width(), 34);
    EXPECT_EQ(j->Height(), 18);
}

TEST_F(JumperTest, SettersRepaintOnlyOnAChange)
{
    auto* j = Jumper<ProbeJumper>(34, 18);
    struct Case {
        const char* name;
        std::function<void()> keep, change;
    };
    // Every keep sets the value in force, which is the default because each change touches only
    // its own property. Closed is set true by its change and no later case reads it.
    const Case cases[] = {
        {"Closed", [&] { j->SetClosed(false); }, [&] { j->SetClosed(true); }},
        {"BaseColor", [&] { j->SetBaseColor(0x808080); }, [&] { j->SetBaseColor(0x123456); }},
        {"PinColor", [&] { j->SetPinColor(0x00FFFF); }, [&] { j->SetPinColor(0x123456); }},
        {"JumperColor", [&] { j->SetJumperColor(0x000080); }, [&] { j->SetJumperColor(0x123456); }},
        {"BorderStyle", [&] { j->SetBorderStyle(bsSingle); }, [&] { j->SetBorderStyle(bsNone); }},
        {"Orientation", [&] { j->SetOrientation(otUp); }, [&] { j->SetOrientation(otDown); }},
    };
    for (const Case& c : cases) {
        j->invalidations = 0;
        c.keep();
        EXPECT_EQ(j->invalidations, 0) << c.name;
        c.change();
        EXPECT_EQ(j->invalidations, 1) << c.name;
    }
}

TEST_F(JumperTest, TinyJumpersDrawWithoutHarm)
{
    // Sizes with a zero or one-pixel side, in each orientation, are painted and freed. The test
    // passes if none of these paints crashes or throws.
    for (TPoint size : {TPoint{0, 0}, TPoint{1, 1}, TPoint{0, 18}, TPoint{34, 0}, TPoint{1, 34}, TPoint{2, 2}})
        for (TOrientationType o : {otUp, otDown, otLeft, otRight}) {
            TTwoJumper* j = Jumper(size.X, size.Y, o);
            Shown(j);
            delete j;
        }
}

TEST_F(JumperTest, ClickOutsideARadioPanelToggles)
{
    // On the form rather than a radio panel, Click flips Closed before OnClick runs, so the
    // handler sees true, then false.
    TTwoJumper* j = Jumper(34, 18, otUp, form.form.get());
    std::vector<bool> seen;
    j->OnClick = [&](TObject* sender) { seen.push_back(static_cast<TTwoJumper*>(sender)->Closed()); };
    j->Click();
    j->Click();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(JumperTest, AClickIsAPressAndAReleaseOnTheSameJumper)
{
    TTwoJumper* a = Jumper(34, 18);
    TTwoJumper* b = Jumper(34, 18);
    b->SetLeft(40);
    // Messages go to the panel in panel coordinates: a is at x 0 to 34 and b at x 40 to 74. The
    // press at (5, 5) and the release at (6, 6) both fall on a.
    panel->Perform(WM_LBUTTONDOWN, 0, PointToLParam({5, 5}));
    panel->Perform(WM_LBUTTONUP, 0, PointToLParam({6, 6}));
    EXPECT_TRUE(a->Closed());
    panel->Perform(WM_LBUTTONDOWN, 0, PointToLParam({5, 5}));
    // Pressed on a and released at (45, 5) on b, so neither jumper toggles.
    panel->Perform(WM_LBUTTONUP, 0, PointToLParam({45, 5}));
    EXPECT_TRUE(a->Closed()) << "released over another jumper";
    EXPECT_FALSE(b->Closed());
    panel->Perform(WM_RBUTTONDOWN, 0, PointToLParam({45, 5}));
    panel->Perform(WM_RBUTTONUP, 0, PointToLParam({45, 5}));
    EXPECT_FALSE(b->Closed()) << "only the left button clicks";
}

TEST_F(JumperTest, AHandlerMayFreeTheJumperItWasCalledFor)
{
    TTwoJumper* j = Jumper(34, 18);
    // The handler frees the jumper while its own mouse-up is being dispatched; the panel then has
    // to finish the release without it. ControlCount shows that it left the panel's controls.
    j->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { delete j; };
    panel->Perform(WM_LBUTTONDOWN, 0, PointToLParam({5, 5}));
    panel->Perform(WM_LBUTTONUP, 0, PointToLParam({5, 5}));
    EXPECT_EQ(panel->ControlCount(), 0);
}
