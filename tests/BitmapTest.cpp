#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "Bitmap.h"
#include "ExtCtrls.h"
#include "SysUtils.h"

namespace {

const struct {
    int width;
    int height;
} TooLarge[] = {{32768, 1}, {1, 40000}, {8193, 8193}, {16384, 4097}, {100000, 100000}, {INT_MAX, 1}};

}  // namespace

TEST(Bitmap, RefusesSizesBeyondItsLimitAndKeepsWhatItHad)
{
    TBitmap bitmap(3, 2);
    bitmap.SetPixel(1, 1, clRed);
    for (const auto& size : TooLarge) {
        EXPECT_THROW(bitmap.SetSize(size.width, size.height), EOutOfResources) << size.width << " by " << size.height;
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Pixel(1, 1), clRed);
    }
    bitmap.SetSize(32767, 2048);
    EXPECT_EQ(bitmap.Width(), 32767) << "a long side is fine while the area keeps within 8192 by 8192";
}

// However a control came by its size, its paint ends in a clear error, never in an allocation of gigabytes.
TEST(Bitmap, PaintingAControlBeyondTheLimitIsAClearError)
{
    TCustomPanel panel(nullptr);
    panel.SetBounds(0, 0, 100000, 100000);
    TBitmap bitmap;
    try {
        panel.PaintTo(bitmap);
        ADD_FAILURE() << "painted";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(),
                     "A bitmap of 100000 by 100000 pixels is too large: at most 8192 by 8192 pixels, and 32767 on a side");
    }
}

// A window paints straight into pixels it does not own, rows further apart than its width.
TEST(Bitmap, OverForeignPixelsDrawsThereAndStaysInItsRows)
{
    std::vector<std::uint32_t> window(5 * 4, 0xFF000000u);  // black, 5 wide
    TBitmap part = TBitmap::Over(&window[1 * 5 + 1], 3, 2, 5);
    part.Canvas().Brush = {clWhite, bsSolid};
    part.Canvas().FillRect({-10, -10, 10, 10});
    part.SetPixel(2, 1, clRed);
    const std::vector<std::uint32_t> expected = {
        0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,  //
        0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000,  //
        0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF0000, 0xFF000000,  //
        0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
    EXPECT_EQ(window, expected);

    TBitmap copy = part;
    copy.SetPixel(0, 0, clBlack);
    EXPECT_EQ(copy.Pixel(2, 1), clRed);
    EXPECT_EQ(window[1 * 5 + 1], 0xFFFFFFFFu) << "a copy owns its pixels";
}

// Nested windows paint into the one bitmap, clipped to what each parent shows of them: a
// small form holding panels far larger than itself costs no more than the form.
TEST(Bitmap, WindowedChildrenPaintClippedIntoTheParentsBitmap)
{
    TCustomPanel outer(nullptr);
    outer.SetBounds(0, 0, 40, 30);
    outer.SetColor(clWhite);
    std::vector<std::unique_ptr<TCustomPanel>> nested;
    TWinControl* parent = &outer;
    for (int depth = 0; depth < 12; ++depth) {
        nested.push_back(std::make_unique<TCustomPanel>(nullptr));
        TCustomPanel* panel = nested.back().get();
        panel->SetBounds(depth == 0 ? 10 : 1, depth == 0 ? 5 : 1, 8000, 8000);
        panel->SetColor(depth % 2 ? clRed : clBlue);
        panel->SetBevelOuter(bvNone);
        panel->SetParent(parent);
        parent = panel;
    }
    TBitmap bitmap;
    outer.PaintTo(bitmap);
    EXPECT_EQ(bitmap.Width(), 40);
    EXPECT_EQ(bitmap.Pixel(9, 10), clWhite);
    EXPECT_EQ(bitmap.Pixel(10, 5), clBlue);
    EXPECT_EQ(bitmap.Pixel(11, 6), clRed);
    EXPECT_EQ(bitmap.Pixel(39, 29), nested.size() % 2 ? clBlue : clRed);
    while (!nested.empty()) nested.pop_back();
}

// Smaller: each pixel the average of what it covers; larger: between the nearest two.
TEST(Bitmap, SmoothScalingAveragesDownAndBlendsUp)
{
    const auto row = [](std::initializer_list<TColor> colours) {
        TBitmap b(static_cast<int>(colours.size()), 1);
        int x = 0;
        for (TColor c : colours) b.SetPixel(x++, 0, c);
        return b;
    };
    const auto pixels = [](const TBitmap& b) {
        std::vector<TColor> out;
        for (int x = 0; x < b.Width(); ++x) out.push_back(b.Pixel(x, 0));
        return out;
    };
    const TBitmap stripes = row({clBlack, clBlack, clWhite, clWhite});
    EXPECT_EQ(pixels(ScaleSmooth(stripes, 4, 1)), pixels(stripes));
    EXPECT_EQ(pixels(ScaleSmooth(stripes, 2, 1)), (std::vector<TColor>{clBlack, clWhite}));
    EXPECT_EQ(pixels(ScaleSmooth(stripes, 1, 1)), (std::vector<TColor>{0x808080}));
    EXPECT_EQ(pixels(ScaleSmooth(row({clBlack, clWhite}), 4, 1)), (std::vector<TColor>{clBlack, 0x404040, 0xBFBFBF, clWhite}));
    TBitmap column(1, 4);
    column.SetPixel(0, 0, clBlack);
    column.SetPixel(0, 1, clBlack);
    const TBitmap halved = ScaleSmooth(column, 1, 2), single = ScaleSmooth(column, 1, 1);
    EXPECT_EQ(halved.Pixel(0, 0), clBlack);
    EXPECT_EQ(halved.Pixel(0, 1), clWhite);
    EXPECT_EQ(single.Pixel(0, 0), 0x808080);
    const TBitmap taller = ScaleSmooth(ScaleSmooth(column, 1, 2), 1, 4);
    EXPECT_EQ((std::vector<TColor>{taller.Pixel(0, 0), taller.Pixel(0, 1), taller.Pixel(0, 2), taller.Pixel(0, 3)}),
              (std::vector<TColor>{clBlack, 0x404040, 0xBFBFBF, clWhite}));
    EXPECT_EQ(ScaleSmooth(stripes, 3, 5).Height(), 5);
    EXPECT_TRUE(ScaleSmooth(TBitmap(), 3, 3).Pixel(1, 1) == clWhite) << "nothing to scale: a blank bitmap";
}

// A stretched bitmap is scaled only where the canvas lets it draw, and every pixel it draws is
// the pixel the whole scaled picture has there.
TEST(Bitmap, StretchDrawScalesOnlyWhatTheClipShowsAndMatchesTheWholePicture)
{
    TBitmap picture(23, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) picture.SetPixel(x, y, static_cast<TColor>(x * 11 | y * 15 << 8 | (x + y) * 6 << 16));
    const struct {
        TRect dest;
        TRect clip;
    } cases[] = {
        {{2, 3, 12, 10}, {0, 0, 40, 30}},    // smaller, all shown
        {{1, 1, 38, 29}, {5, 4, 9, 21}},     // larger, a narrow strip
        {{-6, -4, 30, 20}, {0, 0, 40, 30}},  // beyond the surface's top-left corner
        {{10, 8, 60, 50}, {12, 11, 40, 30}}, // beyond its bottom-right corner
        {{3, 3, 20, 20}, {20, 20, 30, 30}},  // clipped away entirely
    };
    constexpr TColor Unpainted = 0xFF00FF;
    for (const auto& c : cases) {
        TBitmap surface(40, 30);
        surface.Fill(Unpainted);
        surface.Canvas().Attach(&surface, {0, 0}, c.clip);
        surface.Canvas().StretchDraw(c.dest, picture);
        const TBitmap whole = ScaleSmooth(picture, c.dest.Width(), c.dest.Height());
        const TRect drawn = c.dest.Intersect(c.clip).Intersect({0, 0, 40, 30});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= drawn.Left && x < drawn.Right && y >= drawn.Top && y < drawn.Bottom;
                const TColor expected = inside ? whole.Pixel(x - c.dest.Left, y - c.dest.Top) : Unpainted;
                ASSERT_EQ(surface.Pixel(x, y), expected) << "dest " << c.dest.Left << "," << c.dest.Top << " at " << x << "," << y;
            }
    }

    TBitmap self = picture;
    self.Canvas().StretchDraw({0, 0, 11, 8}, self);
    const TBitmap halved = ScaleSmooth(picture, 11, 8);
    EXPECT_EQ(self.Pixel(10, 7), halved.Pixel(10, 7)) << "drawn onto itself, it reads the picture as it was";
    EXPECT_EQ(self.Pixel(11, 8), picture.Pixel(11, 8));
}

