// Own painting at device pixel ratios other than 1: logical layout, device rasterisation.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixtures.h"
#include "Fixtures.h"
#include "SetupCtrls.h"
#include "SysUtils.h"

namespace {

TColor RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The control's client area painted on a grid of the given ratio.
TBitmap PaintedAt(TWinControl& control, double scale)
{
    TBitmap bitmap;
    bitmap.SetSize(0, 0, {scale, {}});
    control.PaintTo(bitmap);
    return bitmap;
}

// The smallest box of device pixels of a colour.
TRect Extent(const TBitmap& b, TColor color, const TRect& within)
{
    TRect r{within.Right, within.Bottom, within.Left, within.Top};
    for (int y = within.Top; y < within.Bottom; ++y)
        for (int x = within.Left; x < within.Right; ++x)
            if (b.Pixel(x, y) == color) r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
    return r;
}

}  // namespace

TEST(PixelGrid, EdgesRoundHalfUpFromTheWindowsOriginSoNeighboursMeet)
{
    struct Case {
        double scale;
        int edge7, edge13;
    };
    for (const Case& c : {Case{1, 7, 13}, Case{1.25, 9, 16}, Case{1.5, 11, 20}, Case{1.75, 12, 23}, Case{2, 14, 26}}) {
        const std::string label = "scale " + std::to_string(c.scale);
        const TPixelGrid grid{c.scale, {}};
        EXPECT_EQ(grid.X(7), c.edge7) << label;
        EXPECT_EQ(grid.X(13), c.edge13) << label;
        // Three boxes side by side, painted on their own canvases: every device pixel is one of them.
        TBitmap surface;
        surface.SetSize(13, 3, grid);
        surface.Fill(clWhite);
        for (auto [left, right, color] : {std::tuple{0, 3, clRed}, {3, 7, clLime}, {7, 13, clBlue}}) {
            TCanvas canvas;
            canvas.Attach(&surface, {left, 0}, {left, 0, right, 3});
            canvas.Brush.Color = color;
            canvas.FillRect({0, 0, right - left, 3});
        }
        for (int x = 0; x < surface.PixelWidth(); ++x) {
            const TColor expected = x < grid.X(3) ? clRed : x < grid.X(7) ? clLime : clBlue;
            ASSERT_EQ(surface.Pixel(x, surface.PixelHeight() - 1), expected) << label << " at " << x;
        }
    }
}

TEST(PixelGrid, ScreenRatiosBeyondReasonAreClampedWithOneWarning)
{
    testing::internal::CaptureStderr();
    struct Case {
        double reported, used;
    };
    for (const Case& c : {Case{1, 1}, Case{1.5, 1.5}, Case{8, 8}, Case{0, 1}, Case{-2, 1}, Case{9, 8}, Case{1e9, 8}})
        EXPECT_EQ(ScreenScale(c.reported), c.used) << c.reported;
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("device pixel ratio of 0"), std::string::npos) << warnings;
}

TEST(PixelGrid, ALargeRatioKeepsBitmapsWithinTheirLimitsWithAClearError)
{
    TBitmap bitmap;
    try {
        bitmap.SetSize(5000, 4000, {8, {}});
        ADD_FAILURE() << "allocated";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "A bitmap of 40000 by 32000 pixels is too large: at most 8192 by 8192 pixels, and 32767 on a side");
    }
    EXPECT_EQ(bitmap.PixelWidth(), 0) << "a refused size leaves the bitmap as it was";
}

struct ScaledRingTest : testing::Test, BoardWithCircle {
    ScaledRingTest() : BoardWithCircle({0, 0}) {}
};

TEST_F(ScaledRingTest, TheShadingIsWorkedOnTheDeviceGridOfTheCirclesBox)
{
    const TBitmap shown = PaintedAt(*form, 2);
    const TBitmap& dim = circle->DimImage();
    ASSERT_EQ(dim.PixelWidth(), 196);
    ASSERT_EQ(dim.PixelHeight(), 58);
    struct Case {
        int x, y;
        TColor expected;
        const char* where;
    };
    const Case cases[] = {
        {98, 29, RGB(20, 20, 0), "centre: the even tint, 0.16 x 0.5"},
        {12, 28, RGB(125, 125, 0), "on the ring's radius"},
        {11, 28, RGB(115, 115, 0), "just outside it"},
        {0, 0, clBlack, "a corner keeps the background"},
        {195, 57, clBlack, "the opposite corner"},
        {0, 28, clBlack, "on the ellipse itself"},
    };
    const TPoint at{2 * (20 + 30), 2 * (10 + 20)};
    for (const Case& c : cases) {
        EXPECT_EQ(dim.Pixel(c.x, c.y), c.expected) << c.where;
        EXPECT_EQ(shown.Pixel(at.X + c.x, at.Y + c.y), c.expected) << c.where << ", as shown";
    }
}

TEST_F(ScaledRingTest, PaintedAtAnotherRatioTheRingsAreBuiltAgainForIt)
{
    const TBitmap atOne = PaintedAt(*form, 1);
    ASSERT_EQ(circle->DimImage().PixelWidth(), 98);
    EXPECT_EQ(atOne.Pixel(50 + 49, 30 + 14), RGB(20, 20, 0));
    const TBitmap atTwo = PaintedAt(*form, 2);
    EXPECT_EQ(circle->DimImage().PixelWidth(), 196);
    EXPECT_EQ(atTwo.Pixel(2 * 50 + 12, 2 * 30 + 28), RGB(125, 125, 0));
    // Back again: the pixels of the first paint.
    const TBitmap again = PaintedAt(*form, 1);
    for (int y = 0; y < atOne.PixelHeight(); ++y)
        for (int x = 0; x < atOne.PixelWidth(); ++x) ASSERT_EQ(again.Pixel(x, y), atOne.Pixel(x, y)) << x << "," << y;
}

