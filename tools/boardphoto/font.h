// 5x7 block font for silkscreen and chip markings.
#pragma once

#include "raster.h"

#include <string_view>

namespace bp {

// Advance per character is 6 cells; glyphs are 7 cells high.
float textWidth(std::string_view text, float scale);

// (x, y) is the top-left corner. Vertical text runs bottom to top, rotated
// a quarter turn counter-clockwise, with (x, y) its bottom-left corner.
void drawText(Raster& r, float x, float y, std::string_view text, float scale, Color c, float alpha = 1.0f,
              bool vertical = false);

} // namespace bp
