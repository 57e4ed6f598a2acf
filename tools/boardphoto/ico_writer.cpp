/*
 * Builds a single-image 32x32 icon in memory: a 6-byte directory header, one 16-byte entry, then a
 * BITMAPINFOHEADER, the 16-entry palette, the 4-bit colour bitmap and the 1-bit transparency mask,
 * all little-endian through put16 and put32. writeIco encodes the pixels and hands the bytes to
 * writeFile.
 */
#include "ico_writer.h"

#include "file_writer.h"

namespace bp {
namespace {

// The 16-colour VGA/Windows palette in its usual order, as R, G, B.
constexpr uint8_t kPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// Low byte first; any bits above the low 16 are dropped.
void put16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<uint8_t> encodeIco(const IconPixels& pixels)
{
    constexpr uint32_t kHeaderSize = 40, kPaletteSize = 16 * 4;
    constexpr uint32_t kXorStride = kIconSize / 2;                     // 16 bytes, already a multiple of 4
    constexpr uint32_t kAndStride = ((kIconSize + 31) / 32) * 4;       // 1 bpp rows padded to 32 bits
    constexpr uint32_t kXorSize = kXorStride * kIconSize, kAndSize = kAndStride * kIconSize;
    // 40 + 64 + 512 + 128 = 744 bytes, the colour bitmap being 16 bytes by 32 rows and the mask 4
    // bytes by 32 rows.
    constexpr uint32_t kImageSize = kHeaderSize + kPaletteSize + kXorSize + kAndSize;
    // The image follows the 6-byte directory header and its only 16-byte entry, so the whole file
    // is 22 + 744 bytes.
    constexpr uint32_t kImageOffset = 6 + 16;

    std::vector<uint8_t> out;
    out.reserve(kImageOffset + kImageSize);
    // ICONDIR
    put16(out, 0);
    put16(out, 1); // icon, not cursor
    put16(out, 1);
    // ICONDIRENTRY
    out.push_back(kIconSize);
    out.push_back(kIconSize);
    out.push_back(16); // colours
    out.push_back(0);
    put16(out, 1); // planes
    put16(out, 4); // bits per pixel
    put32(out, kImageSize);
    put32(out, kImageOffset);
    // BITMAPINFOHEADER; the height counts XOR and AND bitmaps together.
    put32(out, kHeaderSize);
    put32(out, kIconSize);
    put32(out, kIconSize * 2);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0); // BI_RGB
    // Counts only the two bitmaps, 640 bytes, not the header or the palette.
    put32(out, kXorSize + kAndSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (const auto& c : kPalette) {
        // Each palette entry is stored blue, green, red, then a zero byte.
        out.push_back(c[2]);
        out.push_back(c[1]);
        out.push_back(c[0]);
        out.push_back(0);
    }
    // Both bitmaps are stored bottom-up.
    for (int y = kIconSize - 1; y >= 0; --y)
        for (int x = 0; x < kIconSize; x += 2) {
            auto index = [&](int px) {
                const uint8_t v = pixels[size_t(y * kIconSize + px)];
                // Transparent pixels take index 0 in the colour bitmap, since the mask hides them;
                // other values keep only their low four bits.
                return v == kTransparent ? uint8_t(0) : uint8_t(v & 0x0F);
            };
            // The left pixel of each pair goes in the high nibble.
            out.push_back(uint8_t(index(x) << 4 | index(x + 1)));
        }
    for (int y = kIconSize - 1; y >= 0; --y)
        for (uint32_t byte = 0; byte < kAndStride; ++byte) {
            uint8_t bits = 0;
            for (int b = 0; b < 8; ++b) {
                const int x = int(byte) * 8 + b;
                // Bit 7 is the leftmost pixel and a set bit lets the desktop show through; the
                // bound check only matters for padding bits when the width is not a multiple of
                // 32.
                if (x < kIconSize && pixels[size_t(y * kIconSize + x)] == kTransparent)
                    bits |= uint8_t(0x80 >> b);
            }
            out.push_back(bits);
        }
    return out;
}

bool writeIco(const std::string& path, const IconPixels& pixels, std::string& error)
{
    const std::vector<uint8_t> data = encodeIco(pixels);
    return writeFile(path, {reinterpret_cast<const char*>(data.data()), data.size()}, error);
}

} // namespace bp
