#include "Bitmap.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "SysUtils.h"

namespace {

// Twice an 8K screen, and the largest picture we decode: a bigger bitmap comes only from
// damaged input, and refusing it beats a failed allocation of gigabytes mid-paint. A side
// may be longer, up to the classic 16-bit coordinates, as long as the area keeps within.
constexpr int MaxBitmapSide = 32767;
constexpr std::int64_t MaxBitmapPixels = std::int64_t{8192} * 8192;

void CheckBitmapSize(int width, int height)
{
    if (width > MaxBitmapSide || height > MaxBitmapSide || std::int64_t{width} * height > MaxBitmapPixels)
        throw EOutOfResources("A bitmap of " + std::to_string(width) + " by " + std::to_string(height) +
                              " pixels is too large: at most 8192 by 8192 pixels, and 32767 on a side");
}

}  // namespace

TBitmap::TBitmap() { AttachCanvas(); }

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::TBitmap(const TBitmap& other) : TGraphic(other)
{
    CopyPixels(other);
    AttachCanvas();
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this == &other) return *this;
    TGraphic::operator=(other);
    CopyPixels(other);
    AttachCanvas();
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : TGraphic(other), width_(other.width_), height_(other.height_), stride_(other.stride_),
      pixels_(std::move(other.pixels_)), bits_(other.bits_)
{
    other.width_ = other.height_ = other.stride_ = 0;
    other.bits_ = nullptr;
    other.AttachCanvas();
    AttachCanvas();
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept
{
    if (this == &other) return *this;
    TGraphic::operator=(other);
    width_ = other.width_;
    height_ = other.height_;
    stride_ = other.stride_;
    pixels_ = std::move(other.pixels_);
    bits_ = other.bits_;
    other.width_ = other.height_ = other.stride_ = 0;
    other.bits_ = nullptr;
    other.AttachCanvas();
    AttachCanvas();
    return *this;
}

TBitmap TBitmap::Over(std::uint32_t* pixels, int width, int height, int stride)
{
    TBitmap bitmap;
    bitmap.width_ = std::max(width, 0);
    bitmap.height_ = std::max(height, 0);
    bitmap.stride_ = stride;
    bitmap.bits_ = pixels;
    bitmap.AttachCanvas();
    return bitmap;
}

void TBitmap::CopyPixels(const TBitmap& other)
{
    width_ = other.width_;
    height_ = other.height_;
    stride_ = width_;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    bits_ = pixels_.data();
    for (int y = 0; y < height_; ++y)
        std::copy_n(other.ScanLine(y), static_cast<size_t>(width_) * 4, ScanLine(y));
}

TBitmap::TBitmap(int width, int height, std::vector<std::uint32_t>&& pixels)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    CheckBitmapSize(width, height);
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw EOutOfResources("A bitmap of " + std::to_string(width) + " by " + std::to_string(height) +
                              " pixels was given " + std::to_string(pixels.size()) + " pixels");
    width_ = width;
    height_ = height;
    stride_ = width;
    pixels_ = std::move(pixels);
    bits_ = pixels_.data();
    AttachCanvas();
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    CheckBitmapSize(width, height);
    width_ = width;
    height_ = height;
    stride_ = width;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), PixelFromRGB(clWhite));
    bits_ = pixels_.data();
    AttachCanvas();
}

void TBitmap::AttachCanvas() { canvas_.Attach(this, {0, 0}, {0, 0, width_, height_}); }

std::uint8_t* TBitmap::ScanLine(int y)
{
    return reinterpret_cast<std::uint8_t*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_);
}

const std::uint8_t* TBitmap::ScanLine(int y) const
{
    return reinterpret_cast<const std::uint8_t*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_);
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return RGBFromPixel(bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x]);
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = PixelFromRGB(ColorToRGB(color));
}

void TBitmap::Fill(TColor color)
{
    const std::uint32_t pixel = PixelFromRGB(ColorToRGB(color));
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(ScanLine(y));
        std::fill(row, row + width_, pixel);
    }
}

void TBitmap::Draw(TCanvas& canvas, const TRect& dest) const
{
    if (Empty() || dest.IsEmpty()) return;
    if (dest.Width() == width_ && dest.Height() == height_) {
        canvas.CopyRect(dest, canvas_, {0, 0, width_, height_});
        return;
    }
    TBitmap* surface = canvas.Surface();
    const TRect visible = dest.Intersect(canvas.ClipRect());
    if (!surface || visible.IsEmpty()) return;
    // Only what the canvas lets through is scaled, straight into its pixels; a bitmap drawn
    // onto itself is read from a copy.
    std::unique_ptr<TBitmap> copy;
    if (surface == this) copy = std::make_unique<TBitmap>(*this);
    const TPoint at{visible.Left + canvas.Origin().X, visible.Top + canvas.Origin().Y};
    ScaleSmooth(copy ? *copy : *this, dest.Width(), dest.Height(), visible.Offset(-dest.Left, -dest.Top), *surface, at);
}
