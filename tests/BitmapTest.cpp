#include <gtest/gtest.h>

#include <climits>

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
