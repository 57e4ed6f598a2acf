#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Graphics.h"

// Where a transparent bitmap takes its see-through colour from: the bottom-left pixel, or the
// colour set.
enum TTransparentMode : std::uint8_t { tmAuto, tmFixed };

// 32 bits a pixel, bytes B, G, R, X in memory. Width and Height are logical; the pixels lie on
// the bitmap's grid, PixelWidth by PixelHeight of them (the same numbers at a scale of 1), and
// ScanLine, Pixel and SetPixel address them.
class TBitmap : public TGraphic {
public:
    SETTINGS_CLASS(TBitmap)
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    // Pixels it does not own, rows stride pixels apart: a window's own surface while the window
    // paints, so that painting needs no second buffer. A copy owns its pixels.
    static TBitmap Over(std::uint32_t* pixels, int width, int height, int stride, const TPixelGrid& grid = {});
    // Takes pixels made elsewhere, width by height of them, rows one after another.
    TBitmap(int width, int height, std::vector<std::uint32_t>&& pixels);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    const TPixelGrid& Grid() const { return grid_; }
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    void SetSize(int width, int height) { SetSize(width, height, grid_); }
    // Keeps nothing of the old content; owns its pixels after.
    void SetSize(int width, int height, const TPixelGrid& grid);
    int Stride() const { return stride_; }  // pixels from one row to the next

    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    void Fill(TColor color);

    TCanvas& Canvas() { return canvas_; }
    // While Transparent holds, pixels of this colour are not drawn.
    TColor TransparentColor() const;
    // Also makes the mode tmFixed.
    void SetTransparentColor(TColor value);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode value) { transparentMode_ = value; }
    void Draw(TCanvas& canvas, const TRect& dest) const override;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }

    void SaveToPNG(const std::string& path) const;  // raises EInvalidGraphic when it cannot be written

private:
    void AttachCanvas();
    void DrawTransparent(TCanvas& canvas, const TRect& dest) const;
    void CopyPixels(const TBitmap& other);
    void Release();

    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int stride_ = 0;
    TPixelGrid grid_;
    std::vector<std::uint32_t> pixels_;
    std::uint32_t* bits_ = nullptr;  // pixels_ or the pixels of another
    TCanvas canvas_;
    TTransparentMode transparentMode_ = tmAuto;
    TColor transparentColor_ = clBlack;
};

// A copy of source's pixels scaled to width by height pixels with smooth filtering, as a
// photograph wants.
TBitmap ScaleSmooth(const TBitmap& source, int width, int height);
// Of source so scaled, only part (in the scaled picture's pixels), written into target's pixels
// with its top-left corner at `at`; target must hold it. Source and target are not the same.
void ScaleSmooth(const TBitmap& source, int width, int height, const TRect& part, TBitmap& target, TPoint at);

// Pixel words hold 0xFFRRGGBB; TColor holds $00BBGGRR.
constexpr std::uint32_t PixelFromRGB(TColor rgb)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(rgb & 0xFF) << 16) | (static_cast<std::uint32_t>(rgb) & 0xFF00) |
           ((static_cast<std::uint32_t>(rgb) >> 16) & 0xFF);
}
constexpr TColor RGBFromPixel(std::uint32_t p)
{
    return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

// The classic block copy between two canvases.
void BitBlt(TCanvas& dest, int x, int y, int width, int height, const TCanvas& source, int sx, int sy, unsigned rop);
