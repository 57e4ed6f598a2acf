/*
 * Keeps a picture as 32-bit device pixels behind a logical size. A TPixelGrid maps the logical
 * width and height to pixelWidth_ by pixelHeight_. bits_ points into the owned pixels_ or, for
 * Over, into the caller's buffer, and stride_ is counted in pixels. Every change of size or buffer
 * reattaches the canvas. Drawing copies at equal device size, scales smoothly otherwise and takes
 * nearest pixels when transparent; sizes over the limits throw EOutOfResources.
 */
#include "Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <memory>
#include <string>

#include "SysUtils.h"

namespace {

// Twice an 8K screen, and the largest picture we decode: a bigger bitmap comes only from
// damaged input, and refusing it beats a failed allocation of gigabytes mid-paint. A side
// may be longer, up to the classic 16-bit coordinates, as long as the area keeps within.
constexpr int MaxBitmapSide = 32767;
// 8192 squared is 67,108,864 pixels, which is 256 MiB at four bytes each.
constexpr std::int64_t MaxBitmapPixels = std::int64_t{8192} * 8192;

void CheckBitmapSize(std::int64_t width, std::int64_t height)
{
    // Either limit refuses: 32767 by 2048 is 67,106,816 pixels and passes, while 10000 by 10000
    // keeps each side in range but fails on area.
    if (width > MaxBitmapSide || height > MaxBitmapSide || width * height > MaxBitmapPixels)
        throw EOutOfResources("A bitmap of " + std::to_string(width) + " by " + std::to_string(height) +
                              " pixels is too large: at most 8192 by 8192 pixels, and 32767 on a side");
}

// The device extent of a logical one, checked before any of it is reckoned in int: at a large
// scale a legal logical size may need more pixels than a bitmap may hold.
std::int64_t DeviceExtent(const TPixelGrid& grid, int origin, int length)
{
    // Both ends are rounded to the nearest device pixel and subtracted, so neighbouring extents
    // tile without gaps: at scale 1.5, origin 1 and length 3 give floor(6.5) - floor(2) = 4
    // pixels.
    const double extent = std::floor((static_cast<double>(origin) + length) * grid.Scale + 0.5) - std::floor(origin * grid.Scale + 0.5);
    // The clamp keeps the cast defined: a negative extent becomes 0, and a huge one is left for
    // CheckBitmapSize to refuse.
    return static_cast<std::int64_t>(std::clamp(extent, 0.0, 1e12));
}

}  // namespace

double ScreenScale(double reported)
{
    // Our own pixels would be reckoned wrong at a ratio no screen can mean; say so once.
    constexpr double Largest = 8;
    // A NaN ratio fails both tests and is drawn at 1; 12 becomes 8, and 0 or -2 becomes 1.
    if (reported > 0 && reported <= Largest) return reported;
    const double used = reported > Largest ? Largest : 1.0;
    static bool warned = false;
    if (!warned) {
        warned = true;
        std::fprintf(stderr, "Settings: the screen reports a device pixel ratio of %g; drawing at %g instead\n", reported, used);
    }
    return used;
}

TBitmap::TBitmap() { AttachCanvas(); }

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::TBitmap(const TBitmap& other)
    : TGraphic(other), transparentMode_(other.transparentMode_), transparentColor_(other.transparentColor_)
{
    // The copy owns its pixels with packed rows, even when the source borrows its buffer through
    // Over.
    CopyPixels(other);
    AttachCanvas();
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this == &other) return *this;
    TGraphic::operator=(other);
    transparentMode_ = other.transparentMode_;
    transparentColor_ = other.transparentColor_;
    CopyPixels(other);
    AttachCanvas();
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : TGraphic(other), width_(other.width_), height_(other.height_), pixelWidth_(other.pixelWidth_),
      pixelHeight_(other.pixelHeight_), stride_(other.stride_), grid_(other.grid_), pixels_(std::move(other.pixels_)),
      bits_(other.bits_), transparentMode_(other.transparentMode_), transparentColor_(other.transparentColor_)
{
    // The moved vector keeps its buffer, so bits_ stays valid here. The source is emptied so it no
    // longer reaches these pixels.
    other.Release();
    AttachCanvas();
}

