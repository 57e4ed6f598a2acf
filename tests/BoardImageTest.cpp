/*
 * Tests TBoardImage, the picture control placed on a board: its defaults, where it draws its
 * picture, how it sizes, and when it counts as opaque. The tests also cover when it repaints, how
 * it centres itself on its form at the first paint, and how it answers palette queries. ProbeImage
 * counts the repaints the image asks for. SizedGraphic is a picture with a size and palette but no
 * drawing. The fixture parents a ProbeImage on a fresh form, and SetPicture hands it a picture
 * wrapped in a TPicture.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "SetupCtrls.h"

namespace {

// Counts the repaints a board image asks for.
class ProbeImage : public TBoardImage {
public:
    using TBoardImage::TBoardImage;
    // Each repaint request is counted before the base class handles it, so painting still happens.
    void Invalidate() override
    {
        ++invalidations;
        TBoardImage::Invalidate();
    }
    // Tests reset this before the step they measure.
    int invalidations = 0;
};

// A picture of a given size that can carry a palette.
class SizedGraphic : public TGraphic {
public:
    // The palette defaults to 0, the same value an image without a picture reports.
    SizedGraphic(int w, int h, std::uintptr_t palette = 0) : w_(w), h_(h), palette_(palette) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    // Draws nothing: these tests care only about size and palette.
    void Draw(TCanvas&, const TRect&) const override {}
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<SizedGraphic>(*this); }
    std::uintptr_t Palette() const override { return palette_; }

private:
    int w_, h_;
    std::uintptr_t palette_;
};

// The form owns the image and deletes it, so the test never frees it.
struct BoardImageTest : testing::Test {
    OwnedForm<> form;
    ProbeImage* image = new ProbeImage(form.form.get());

    BoardImageTest() { image->SetParent(form.form.get()); }

    // An image that keeps its place and size whatever it shows.
    void Fixed(int width, int height)
    {
        // Without turning off auto-size and centring, a new picture or the first paint would move
        // or resize the box.
        image->SetAutoSize(false);
        image->SetCenterOnForm(false);
        image->SetBounds(0, 0, width, height);
    }

    // A null graphic leaves the image with an empty picture.
    void SetPicture(std::unique_ptr<TGraphic> graphic)
    {
        TPicture picture;
        picture.SetGraphic(std::move(graphic));
        image->SetPicture(picture);
    }
};

}  // namespace

TEST_F(BoardImageTest, StartsAsTheConstructorSays)
{
    EXPECT_EQ(image->Width(), 105);
    EXPECT_EQ(image->Height(), 105);
    EXPECT_TRUE(image->AutoSize());
    EXPECT_TRUE(image->Scale());
    EXPECT_TRUE(image->CenterOnForm());
    EXPECT_FALSE(image->Stretch() || image->Center() || image->Transparent() || image->HomeSaved());
    EXPECT_DOUBLE_EQ(image->AspectRatio(), 1.0);
    EXPECT_TRUE(image->ControlStyle().Contains(csReplicatable));
}

TEST_F(BoardImageTest, DestinationRectangle)
{
    struct Case {
        bool stretch, center;
        int width, height;
        TRect expected;
    };
    // Picture 600 by 607. Centred in a 105 box, the left is (105 - 600) / 2 = -247 and the top is
    // (105 - 607) / 2 = -251, both truncated toward zero. In a 700 by 710 box they become 50 and
    // 103 / 2 = 51. Stretch always fills the box, and neither flag leaves the picture at the
    // origin at its own size.
    const Case cases[] = {
        {true, false, 400, 400, Rect(0, 0, 400, 400)},
        {false, true, 105, 105, Bounds(-247, -251, 600, 607)},  // halvings truncate toward zero
        {true, true, 400, 400, Rect(0, 0, 400, 400)},           // stretch wins
        {false, false, 105, 105, Rect(0, 0, 600, 607)},
        {false, true, 700, 710, Bounds(50, 51, 600, 607)},
    };
    image->SetAutoSize(false);
    SetPicture(std::make_unique<SizedGraphic>(600, 607));
    for (const Case& c : cases) {
        image->SetStretch(c.stretch);
        image->SetCenter(c.center);
        image->SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(image->DestRect(), c.expected) << c.stretch << c.center << " " << c.width;
    }
}

TEST_F(BoardImageTest, EmptyPictureHasAnEmptyDestinationAndKeepsSizeAndRatio)
{
    // A picture is set first so the ratio and size it gives can be seen to stay after it is
    // removed.
    SetPicture(std::make_unique<SizedGraphic>(200, 100));
    SetPicture(nullptr);
    EXPECT_EQ(image->DestRect(), Rect(0, 0, 0, 0));
    // The ratio is height over width: 100 / 200.
    EXPECT_DOUBLE_EQ(image->AspectRatio(), 0.5);
    EXPECT_EQ(image->Width(), 200);
    EXPECT_FALSE(image->ControlStyle().Contains(csOpaque));
}

TEST_F(BoardImageTest, NewPictureSetsRatioAutoSizeAndOpacity)
{
    SetPicture(std::make_unique<SizedGraphic>(600, 607));
    // Height over width again, and auto-size gives the box the picture's own size.
    EXPECT_DOUBLE_EQ(image->AspectRatio(), 607.0 / 600.0);
    EXPECT_EQ(image->BoundsRect(), Bounds(0, 0, 600, 607));
    EXPECT_TRUE(image->ControlStyle().Contains(csOpaque));

    image->SetAutoSize(false);
    image->SetBounds(0, 0, 700, 700);
    SetPicture(std::make_unique<SizedGraphic>(100, 50));
    // With auto-size off, the smaller picture does not shrink the box.
    EXPECT_EQ(image->Width(), 700);
    EXPECT_FALSE(image->ControlStyle().Contains(csOpaque)) << "a small picture leaves background showing";
    image->SetStretch(true);
    // Stretched, the picture covers the whole box again.
    EXPECT_TRUE(image->ControlStyle().Contains(csOpaque));
    image->SetTransparent(true);
    EXPECT_TRUE(image->Picture().Graphic()->Transparent());
    // A transparent picture lets the background show, so the control is no longer opaque.
    EXPECT_FALSE(image->ControlStyle().Contains(csOpaque));
}

TEST_F(BoardImageTest, ATransparentBitmapPictureShowsTheFormThrough)
{
    Fixed(4, 4);
    image->SetStretch(true);
    auto bitmap = std::make_unique<TBitmap>(4, 4);
    bitmap->Fill(clFuchsia);
    // The bottom-left pixel keeps the fuchsia ground, so fuchsia becomes the transparent colour.
    bitmap->SetPixel(0, 0, clRed);
    SetPicture(std::move(bitmap));
    image->SetTransparent(true);
    TBitmap surface;
    image->PaintTo(surface);
    EXPECT_EQ(surface.Pixel(0, 0), clRed);
    // The colour goes through ColorToRGB, so it is compared as RGB with the painted pixel.
    EXPECT_EQ(surface.Pixel(3, 3), ColorToRGB(image->Color())) << "the panel's background where the picture is clear";
}

TEST_F(BoardImageTest, SettersRepaintOnlyOnAChange)
{
    struct Flag {
        const char* name;
        void (TBoardImage::*set)(bool);
        bool (TBoardImage::*get)() const;
    };
    const Flag flags[] = {{"Center", &TBoardImage::SetCenter, &TBoardImage::Center},
                          {"Stretch", &TBoardImage::SetStretch, &TBoardImage::Stretch},
                          {"Scale", &TBoardImage::SetScale, &TBoardImage::Scale},
                          {"Transparent", &TBoardImage::SetTransparent, &TBoardImage::Transparent}};
    // The setters are called through a TBoardImage pointer, so the base class setters are the ones
    // tested.
    TBoardImage* target = image;
    for (const Flag& flag : flags) {
        const bool current = (target->*flag.get)();
        image->invalidations = 0;
        (target->*flag.set)(current);
        EXPECT_EQ(image->invalidations, 0) << flag.name;
        (target->*flag.set)(!current);
        EXPECT_GT(image->invalidations, 0) << flag.name;
        EXPECT_EQ((target->*flag.get)(), !current) << flag.name;
    }
}

TEST_F(BoardImageTest, CanAutoSizeFollowsAlignment)
{
    struct Case {
        TAlign align;
        int width, height;
    };
    // Starting from 1 by 2: no alignment gives the picture's size, top and bottom keep the width,
    // left and right keep the height, and client keeps both.
    const Case cases[] = {{alNone, 600, 607}, {alTop, 1, 607}, {alBottom, 1, 607},
                          {alLeft, 600, 2},   {alRight, 600, 2}, {alClient, 1, 2}};
    SetPicture(std::make_unique<SizedGraphic>(600, 607));
    for (const Case& c : cases) {
        image->SetAlign(c.align);
        int w = 1, h = 2;
        EXPECT_TRUE(image->CanAutoSize(w, h));
        EXPECT_EQ(w, c.width) << int(c.align);
        EXPECT_EQ(h, c.height) << int(c.align);
    }
}

TEST_F(BoardImageTest, CanAutoSizeInDesignModeLeavesAnEmptyPictureAlone)
{
    image->SetDesigning(true);
    int w = 7, h = 9;
    // In design mode an empty picture leaves the size asked for. Outside it, the answer is 0 by 0.
    EXPECT_TRUE(image->CanAutoSize(w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
    image->SetDesigning(false);
    EXPECT_TRUE(image->CanAutoSize(w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(BoardImageTest, FirstPaintRecordsHomeThenCentresOnTheParentsOuterSize)
{
    image->SetAutoSize(false);
    form->SetBounds(0, 0, 300, 500);
    image->SetBounds(158, 18, 400, 400);
    TBitmap surface;
    form->PaintTo(surface);
    EXPECT_TRUE(image->HomeSaved());
    EXPECT_EQ(image->HomeLeft(), 158);
    EXPECT_EQ(image->HomeTop(), 18);
    // Second paint: (811 - 400) / 2 = 205 and (611 - 400) / 2 = 105.
    EXPECT_EQ(image->Left(), -50);  // (300 - 400) / 2
    EXPECT_EQ(image->Top(), 50);

    form->SetBounds(0, 0, 811, 611);
    form->PaintTo(surface);
    EXPECT_EQ(image->Left(), 205);
    EXPECT_EQ(image->Top(), 105);
    EXPECT_EQ(image->HomeLeft(), 158) << "home is frozen after the first paint";
    EXPECT_EQ(image->HomeTop(), 18);
}

TEST_F(BoardImageTest, CentringCanBeSwitchedOff)
{
    // With centring off, painting leaves the bounds exactly as set.
    image->SetCenterOnForm(false);
    image->SetBounds(3, 4, 105, 105);
    TBitmap surface;
    form->PaintTo(surface);
    EXPECT_EQ(image->BoundsRect(), Bounds(3, 4, 105, 105));
}

TEST_F(BoardImageTest, DesignModeScalesHeightWithinConstraintsAndNeverCentres)
{
    image->SetAutoSize(false);
    image->SetDesigning(true);
    image->SetBounds(10, 20, 400, 400);
    image->SetConstraints({0, 0, 400, 400});
    SetPicture(std::make_unique<SizedGraphic>(600, 607));
    TBitmap surface;
    form->PaintTo(surface);
    // Width 400 times 607 / 600 is 404.67, which rounds to 405 before the maximum of 400 holds it.
    EXPECT_EQ(image->Height(), 400) << "405 asked, held by the maximum";
    // In design mode the image is never centred, so its left stays at 10.
    EXPECT_EQ(image->Left(), 10);
    image->SetConstraints({});
    form->PaintTo(surface);
    EXPECT_EQ(image->Height(), 405);
}

TEST_F(BoardImageTest, StretchedPictureFillsTheBoxAndCentredOneShowsItsMiddle)
{
    Fixed(40, 40);
    image->SetStretch(true);
    // A 100 by 60 picture in quarters: red top-left, blue top-right, lime bottom-left, yellow
    // bottom-right, split at (50, 30).
    SetPicture(QuarteredPicture(100, 60));
    TBitmap surface;
    image->PaintTo(surface);
    EXPECT_EQ(surface.Pixel(5, 5), clRed);
    EXPECT_EQ(surface.Pixel(34, 5), clBlue);
    EXPECT_EQ(surface.Pixel(5, 34), clLime);
    EXPECT_EQ(surface.Pixel(34, 34), clYellow);

    image->SetStretch(false);
    image->SetCenter(true);
    // Centred, the offsets are (40 - 100) / 2 = -30 and (40 - 60) / 2 = -10. Box point (25, 35) is
    // picture point (55, 45), past both splits, so it is yellow.
    image->PaintTo(surface);
    // The picture's middle: x 30..70 and y 10..50 of the picture.
    EXPECT_EQ(surface.Pixel(5, 5), clRed);
    EXPECT_EQ(surface.Pixel(25, 35), clYellow);
}

TEST_F(BoardImageTest, PictureSmallerThanTheBoxLeavesThePanelBackground)
{
    Fixed(30, 30);
    SetPicture(QuarteredPicture(10, 10));
    TBitmap surface;
    image->PaintTo(surface);
    // A 10 by 10 picture is drawn unscaled at the top-left of the 30 by 30 box.
    EXPECT_EQ(surface.Pixel(0, 0), clRed);
    EXPECT_EQ(surface.Pixel(20, 20), ColorToRGB(clBtnFace));
}

TEST_F(BoardImageTest, PaletteQueriesAnswerTheGraphicsPalette)
{
    // With no picture, the palette is 0.
    EXPECT_EQ(image->GetPalette(), 0u);
    SetPicture(std::make_unique<SizedGraphic>(10, 10, 77));
    EXPECT_EQ(image->GetPalette(), 77u);
}

TEST_F(BoardImageTest, PaletteChangeWithoutAPaletteOnlyClearsTheFlag)
{
    auto graphic = std::make_unique<SizedGraphic>(10, 10);
    graphic->SetPaletteModified(true);
    SetPicture(std::move(graphic));
    // The graphic has no palette, so the image only clears its modified flag.
    EXPECT_FALSE(image->Picture().Graphic()->PaletteModified());
}

TEST_F(BoardImageTest, PaletteChangeOnAnInactiveFormWaitsForTheFormToBeActive)
{
    auto graphic = std::make_unique<SizedGraphic>(10, 10, 5);
    graphic->SetPaletteModified(true);
    SetPicture(std::move(graphic));
    // The graphic has palette 5 but the form is not active, so the flag stays set.
    EXPECT_TRUE(image->Picture().Graphic()->PaletteModified());
}
