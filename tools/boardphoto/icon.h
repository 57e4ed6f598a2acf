#pragma once

#include "ico_writer.h"

namespace bp {

// Program icon: a small green card with its gold edge and a jumper ringed in yellow.
IconPixels drawIcon();

} // namespace bp
