#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bp {

// Straight (not premultiplied) RGBA, 8 bits a channel, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// PNG with stored (uncompressed) deflate blocks: no compression library needed, and packages
// compress their contents anyway.
std::vector<uint8_t> encodePng(const RgbaImage& image);
bool writePng(const std::string& path, const RgbaImage& image, std::string& error);

} // namespace bp
