#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "../Bitmap.h"

// The bitmap's own memory seen as a Qt image: drawing on it draws on the bitmap.
QImage ImageView(TBitmap& bitmap);
// The same, read only: Qt copies it only if something tries to change it.
QImage ImageView(const TBitmap& bitmap);
// A copy of the image's pixels, its logical size and grid from its device pixel ratio.
TBitmap BitmapFromImage(const QImage& image);

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