void TBitmap::Release()
{
    width_ = height_ = pixelWidth_ = pixelHeight_ = stride_ = 0;
    bits_ = nullptr;
    AttachCanvas();
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept
{
    if (this == &other) return *this;
    TGraphic::operator=(other);
    width_ = other.width_;
    height_ = other.height_;
    pixelWidth_ = other.pixelWidth_;
    pixelHeight_ = other.pixelHeight_;
    stride_ = other.stride_;
    grid_ = other.grid_;
    pixels_ = std::move(other.pixels_);
    bits_ = other.bits_;
    transparentMode_ = other.transparentMode_;
    transparentColor_ = other.transparentColor_;
    other.Release();
    AttachCanvas();
    return *this;
}

// Borrows the caller's pixels without owning or copying them: the buffer must outlive the bitmap,
// and stride is the distance between rows in pixels, not bytes.
TBitmap TBitmap::Over(std::uint32_t* pixels, int width, int height, int stride, const TPixelGrid& grid)
{
    TBitmap bitmap;
    bitmap.width_ = std::max(width, 0);
    bitmap.height_ = std::max(height, 0);
    bitmap.grid_ = grid;
    bitmap.pixelWidth_ = grid.X(bitmap.width_);
    bitmap.pixelHeight_ = grid.Y(bitmap.height_);
    bitmap.stride_ = stride;
    bitmap.bits_ = pixels;
    bitmap.AttachCanvas();
    return bitmap;
}

void TBitmap::CopyPixels(const TBitmap& other)
{
    width_ = other.width_;
    height_ = other.height_;
    pixelWidth_ = other.pixelWidth_;
    pixelHeight_ = other.pixelHeight_;
    grid_ = other.grid_;
    stride_ = pixelWidth_;
    pixels_.resize(static_cast<size_t>(pixelWidth_) * static_cast<size_t>(pixelHeight_));
    bits_ = pixels_.data();
    // Copied row by row, since the source's stride may be wider than its row, as with a buffer
    // borrowed through Over.
    for (int y = 0; y < pixelHeight_; ++y)
        std::copy_n(other.ScanLine(y), static_cast<size_t>(pixelWidth_) * 4, ScanLine(y));
}

TBitmap::TBitmap(int width, int height, std::vector<std::uint32_t>&& pixels)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    CheckBitmapSize(width, height);
    // The vector must hold exactly width times height pixels: 3 by 2 needs 6, and 5 throws.
    // Logical and device sizes are set equal.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw EOutOfResources("A bitmap of " + std::to_string(width) + " by " + std::to_string(height) +
                              " pixels was given " + std::to_string(pixels.size()) + " pixels");
    width_ = pixelWidth_ = width;
    height_ = pixelHeight_ = height;
    stride_ = width;
    grid_ = {};
    pixels_ = std::move(pixels);
    bits_ = pixels_.data();
    AttachCanvas();
}

void TBitmap::SetSize(int width, int height, const TPixelGrid& grid)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::int64_t pixelWidth = DeviceExtent(grid, grid.Origin.X, width);
    const std::int64_t pixelHeight = DeviceExtent(grid, grid.Origin.Y, height);
    // Checked before any member changes, so a refused size leaves the bitmap as it was; an
    // accepted size always replaces the old pixels with white ones.
    CheckBitmapSize(pixelWidth, pixelHeight);
    width_ = width;
    height_ = height;
    grid_ = grid;
    pixelWidth_ = static_cast<int>(pixelWidth);
    pixelHeight_ = static_cast<int>(pixelHeight);
    stride_ = pixelWidth;
    pixels_.assign(static_cast<size_t>(pixelWidth_) * static_cast<size_t>(pixelHeight_), PixelFromRGB(clWhite));
    bits_ = pixels_.data();
    AttachCanvas();
}

void TBitmap::AttachCanvas() { canvas_.Attach(this, {0, 0}, {0, 0, width_, height_}); }

std::uint8_t* TBitmap::ScanLine(int y)
{
    // stride_ counts uint32_t pixels, so the offset is y times stride, reckoned in ptrdiff_t.
    return reinterpret_cast<std::uint8_t*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_);
}

