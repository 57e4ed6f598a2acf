/*
 * Checks the canvas drawing primitives pixel by pixel: rectangles, ellipses, rounded rectangles,
 * dashed outlines, clipping to an attached area, block copies, and the byte order of scan lines.
 * Surface makes a white bitmap with a black pen and a red brush. Picture turns it into rows of
 * characters, so an expected drawing can be written out as strings and compared whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bitmap.h"

namespace {

// The bitmap as rows of characters: '.' for the background, '#' for the pen, 'o' for the brush.
std::vector<std::string> Picture(const TBitmap& b)
{
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            const TColor c = b.Pixel(x, y);
            // Any colour other than the three used shows as '?', so a stray colour is visible in
            // the failure output.
            row += c == clWhite ? '.' : c == clBlack ? '#' : c == clRed ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TBitmap Surface(int w, int h)
{
    TBitmap b(w, h);
    b.Fill(clWhite);
    // Pen and brush colours are set on the bitmap's own canvas, and the drawing tests below use
    // that canvas.
    b.Canvas().Pen.Color = clBlack;
    b.Canvas().Brush.Color = clRed;
    return b;
}

}  // namespace

TEST(Canvas, RectangleOutlineLiesInsideTheBoxWhichExcludesItsRightAndBottomEdges)
{
    TBitmap b = Surface(6, 5);
    // The box covers columns 1 to 4 and rows 1 to 3. The outline lies on those edges and the brush
    // fills only the inside.
    b.Canvas().Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"......", ".####.", ".#oo#.", ".####.", "......"}));
}

TEST(Canvas, ClearPenFillsTheWholeBoxAndClearBrushOnlyOutlines)
{
    TBitmap b = Surface(5, 4);
    b.Canvas().Pen.Style = psClear;
    b.Canvas().Rectangle(0, 0, 3, 2);
    b.Canvas().Pen.Style = psSolid;
    b.Canvas().Brush.Style = bsClear;
    b.Canvas().Rectangle(2, 1, 5, 4);
    // The first box is fully brushed because no outline is drawn. The second box's outline
    // overwrites column 2 of row 1, and its inside stays background because the brush is clear.
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"ooo..", "oo###", "..#.#", "..###"}));
}

TEST(Canvas, EllipseFillsTheCircleInscribedInItsBox)
{
    TBitmap b = Surface(8, 8);
    b.Canvas().Pen.Style = psClear;
    // A 6 by 6 box gives a disc that loses its corner pixels in rows 1 and 6.
    b.Canvas().Ellipse(1, 1, 7, 7);
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"........", "..oooo..", ".oooooo.", ".oooooo.", ".oooooo.",
                                                    ".oooooo.", "..oooo..", "........"}));
}

TEST(Canvas, EllipseOutlineIsOnePixelInsideTheBox)
{
    TBitmap b = Surface(7, 7);
    b.Canvas().Ellipse(0, 0, 7, 7);
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"..###..", ".#ooo#.", "#ooooo#", "#ooooo#", "#ooooo#", ".#ooo#.",
                                                    "..###.."}));
}

TEST(Canvas, RoundRectRoundsOnlyItsCorners)
{
    TBitmap b = Surface(10, 6);
    // With a 4 by 4 corner, only the pixel at each corner is left out.
    b.Canvas().RoundRect(0, 0, 10, 6, 4, 4);
    EXPECT_EQ(Picture(b),
              (std::vector<std::string>{".########.", "#oooooooo#", "#oooooooo#", "#oooooooo#", "#oooooooo#", ".########."}));
}

TEST(Canvas, ShapesWithReversedCornersAreNormalisedAndZeroSizedOnesDrawNothing)
{
    TBitmap a = Surface(6, 5), b = Surface(6, 5);
    a.Canvas().Rectangle(1, 1, 5, 4);
    // A box given from its far corner draws the same as one given from its near corner.
    b.Canvas().Rectangle(5, 4, 1, 1);
    EXPECT_EQ(Picture(a), Picture(b));
    TBitmap c = Surface(4, 4);
    // A zero-width ellipse and a zero-sized rounded rectangle leave the surface blank.
    c.Canvas().Ellipse(2, 2, 2, 4);
    c.Canvas().RoundRect(1, 1, 1, 1, 3, 3);
    EXPECT_EQ(Picture(c), (std::vector<std::string>(4, "....")));
}

TEST(Canvas, DrawingIsClippedAndMovedToTheAttachedArea)
{
    TBitmap target = Surface(6, 4);
    TCanvas canvas;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    // A child at (2, 1) of 3 by 2: its (0, 0) is the surface's (2, 1).
    canvas.Attach(&target, {2, 1}, Bounds(2, 1, 3, 2));
    canvas.Rectangle(-1, -1, 10, 10);
    // Only brush shows: the outline lies outside the clip on every side.
    EXPECT_EQ(Picture(target), (std::vector<std::string>{"......", "..ooo.", "..ooo.", "......"}));
    // The clip is reported in the canvas's own coordinates, and Pixel(0, 0) reads the target at
    // (2, 1).
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 3, 2));
    EXPECT_EQ(canvas.Pixel(0, 0), clRed);
}

TEST(Canvas, BlockCopyMovesPixelsUnchanged)
{
    TBitmap source = Surface(3, 2);
    source.SetPixel(0, 0, 0x123456);
    source.SetPixel(2, 1, 0x654321);
    TBitmap dest = Surface(5, 4);
    // The 3 by 2 source lands at (1, 1). The corners outside it keep the white background.
    BitBlt(dest.Canvas(), 1, 1, 3, 2, source.Canvas(), 0, 0, SRCCOPY);
    EXPECT_EQ(dest.Pixel(1, 1), 0x123456);
    EXPECT_EQ(dest.Pixel(3, 2), 0x654321);
    EXPECT_EQ(dest.Pixel(0, 0), clWhite);
    EXPECT_EQ(dest.Pixel(4, 3), clWhite);
}

TEST(Canvas, DashedFrameLeavesGapsAlongTheOutline)
{
    TBitmap b = Surface(40, 3);
    b.Canvas().Pen.Style = psDash;
    b.Canvas().Brush.Style = bsClear;
    b.Canvas().Rectangle(0, 0, 40, 3);
    EXPECT_EQ(b.Pixel(0, 0), clBlack);
    // Pixels 0 and 17 of the top edge are drawn and 18 is a gap, so the dash pattern breaks the
    // edge.
    EXPECT_EQ(b.Pixel(17, 0), clBlack);
    EXPECT_EQ(b.Pixel(18, 0), clWhite);
    EXPECT_EQ(b.Pixel(24, 0), clBlack);
    // Row 1 lies inside the frame and stays white because the brush is clear.
    EXPECT_EQ(b.Pixel(20, 1), clWhite);
}

TEST(Bitmap, ScanLinesHoldBlueGreenRedInThatOrder)
{
    TBitmap b(2, 1);
    b.SetPixel(1, 0, 0x00332211);  // $00BBGGRR
    const std::uint8_t* line = b.ScanLine(0);
    // Four bytes per pixel, so pixel 1 starts at byte 4.
    EXPECT_EQ(line[4], 0x33);
    EXPECT_EQ(line[5], 0x22);
    EXPECT_EQ(line[6], 0x11);
}
