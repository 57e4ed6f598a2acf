/*
 * Decodes an icon file into one 32-bit picture. ReadIcon walks the directory, hands each entry not
 * stored as PNG to ReadEntry, and keeps the largest picture, breaking ties by the bit depth in its
 * header. ReadEntry reads the bitmap through the shared DIB helpers and applies the 1-bit mask.
 * Every failure gives an empty image, not an exception.
 */
#include "Icon.h"

#include <algorithm>
#include <cstring>

#include "Dib.h"

namespace {

// A directory entry's byte range in the file; only these two fields are read.
struct Entry {
    std::uint32_t offset;
    std::uint32_t size;
};

constexpr int MaxSide = 256;

TIconImage ReadEntry(const TByteReader& in, Entry entry)
{
    TDibInfo info;
    // Only bottom-up bitmaps are read. Their stored height counts the colour rows plus the mask
    // rows, so up to twice MaxSide passes here and is halved below.
    if (!in.Has(entry.offset, entry.size) || !ReadDibInfo(in, entry.offset, MaxSide * 2, info) || info.topDown) return {};
    const int width = info.width, height = info.height / 2;  // the colours, then the mask
    if (height <= 0 || height > MaxSide || width > MaxSide) return {};
    const std::size_t image = info.palette + info.colours * 4;
    const std::size_t maskStride = DibStride(width, 1);
    const std::size_t mask = image + DibStride(width, static_cast<int>(info.bits)) * static_cast<std::size_t>(height);
    const bool hasMask = in.Has(mask, maskStride * static_cast<std::size_t>(height));
    // A picture below 32 bits takes its transparency only from the mask, so it is refused when the
    // mask is cut short.
    if (info.bits < 32 && !hasMask) return {};
    TIconImage icon{width, height, ReadDibRows(in, info, image, height)};
    if (icon.pixels.empty()) return {};
    const bool anyAlpha = info.bits == 32 && std::any_of(icon.pixels.begin(), icon.pixels.end(), [](std::uint32_t p) { return p >> 24 != 0; });
    // The mask makes a pixel clear, unless the picture carries alpha of its own.
    if (hasMask && !anyAlpha)
        for (int y = 0; y < height; ++y) {
            // Mask rows are stored bottom-up, one bit a pixel with the leftmost pixel in the high
            // bit: x = 10 reads byte 1, bit 5. A set bit gives a fully clear pixel, and every
            // other pixel becomes opaque.
            const std::uint8_t* row = in.At(mask + maskStride * static_cast<std::size_t>(height - 1 - y));
            std::uint32_t* out = &icon.pixels[static_cast<std::size_t>(y) * width];
            for (int x = 0; x < width; ++x) {
                const bool clear = (row[x / 8] >> (7 - x % 8)) & 1;
                out[x] = clear ? 0 : out[x] | 0xFF000000u;
            }
        }
    return icon;
}

}  // namespace

TIconImage ReadIcon(const std::uint8_t* data, std::size_t size)
{
    const TByteReader in(data, size);
    constexpr std::size_t DirectorySize = 6, EntrySize = 16;
    if (!in.Has(0, DirectorySize) || in.U16(0) != 0 || in.U16(2) != 1) return {};
    const unsigned count = in.U16(4);
    if (!in.Has(DirectorySize, EntrySize * count)) return {};
    TIconImage best;
    unsigned bestBits = 0;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = DirectorySize + EntrySize * i;
        const Entry entry{in.U32(at + 12), in.U32(at + 8)};
        if (in.Has(entry.offset, 8) && std::memcmp(in.At(entry.offset), "\x89PNG", 4) == 0) continue;
        TIconImage image = ReadEntry(in, entry);
        // The bit depth lies 14 bytes into the picture's header. A failed picture scores 0 and has
        // area 0, so it never replaces the best.
        const unsigned bits = image.pixels.empty() ? 0 : in.U16(entry.offset + 14);
        const long long area = static_cast<long long>(image.width) * image.height;
        const long long bestArea = static_cast<long long>(best.width) * best.height;
        if (area > bestArea || (area == bestArea && area > 0 && bits > bestBits)) {
            best = std::move(image);
            bestBits = bits;
        }
    }
    return best;
}
