#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One picture of an icon resource: pixels 0xAARRGGBB, not premultiplied, top row first.
struct TIconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The largest picture of an icon file (the classic .ico layout), with the most colours among
// equals. Pictures stored as PNG are not read here; an icon that holds nothing else, or that
// is damaged, gives an empty image.
TIconImage ReadIcon(const std::uint8_t* data, std::size_t size);
