#include "Icon.h"

#include <cstring>

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }
    unsigned U16(std::size_t at) const { return data_[at] | data_[at + 1] << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
    const std::uint8_t* At(std::size_t offset) const { return data_ + offset; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

struct Entry {
    std::uint32_t offset;
    std::uint32_t size;
};

constexpr std::size_t InfoHeaderSize = 40;
constexpr int MaxSide = 256;

// Rows are stored bottom-up, each padded to four bytes.
std::size_t Stride(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

TIconImage ReadEntry(const Reader& in, Entry entry)
{
    if (!in.Has(entry.offset, entry.size) || entry.size < InfoHeaderSize) return {};
    const std::size_t base = entry.offset;
    if (in.U32(base) < InfoHeaderSize) return {};
    const auto width = static_cast<std::int32_t>(in.U32(base + 4));
    const auto height = static_cast<std::int32_t>(in.U32(base + 8)) / 2;  // the colours, then the mask
    const unsigned bits = in.U16(base + 14);
    if (in.U32(base + 16) != 0) return {};  // compressed
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};
    std::uint32_t colours = bits <= 8 ? in.U32(base + 32) : 0;
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
    const std::size_t palette = base + in.U32(base);
    const std::size_t image = palette + colours * 4;
    const std::size_t stride = Stride(width, static_cast<int>(bits)), maskStride = Stride(width, 1);
    const std::size_t mask = image + stride * static_cast<std::size_t>(height);
    const bool hasMask = in.Has(mask, maskStride * static_cast<std::size_t>(height));
    if (!in.Has(image, stride * static_cast<std::size_t>(height)) || (bits < 32 && !hasMask)) return {};

    TIconImage icon{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = in.At(image + stride * static_cast<std::size_t>(height - 1 - y));
        std::uint32_t* out = &icon.pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb;
            if (bits <= 8) {
                const unsigned shift = 8 - bits - (x * bits) % 8;
                const unsigned index = (row[x * bits / 8] >> shift) & ((1u << bits) - 1);
                const std::uint8_t* bgr = in.At(palette + 4 * (index < colours ? index : 0));
                argb = 0xFF000000u | bgr[2] << 16 | bgr[1] << 8 | bgr[0];
            } else {
                const std::uint8_t* bgr = row + static_cast<std::size_t>(x) * (bits / 8);
                const std::uint32_t alpha = bits == 32 ? bgr[3] : 0xFF;
                anyAlpha = anyAlpha || (bits == 32 && alpha != 0);
                argb = alpha << 24 | bgr[2] << 16 | bgr[1] << 8 | bgr[0];
            }
            out[x] = argb;
        }
    }
    // The mask makes a pixel clear, unless the picture carries alpha of its own.
    if (hasMask && !anyAlpha)
        for (int y = 0; y < height; ++y) {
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
    const Reader in(data, size);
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
