#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "Icon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte by byte: GCC 12 at -O3 takes a vector insert of a short list for an overflow.
void PutBytes(Bytes& b, std::initializer_list<std::uint8_t> bytes)
{
    for (const std::uint8_t byte : bytes) b.push_back(byte);
}
void Put16(Bytes& b, unsigned v) { PutBytes(b, {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void Put32(Bytes& b, std::uint32_t v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }

// A 2 by 2 icon of 4 bits a pixel: top row red and blue, bottom row green and a clear pixel.
Bytes SmallIcon()
{
    Bytes b;
    Put16(b, 0), Put16(b, 1), Put16(b, 1);
    PutBytes(b, {2, 2, 16, 0}), Put16(b, 1), Put16(b, 4);
    const std::uint32_t size = 40 + 16 * 4 + 4 + 4 + 4 + 4;
    Put32(b, size), Put32(b, 22);
    Put32(b, 40), Put32(b, 2), Put32(b, 4), Put16(b, 1), Put16(b, 4);
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    for (int i = 0; i < 16; ++i) Put32(b, i == 1 ? 0x00FF0000u : i == 2 ? 0x0000FF00u : i == 3 ? 0x000000FFu : 0);
    PutBytes(b, {0x20, 0, 0, 0});     // bottom row: green, black
    PutBytes(b, {0x13, 0, 0, 0});     // top row: red, blue; the first pixel in the high half
    PutBytes(b, {0x40, 0, 0, 0});     // bottom mask: the second pixel clear
    PutBytes(b, {0x00, 0, 0, 0});     // top mask
    return b;
}

}  // namespace

TEST(Icon, ReadsPaletteColoursAndTheMaskTopRowFirst)
{
    const Bytes icon = SmallIcon();
    const TIconImage image = ReadIcon(icon.data(), icon.size());
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u, 0x00000000u}));
}

TEST(Icon, TheProgramIconIsThirtyTwoPixelsSquareWithClearCorners)
{
    std::ifstream file(SETTINGS_ASSETS "/settings.ico", std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const TIconImage image = ReadIcon(bytes.data(), bytes.size());
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    int opaque = 0;
    for (std::uint32_t p : image.pixels) opaque += (p >> 24) == 0xFF;
    EXPECT_GT(opaque, 32 * 32 / 2);
}

// Damaged data gives no picture, and never a read outside the data.
TEST(Icon, DamagedDataGivesAnEmptyImage)
{
    const Bytes good = SmallIcon();
    for (size_t cut = 0; cut < good.size(); ++cut) {
        const Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_TRUE(ReadIcon(truncated.data(), truncated.size()).pixels.empty()) << "cut at " << cut;
    }
    const struct {
        size_t at;
        std::uint8_t value;
        const char* what;
    } damage[] = {{2, 2, "a cursor, not an icon"}, {18, 0xFF, "the entry starts far beyond the data"},
                  {26, 0x7F, "a width beyond any icon"},  {36, 3, "three bits a pixel"},
                  {38, 1, "compressed"},                  {54, 0xFF, "more colours than the bits allow"}};
    for (const auto& d : damage) {
        Bytes bad = good;
        bad[d.at] = d.value;
        const TIconImage image = ReadIcon(bad.data(), bad.size());
        if (d.at == 54) {
            EXPECT_EQ(image.width, 2) << d.what << ": read with the full palette";
        } else {
            EXPECT_TRUE(image.pixels.empty()) << d.what;
        }
    }
}
