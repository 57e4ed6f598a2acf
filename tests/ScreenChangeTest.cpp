// A window moved between screens of different device pixel ratios: two offscreen screens side
// by side, at 1 and at 2, in a program of their own.
#include <gtest/gtest.h>

#include "Application.h"
#include "BoardFixtures.h"
#include "ErrorBoxes.h"
#include "Services.h"

namespace {

constexpr int ScreenWidth = 800, ScreenHeight = 600;

TColor RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The board with its circle, shown.
struct ShownBoard : BoardWithCircle {
    ShownBoard() : BoardWithCircle({40, 40})
    {
        form->Show();
        Settle();
    }
    void MoveTo(int left)
    {
        form->SetBounds(left, 40, form->Width(), form->Height());
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) Application->ProcessMessages();
    }
    // The ring's pixel at (x, y) of its device grid, as the window shows it.
    TColor RingPixel(int x, int y, double scale)
    {
        TBitmap shown;
        form->Snapshot(shown);
        const TPixelGrid grid{scale, {}};
        return shown.Pixel(grid.X(20 + 30) + x, grid.Y(10 + 20) + y);
    }
};

}  // namespace

TEST(ScreenChange, AWindowMovedToAScreenOfAnotherRatioRepaintsAtItAndRebuildsItsRings)
{
    ShownBoard shown;
    ASSERT_EQ(shown.circle->DimImage().PixelWidth(), 98);
    TBitmap atOne;
    shown.form->Snapshot(atOne);
    EXPECT_EQ(atOne.Grid().Scale, 1);

    shown.MoveTo(ScreenWidth + 100);
    TBitmap atTwo;
    shown.form->Snapshot(atTwo);
    EXPECT_EQ(atTwo.Grid().Scale, 2);
    EXPECT_EQ(atTwo.PixelWidth(), 2 * atOne.PixelWidth());
    EXPECT_EQ(shown.circle->DimImage().PixelWidth(), 196) << "the rings are built again for the new screen";
    EXPECT_EQ(shown.circle->DimImage().PixelHeight(), 58);
    EXPECT_EQ(shown.RingPixel(12, 28, 2), RGB(125, 125, 0)) << "the ring's radius on the finer grid";

    shown.MoveTo(100);
    EXPECT_EQ(shown.circle->DimImage().PixelWidth(), 98) << "and again on the way back";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    UseOffscreenDisplay(ScreenWidth, ScreenHeight, {1, 2});
    Application->Initialize();
    FailTestsOnMessageBoxes();
    const int result = RUN_ALL_TESTS();
    Application->Finalize();
    return result;
}
