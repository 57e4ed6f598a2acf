#pragma once

#include "png_writer.h"

#include <string>

namespace bp {

// The program's icon for the desktop's icon theme, drawn for one pixel size: the card with
// its bracket, chips and a jumper ringed in yellow. Edges land on whole pixels and the detail
// follows the size, so that small sizes stay crisp and large ones are not bare.
RgbaImage drawDesktopIcon(int size);
// The same drawing as a scalable SVG document, with the detail of the largest size.
std::string drawScalableDesktopIcon();

} // namespace bp
