/*
 * Writes PNG without a compression library: the signature, an IHDR header, one IDAT holding the
 * rows inside a zlib stream of stored deflate blocks, and an empty IEND. Every chunk is length,
 * type, data and a CRC over type and data; writePng passes the finished bytes to writeFile.
 */
#include "png_writer.h"

#include "file_writer.h"

#include <algorithm>
#include <array>

namespace bp {
namespace {

const std::array<uint32_t, 256>& crcTable()
{
    // Built once, on first use, as a function-local static; each entry is the CRC remainder of one
    // byte value.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32(const uint8_t* data, size_t size)
{
    // Starting from all ones and inverting at the end are both part of the CRC that PNG checks.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = crcTable()[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const std::vector<uint8_t>& data)
{
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Reducing after every byte keeps both sums far below 32-bit overflow.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// PNG stores integers big-endian, unlike the ICO writer's little-endian helpers.
void putBig32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data)
{
    putBig32(out, uint32_t(data.size()));
    // The CRC starts after the length field, so it covers only type and data.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks, each at most 65535 bytes.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> out{0x78, 0x01};
    size_t offset = 0;
    // A do-while, so even empty input yields one final, empty block.
    do {
        // Example: 200000 bytes become blocks of 65535, 65535, 65535 and 3395, with only the last
        // flagged final.
        const size_t length = std::min<size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(uint8_t(length & 0xFF));
        out.push_back(uint8_t(length >> 8));
        // Each length is followed by its ones' complement, both low byte first.
        out.push_back(uint8_t(~length & 0xFF));
        out.push_back(uint8_t((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(offset), raw.begin() + std::ptrdiff_t(offset + length));
        offset += length;
    } while (offset < raw.size());
    putBig32(out, adler32(raw));
    return out;
}

} // namespace

std::vector<uint8_t> encodePng(const RgbaImage& image)
{
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBig32(header, uint32_t(image.width));
    putBig32(header, uint32_t(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no filter choice, no interlace
    putChunk(out, "IHDR", header);

    const size_t stride = size_t(image.width) * 4;
    std::vector<uint8_t> rows;
    rows.reserve((stride + 1) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Each row starts with its filter byte, so a 32-pixel row takes 1 + 128 bytes.
        rows.push_back(0); // filter: none
        const auto row = image.pixels.begin() + std::ptrdiff_t(stride * size_t(y));
        rows.insert(rows.end(), row, row + std::ptrdiff_t(stride));
    }
    putChunk(out, "IDAT", storedZlib(rows));
    putChunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string& error)
{
    const std::vector<uint8_t> bytes = encodePng(image);
    return writeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

} // namespace bp
