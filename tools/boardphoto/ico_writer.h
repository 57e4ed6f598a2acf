#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bp {

constexpr int kIconSize = 32;
constexpr uint8_t kTransparent = 0xFF;

// 32x32 image in indices of the standard 16-colour palette, top row first;
// kTransparent marks pixels left to the desktop.
using IconPixels = std::array<uint8_t, kIconSize * kIconSize>;

// Single-image .ico: 4 bits per pixel, palette, XOR bitmap and AND mask.
std::vector<uint8_t> encodeIco(const IconPixels& pixels);
bool writeIco(const std::string& path, const IconPixels& pixels, std::string& error);

} // namespace bp
