#include "Bitmap.h"

#include <algorithm>

TBitmap::TBitmap() { AttachCanvas(); }

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::TBitmap(const TBitmap& other)
    : TGraphic(other), width_(other.width_), height_(other.height_), pixels_(other.pixels_)
{
    AttachCanvas();
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this == &other) return *this;
    TGraphic::operator=(other);
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    AttachCanvas();
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : TGraphic(other), width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_))
{
    other.width_ = other.height_ = 0;
    other.AttachCanvas();
    AttachCanvas();
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept
{
    if (this == &other) return *this;
    TGraphic::operator=(other);
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    other.width_ = other.height_ = 0;
    other.AttachCanvas();
    AttachCanvas();
    return *this;
}

void TBitmap::SetSize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), PixelFromRGB(clWhite));
    AttachCanvas();
}

void TBitmap::AttachCanvas() { canvas_.Attach(this, {0, 0}, {0, 0, width_, height_}); }

std::uint8_t* TBitmap::ScanLine(int y)
{
    return reinterpret_cast<std::uint8_t*>(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_));
}

const std::uint8_t* TBitmap::ScanLine(int y) const
{
    return reinterpret_cast<const std::uint8_t*>(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_));
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return RGBFromPixel(pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
        PixelFromRGB(ColorToRGB(color));
}

void TBitmap::Fill(TColor color) { std::fill(pixels_.begin(), pixels_.end(), PixelFromRGB(ColorToRGB(color))); }

void TBitmap::Draw(TCanvas& canvas, const TRect& dest) const
{
    if (Empty() || dest.IsEmpty()) return;
    if (dest.Width() == width_ && dest.Height() == height_) {
        canvas.CopyRect(dest, canvas_, {0, 0, width_, height_});
        return;
    }
    const TBitmap scaled = ScaleSmooth(*this, dest.Width(), dest.Height());
    canvas.CopyRect(dest, scaled.canvas_, {0, 0, dest.Width(), dest.Height()});
}
