#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels of the classic device-independent bitmaps that bitmap files and icons hold.

class TByteReader {
public:
    TByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }
    unsigned U16(std::size_t at) const { return data_[at] | data_[at + 1] << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
    const std::uint8_t* At(std::size_t offset) const { return data_ + offset; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// What the info header says, for uncompressed pictures of 1, 4, 8, 24 or 32 bits a pixel.
struct TDibInfo {
    int width = 0;
    int height = 0;       // as stored: an icon stores twice its own
    bool topDown = false;  // a negative stored height: the top row first
    unsigned bits = 0;
    unsigned colours = 0;     // palette entries, for 8 bits or fewer
    std::size_t palette = 0;  // where the palette starts, right after the header
};

// False for a header this reader does not take: compressed, another depth, or a side of 0 or
// beyond maxSide.
bool ReadDibInfo(const TByteReader& in, std::size_t header, int maxSide, TDibInfo& info);
// Bytes of one row, padded to four.
std::size_t DibStride(int width, int bits);
// height rows starting at rows, as 0xAARRGGBB, top row first; the alpha is the fourth byte of a
// 32-bit pixel, else 0xFF. Empty when the data are cut short.
std::vector<std::uint32_t> ReadDibRows(const TByteReader& in, const TDibInfo& info, std::size_t rows, int height);
