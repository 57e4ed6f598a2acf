/*
 * Tests TLabel's sizing and painting against LabelSize, which measures a caption and serves as the
 * reference throughout. The TEST cases use labels with no parent to check auto-size, word wrap,
 * the edge kept per alignment, and sizing deferred while loading. The fixture tests put the label
 * on a native form, paint the form, and look for text pixels with InkBox.
 */
#include <gtest/gtest.h>

#include <string>

#include "ExtCtrls.h"
#include "NativeFixtures.h"

namespace {

using LabelTest = NativeFormTest;

}  // namespace

TEST(Label, FitsItsCaptionOnItsLines)
{
    // The height of "7" is the height of one line of text for every case below.
    const LabelExtent line = LabelSize("7");
    EXPECT_GT(line.Height, 0);
    struct Case {
        std::string caption;
        bool oneLine;
        int width;  // -1: wider than "7"
    };
    // "&Go" measures exactly as "Go", so the ampersand takes no width. The empty caption still
    // measures wider than zero.
    const Case cases[] = {
        {"", true, 0},
        {"Warning!", true, -1},
        {"one\ntwo", false, -1},
        {"&Go", true, LabelSize("Go").Width},
    };
    for (const Case& c : cases) {
        const LabelExtent size = LabelSize(c.caption);
        if (c.oneLine)
            EXPECT_EQ(size.Height, line.Height) << c.caption;
        else
            EXPECT_GT(size.Height, line.Height) << c.caption;
        if (c.width < 0)
            EXPECT_GT(size.Width, line.Width) << c.caption;
        else if (c.width > 0)
            EXPECT_EQ(size.Width, c.width) << c.caption;
        else
            EXPECT_GT(size.Width, 0) << "an empty caption measures as one blank";
    }
}

TEST(Label, WrapsAtItsWidthFromTheOrderOfSettings)
{
    const LabelExtent line = LabelSize("7");
    TLabel label(nullptr);
    // A new label starts at 65 by 17 with AutoSize on.
    EXPECT_EQ(label.BoundsRect(), Bounds(0, 0, 65, 17));
    EXPECT_TRUE(label.AutoSize());
    label.SetWordWrap(true);
    EXPECT_EQ(label.Height(), line.Height);
    EXPECT_LT(label.Width(), LabelSize("A").Width) << "an empty caption shrinks to a blank";
    label.SetAlignment(taCenter);
    label.SetLeft(23);
    label.SetCaption("A 2");
    EXPECT_EQ(label.Left(), 23);
    // Word wrap with a caption of "A 2" makes the label as tall as two lines, narrower than the
    // whole caption and at least as wide as "2", with one pixel of slack. Its left edge stays at
    // 23 under centring.
    EXPECT_EQ(label.Height(), LabelSize("A\n2").Height) << "each word on a line of its own";
    EXPECT_LT(label.Width(), LabelSize("A 2").Width);
    EXPECT_GE(label.Width(), LabelSize("2").Width - 1);
}

TEST(Label, KeepsItsAnchoringEdgeAndWaitsForLoading)
{
    TLabel right(nullptr);
    right.SetAlignment(taRightJustify);
    // Bounds run from 100 to 165; auto-sizing to "7" must keep the right edge at 165 and move the
    // left edge.
    right.SetBounds(100, 0, 65, 17);
    right.SetCaption("7");
    EXPECT_EQ(right.Left() + right.Width(), 165) << "right-justified keeps its right edge";

    TLabel fixed(nullptr);
    fixed.SetAutoSize(false);
    fixed.SetCaption("Warning! Warning! Warning!");
    EXPECT_EQ(fixed.BoundsRect(), Bounds(0, 0, 65, 17));

    TLabel loading(nullptr);
    // While loading, setting the caption leaves the 65 by 17 bounds unchanged; Loaded then sizes
    // the label to the caption.
    loading.BeginLoading();
    loading.SetCaption("Warning!");
    EXPECT_EQ(loading.BoundsRect(), Bounds(0, 0, 65, 17));
    loading.Loaded();
    EXPECT_EQ(loading.Width(), LabelSize("Warning!").Width);
}

TEST_F(LabelTest, TakesItsParentsFont)
{
    auto* panel = new TCustomPanel(form.form.get());
    TFont big;
    big.Height = -30;
    panel->SetFont(big);
    auto* label = Add<TLabel>();
    label->SetCaption("7");
    const int small = label->Height();
    // Reparenting from the form to the panel with its -30 font height makes the label grow to
    // LabelSize measured with the panel.
    label->SetParent(panel);
    EXPECT_GT(label->Height(), small);
    EXPECT_EQ(label->Height(), LabelSize("7", panel).Height);
}

TEST_F(LabelTest, PaintsAlignedTextOnItsColour)
{
    form->SetColor(clRed);
    auto* label = Add<TLabel>();
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 100, 20);
    label->SetColor(clWhite);
    label->SetCaption("ii");
    struct Case {
        TAlignment alignment;
        int inkCentre;
    };
    // The label spans x 10 to 110, so the expected centres 0, 50 and 100 are measured from its
    // left edge. The short caption "ii" lets the ink centre sit within 6 pixels of either edge.
    for (const Case c : {Case{taLeftJustify, 0}, Case{taCenter, 50}, Case{taRightJustify, 100}}) {
        label->SetAlignment(c.alignment);
        TBitmap bitmap;
        form->PaintTo(bitmap);
        const TRect ink = InkBox(bitmap, label->BoundsRect(), clWhite);
        ASSERT_FALSE(ink.IsEmpty()) << c.alignment;
        EXPECT_NEAR((ink.Left + ink.Right) / 2 - 10, c.inkCentre, 6) << c.alignment;
        // (10, 29) is the bottom-left pixel inside the 10 by 20 box, far from the text, so it
        // shows the label's fill.
        EXPECT_EQ(bitmap.Pixel(10, 29), clWhite) << "the label fills its box";
    }
    label->SetTransparent(true);
    TBitmap bitmap;
    form->PaintTo(bitmap);
    EXPECT_EQ(bitmap.Pixel(10, 29), clRed) << "a transparent label leaves what lies under it";
}

TEST_F(LabelTest, PaintsWrappedLinesCentred)
{
    auto* label = Add<TLabel>();
    label->SetWordWrap(true);
    label->SetAlignment(taCenter);
    label->SetCaption("A 2");
    TBitmap bitmap;
    form->PaintTo(bitmap);
    const TColor face = ColorToRGB(form->Color());
    // The label is split into a top half and a bottom half; each must hold ink, one word per line.
    const int half = label->Height() / 2;
    const TRect r = label->BoundsRect();
    for (const TRect band : {Rect(r.Left, r.Top, r.Right, r.Top + half), Rect(r.Left, r.Top + half, r.Right, r.Bottom)})
        EXPECT_FALSE(InkBox(bitmap, band, face).IsEmpty()) << "a word on each line";
    // A 20-pixel strip just right of the label must show only the form colour.
    EXPECT_TRUE(InkBox(bitmap, Rect(r.Right, r.Top, r.Right + 20, r.Bottom), face).IsEmpty())
        << "nothing beyond the label";
}