const std::uint8_t* TBitmap::ScanLine(int y) const
{
    return reinterpret_cast<const std::uint8_t*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_);
}

TColor TBitmap::Pixel(int x, int y) const
{
    // Coordinates are device pixels, and outside them the answer is -1.
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return -1;
    return RGBFromPixel(bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x]);
}

void TBitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return;
    bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = PixelFromRGB(ColorToRGB(color));
}

void TBitmap::Fill(TColor color)
{
    const std::uint32_t pixel = PixelFromRGB(ColorToRGB(color));
    for (int y = 0; y < pixelHeight_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(ScanLine(y));
        std::fill(row, row + pixelWidth_, pixel);
    }
}

TColor TBitmap::TransparentColor() const
{
    // In automatic mode the colour is that of the bottom-left device pixel, or clBlack for an
    // empty bitmap; SetTransparentColor switches to the fixed colour.
    if (transparentMode_ == tmFixed) return transparentColor_;
    return Empty() ? clBlack : Pixel(0, pixelHeight_ - 1);
}

void TBitmap::SetTransparentColor(TColor value)
{
    transparentColor_ = value;
    transparentMode_ = tmFixed;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& dest) const
{
    if (Empty() || dest.IsEmpty()) return;
    if (Transparent()) {
        DrawTransparent(canvas, dest);
        return;
    }
    const TRect box = canvas.DeviceRect(dest);
    // At equal device size a plain copy serves; otherwise the canvas must expose a surface, or
    // nothing is drawn.
    if (box.Width() == pixelWidth_ && box.Height() == pixelHeight_) {
        BitBlt(canvas, dest.Left, dest.Top, dest.Width(), dest.Height(), canvas_, 0, 0, SRCCOPY);
        return;
    }
    TBitmap* surface = canvas.Surface();
    const TRect visible = box.Intersect(canvas.DeviceClip());
    if (!surface || visible.IsEmpty()) return;
    // Only what the canvas lets through is scaled, from our pixels straight into the surface's
    // device pixels; a bitmap drawn onto itself is read from a copy.
    std::unique_ptr<TBitmap> copy;
    // Scaling a bitmap onto itself would read pixels it has already overwritten.
    if (surface == this) copy = std::make_unique<TBitmap>(*this);
    ScaleSmooth(copy ? *copy : *this, box.Width(), box.Height(), visible.Offset(-box.Left, -box.Top), *surface,
                {visible.Left, visible.Top});
}

// A stretched picture takes the nearest pixel, as the classic transparent stretch does: a
// blend would fringe its shapes with the see-through colour.
void TBitmap::DrawTransparent(TCanvas& canvas, const TRect& dest) const
{
    TBitmap* surface = canvas.Surface();
    const TRect box = canvas.DeviceRect(dest);
    const TRect visible = box.Intersect(canvas.DeviceClip());
    if (!surface || visible.IsEmpty()) return;
    std::unique_ptr<TBitmap> copy;
    if (surface == this) copy = std::make_unique<TBitmap>(*this);
    const TBitmap& source = copy ? *copy : *this;
    // Only the low 24 bits are compared, so the top byte of a pixel does not stop it from matching
    // the see-through colour.
    const std::uint32_t clear = PixelFromRGB(ColorToRGB(TransparentColor())) & 0xFFFFFFu;
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        // The nearest source row is found by proportion in 64 bits: a 10-pixel-high bitmap drawn
        // 20 high reads row 7 * 10 / 20 = 3 for box row 7.
        const auto sy = static_cast<int>(std::int64_t{y - box.Top} * pixelHeight_ / box.Height());
        const auto* from = reinterpret_cast<const std::uint32_t*>(source.ScanLine(sy));
        auto* to = reinterpret_cast<std::uint32_t*>(surface->ScanLine(y));
        for (int x = visible.Left; x < visible.Right; ++x) {
            const std::uint32_t pixel = from[std::int64_t{x - box.Left} * pixelWidth_ / box.Width()];
            if ((pixel & 0xFFFFFFu) != clear) to[x] = pixel;
        }
    }
}