// A transparent bitmap leaves the canvas showing wherever it holds its transparent colour:
// the bottom-left pixel's unless one is set. Stretched, each pixel is the nearest one's, so no
// blend of the transparent colour fringes the shapes.
TEST(Bitmap, ATransparentBitmapLetsTheCanvasShowThroughItsTransparentColour)
{
    // Fuchsia ground (bottom-left too) with a red square in the top-left quarter.
    TBitmap picture(4, 4);
    picture.Fill(clFuchsia);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) picture.SetPixel(x, y, clRed);
    struct Case {
        const char* what;
        bool transparent;
        TColor fixed;  // clNone: the bottom-left pixel's
        int scale;
        TColor square, ground;
    };
    constexpr TColor clNone = -1;
    const Case cases[] = {
        {"opaque", false, clNone, 1, clRed, clFuchsia},
        {"the bottom-left colour", true, clNone, 1, clRed, clWhite},
        {"a colour set", true, clRed, 1, clWhite, clFuchsia},
        {"stretched", true, clNone, 3, clRed, clWhite},
    };
    for (const Case& c : cases) {
        TBitmap bitmap = picture;
        bitmap.SetTransparent(c.transparent);
        if (c.fixed != clNone) bitmap.SetTransparentColor(c.fixed);
        EXPECT_EQ(bitmap.TransparentMode(), c.fixed == clNone ? tmAuto : tmFixed) << c.what;
        TBitmap canvas(20, 20);
        canvas.Fill(clWhite);
        canvas.Canvas().StretchDraw(Bounds(2, 2, 4 * c.scale, 4 * c.scale), bitmap);
        const int side = 2 * c.scale;
        for (int y = 0; y < 4 * c.scale; ++y)
            for (int x = 0; x < 4 * c.scale; ++x)
                ASSERT_EQ(canvas.Pixel(2 + x, 2 + y), x < side && y < side ? c.square : c.ground)
                    << c.what << " at " << x << "," << y;
        EXPECT_EQ(canvas.Pixel(1, 1), clWhite) << c.what << ": nothing outside the box";
    }
}
