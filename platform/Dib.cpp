/*
 * Reads uncompressed device-independent bitmaps in two steps. ReadDibInfo checks an info header of
 * 40 bytes or more and fills a TDibInfo. ReadDibRows then uses that info, with the offset of the
 * pixel rows, to unpack the pixels into 0xAARRGGBB values, top row first. DibStride gives the
 * padded byte length of a row, and both the bounds check and the row addressing depend on it.
 * ReadDibRows takes the width, depth and palette fields as given, so ReadDibInfo must succeed
 * first.
 */
#include "Dib.h"

#include <cstdlib>

namespace {

constexpr std::size_t InfoHeaderSize = 40;

}  // namespace

bool ReadDibInfo(const TByteReader& in, std::size_t header, int maxSide, TDibInfo& info)
{
    // Headers larger than 40 bytes are accepted and their extra fields skipped, because the
    // palette starts at the header offset plus this size field.
    if (!in.Has(header, InfoHeaderSize) || in.U32(header) < InfoHeaderSize) return false;
    const auto width = static_cast<std::int32_t>(in.U32(header + 4));
    const auto height = static_cast<std::int32_t>(in.U32(header + 8));
    const unsigned bits = in.U16(header + 14);
    if (in.U32(header + 16) != 0) return false;  // compressed
    // A negative height marks top-down storage, so the height is bounded on both sides by maxSide.
    if (width <= 0 || width > maxSide || height == 0 || height < -maxSide || height > maxSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    info.width = width;
    info.height = std::abs(height);
    info.topDown = height < 0;
    info.bits = bits;
    info.colours = bits <= 8 ? in.U32(header + 32) : 0;
    // A colour count of 0, or one above what the depth can index, falls back to the full palette:
    // 4 bits with a count of 0 or 20 gives 16 entries.
    if (bits <= 8 && (info.colours == 0 || info.colours > (1u << bits))) info.colours = 1u << bits;
    info.palette = header + in.U32(header);
    return true;
}

// Rounds the row's bits up to whole 32-bit words: width 10 at 24 bits is 240 bits, (240 + 31) / 32
// = 8 words, so 32 bytes.
std::size_t DibStride(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

std::vector<std::uint32_t> ReadDibRows(const TByteReader& in, const TDibInfo& info, std::size_t rows, int height)
{
    const int width = info.width;
    const unsigned bits = info.bits;
    const std::size_t stride = DibStride(width, static_cast<int>(bits));
    // Checks the whole pixel block and the whole palette before reading, so the loops below read
    // without further bounds checks.
    if (!in.Has(rows, stride * static_cast<std::size_t>(height)) || !in.Has(info.palette, info.colours * 4u)) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Bottom-up pictures store the last row first, so output row y comes from stored row
        // height - 1 - y.
        const std::size_t stored = info.topDown ? static_cast<std::size_t>(y) : static_cast<std::size_t>(height - 1 - y);
        const std::uint8_t* row = in.At(rows + stride * stored);
        std::uint32_t* out = &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                // Packed pixels fill each byte from the most significant bits: at 4 bits, x = 0
                // shifts by 4 (high nibble) and x = 1 shifts by 0 (low nibble).
                const unsigned shift = 8 - bits - (x * bits) % 8;
                const unsigned index = (row[x * bits / 8] >> shift) & ((1u << bits) - 1);
                // Palette entries are blue, green, red and one spare byte; an index beyond the
                // palette uses entry 0.
                const std::uint8_t* bgr = in.At(info.palette + 4 * (index < info.colours ? index : 0));
                out[x] = 0xFF000000u | bgr[2] << 16 | bgr[1] << 8 | bgr[0];
            } else {
                const std::uint8_t* bgr = row + static_cast<std::size_t>(x) * (bits / 8);
                // 24-bit pixels have no alpha byte and come out opaque.
                const std::uint32_t alpha = bits == 32 ? bgr[3] : 0xFF;
                out[x] = alpha << 24 | bgr[2] << 16 | bgr[1] << 8 | bgr[0];
            }
        }
    }
    return pixels;
}