namespace {

constexpr TColor PanelColor = 0x00EEDDCC, Maroon = 0x000080, Grey = 0x808080;

struct ScaledJumperTest : testing::Test {
    OwnedForm<> form;
    TRadioPanel* panel = new TRadioPanel(form.form.get());

    ScaledJumperTest()
    {
        form->SetBounds(0, 0, 400, 300);
        panel->SetParent(form.form.get());
        panel->SetColor(PanelColor);
        panel->SetBounds(0, 0, 200, 100);
        panel->SetVisible(true);
    }
    TTwoJumper* Jumper(TOrientationType orientation, bool closed, int left)
    {
        auto* jumper = new TTwoJumper(form.form.get());
        jumper->SetParent(panel);
        jumper->SetOrientation(orientation);
        const bool lying = orientation == otUp || orientation == otDown;
        jumper->SetBounds(left, 20, lying ? 34 : 18, lying ? 18 : 34);
        jumper->SetClosed(closed);
        return jumper;
    }
    // The jumper's device pixels as its panel shows them.
    TBitmap Shown(TTwoJumper* jumper, double scale)
    {
        const TBitmap all = PaintedAt(*panel, scale);
        const TRect box = all.Grid().Map(jumper->BoundsRect());
        TBitmap shown;
        shown.SetSize(jumper->Width(), jumper->Height(), {scale, {jumper->Left(), jumper->Top()}});
        for (int y = 0; y < shown.PixelHeight(); ++y)
            for (int x = 0; x < shown.PixelWidth(); ++x) shown.SetPixel(x, y, all.Pixel(box.Left + x, box.Top + y));
        return shown;
    }
};

}  // namespace

TEST_F(ScaledJumperTest, PinsCapAndOutlineLieOnTheDeviceGrid)
{
    for (double scale : {1.0, 1.5, 2.0}) {
        const std::string label = "scale " + std::to_string(scale);
        const TPixelGrid grid{scale, {}};
        const int stroke = grid.Stroke(), mid = grid.X(17);
        const TBitmap open = Shown(Jumper(otUp, false, 40), scale);
        const TRect all{0, 0, open.PixelWidth(), open.PixelHeight()};
        ASSERT_EQ(all, grid.Map({0, 0, 34, 18})) << label;
        // The worked pins of a 34 by 18 jumper, (8, 6)-(14, 12) and (20, 6)-(26, 12), centred in their boxes.
        EXPECT_EQ(Extent(open, clYellow, {0, 0, mid, all.Bottom}), grid.Map({8, 6, 14, 12})) << label;
        EXPECT_EQ(Extent(open, clYellow, {mid, 0, all.Right, all.Bottom}), grid.Map({20, 6, 26, 12})) << label;
        EXPECT_EQ(open.Pixel(grid.X(11), grid.Y(9)), clYellow) << label << ": a pin's centre";
        // The base's outline: one logical pixel in, a stroke thick, grey inside.
        const int top = grid.Y(1);
        EXPECT_EQ(open.Pixel(mid, top - 1), PanelColor) << label;
        EXPECT_EQ(open.Pixel(mid, top), clBlack) << label;
        EXPECT_EQ(open.Pixel(mid, top + stroke - 1), clBlack) << label;
        EXPECT_EQ(open.Pixel(mid, top + stroke), Grey) << label;
        EXPECT_EQ(Extent(open, clBlack, all), grid.Map({1, 1, 33, 17})) << label;

        const TBitmap closed = Shown(Jumper(otUp, true, 100), scale);
        EXPECT_EQ(Extent(closed, clBlack, all), all) << label << ": the cap is framed to its edges";
        EXPECT_EQ(closed.Pixel(mid, stroke - 1), clBlack) << label;
        EXPECT_EQ(closed.Pixel(mid, stroke), Maroon) << label;
        EXPECT_EQ(closed.Pixel(stroke, stroke), Maroon) << label;
    }
}

TEST_F(ScaledJumperTest, EveryOrientationTurnsTheLyingDrawingPixelForPixel)
{
    struct Case {
        TOrientationType orientation;
        TPoint (*place)(int x, int y, int w, int h);
    };
    const Case cases[] = {
        {otDown, [](int x, int y, int w, int h) { return TPoint{w - 1 - x, h - 1 - y}; }},
        {otLeft, [](int x, int y, int w, int) { return TPoint{y, w - 1 - x}; }},
        {otRight, [](int x, int y, int, int h) { return TPoint{h - 1 - y, x}; }},
    };
    for (double scale : {1.0, 1.5, 2.0}) {
        // At 1.5 every even logical position is a whole device pixel, so the boxes share a phase.
        const TBitmap lying = Shown(Jumper(otUp, false, 0), scale);
        const int w = lying.PixelWidth(), h = lying.PixelHeight();
        for (const Case& c : cases) {
            const TBitmap shown = Shown(Jumper(c.orientation, false, 60 + 40 * int(c.orientation)), scale);
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const TPoint p = c.place(x, y, w, h);
                    wrong += shown.Pixel(p.X, p.Y) != lying.Pixel(x, y);
                }
            EXPECT_EQ(wrong, 0) << "scale " << scale << ", orientation " << int(c.orientation);
        }
    }
}
