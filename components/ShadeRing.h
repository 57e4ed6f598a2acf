#pragma once

#include "Bitmap.h"

// Shades the ellipse inscribed in the image's pixels 0..maxX by 0..maxY with a ring of the
// colour: full strength at radius 0.875, fading to nothing at the edge and to an even 0.16 tint
// inside radius 0.77; with whiteCore the ring's middle band turns white. The corners keep what
// was there. Single precision throughout, so every machine gets the same pixels; on device
// pixels, so a ring is as fine as the screen.
void ShadeRing(TBitmap& image, int maxX, int maxY, float intensity, TColor color, bool whiteCore);
