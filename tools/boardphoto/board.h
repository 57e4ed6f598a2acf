#pragma once

#include "raster.h"

namespace bp {

constexpr int kPhotoWidth = 600;
constexpr int kPhotoHeight = 607;

// The component side of the card, lit from the upper left. The jumper blocks
// sit where the program's hot spots expect them.
Raster renderBoard();

} // namespace bp
