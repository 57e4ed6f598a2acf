#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes.h"
#include "Events.h"
#include "Types.h"

// The colour a TColor stands for, as $00BBGGRR; system colours come from the application palette.
TColor ColorToRGB(TColor color);

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
constexpr int DEFAULT_CHARSET = 1;

// The pixel height of a font given in points, at 96 pixels per inch.
constexpr int FontHeightOfPoints(int points) { return -(points * 96 + 36) / 72; }

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // negative: character height in pixels; positive: cell height
    TColor Color = clWindowText;
    TFontStyles Style;
    int Charset = DEFAULT_CHARSET;
    friend bool operator==(const TFont&, const TFont&) = default;
};

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psClear };
struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
};

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TBitmap;
class TCanvas;

// The device pixel ratio a screen reports, kept to what can be meant: above 0, at most 8; the
// first ratio out of that range is reported on stderr.
double ScreenScale(double reported);

// Where logical pixels (96 dpi) fall on the device pixels of a window at its device pixel ratio.
// Every edge is rounded by one rule, floor(v * Scale + 0.5), with v counted from the window's
// origin, so boxes that meet in logical pixels meet in device pixels: no seams, no overlaps, and
// no half-covered pixel to blur. A bitmap cut from a window keeps the window's grid through
// Origin, the window's logical point on which its own pixel (0, 0) lies. At Scale 1 a logical
// pixel is a device pixel.
struct TPixelGrid {
    double Scale = 1;
    TPoint Origin;

    int Edge(int v) const { return Scale == 1 ? v : static_cast<int>(std::floor(v * Scale + 0.5)); }
    int X(int x) const { return Edge(Origin.X + x) - Edge(Origin.X); }
    int Y(int y) const { return Edge(Origin.Y + y) - Edge(Origin.Y); }
    TRect Map(const TRect& r) const { return {X(r.Left), Y(r.Top), X(r.Right), Y(r.Bottom)}; }
    // A pen one logical pixel wide, in whole device pixels: never thinner than one.
    int Stroke() const { return std::max(1, Edge(1)); }
    TPixelGrid Shifted(TPoint by) const { return {Scale, {Origin.X + by.X, Origin.Y + by.Y}}; }
    TPixelGrid Transposed() const { return {Scale, {Origin.Y, Origin.X}}; }
    // Maps every logical box as the other does: the same scale and, where the scale is not
    // whole, the same origin.
    bool Aligned(const TPixelGrid& other) const
    {
        return Scale == other.Scale && (Scale == std::floor(Scale) || Origin == other.Origin);
    }
    friend bool operator==(const TPixelGrid&, const TPixelGrid&) = default;
};

// A picture that can draw itself stretched into a box of a canvas.
class TGraphic : public TObject {
public:
    SETTINGS_CLASS(TGraphic)
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    virtual void Draw(TCanvas& canvas, const TRect& dest) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value) { transparent_ = value; }
    // A 32-bit picture has no palette.
    virtual std::uintptr_t Palette() const { return 0; }
    bool PaletteModified() const { return paletteModified_; }
    void SetPaletteModified(bool value) { paletteModified_ = value; }

private:
    bool transparent_ = false;
    bool paletteModified_ = false;
};

constexpr unsigned SRCCOPY = 0x00CC0020;

class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Draws on surface with canvas (0, 0) at origin, never outside clip (surface coordinates).
    // Coordinates are logical; what is drawn lands on the surface's device pixels.
    void Attach(TBitmap* surface, TPoint origin, const TRect& clip);
    void Detach() { surface_ = nullptr; }
    TBitmap* Surface() const { return surface_; }
    TPoint Origin() const { return origin_; }
    TRect ClipRect() const;  // in canvas coordinates
    // The grid of the canvas's own box: a bitmap made on it matches the surface pixel for pixel.
    TPixelGrid Grid() const;
    // A box of the canvas in the surface's device pixels, and the device pixels it may touch.
    TRect DeviceRect(const TRect& r) const;
    TRect DeviceClip() const { return deviceClip_; }
    TPoint DeviceOrigin() const
    {
        const TRect at = DeviceRect({});
        return {at.Left, at.Top};
    }

    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);  // in the brush colour, as the classic call does
    void MoveTo(int x, int y) { pos_ = {x, y}; }
    void LineTo(int x, int y);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& dest, const TGraphic& graphic);

    // Text in Font; flags of DrawText.
    void TextOut(int x, int y, const std::string& text);
    void TextRect(const TRect& r, int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    void DrawText(const TRect& r, const std::string& text, unsigned flags);
    // The box DrawText fills with these flags, from r's top-left corner: with DT_WORDBREAK
    // the text wraps at r's width, and the box is as wide as its widest line.
    TRect CalcTextRect(const TRect& r, const std::string& text, unsigned flags) const;

private:
    template <class Inside>
    void FillShape(int x1, int y1, int x2, int y2, Inside inside);
    void PutPixel(int x, int y, TColor rgb);  // the device pixels of a logical pixel
    void FillDevice(const TRect& area, TColor rgb);
    void CopyBlock(const TRect& to, const TCanvas& source, TPoint from);
    bool PenVisible() const { return Pen.Style != psClear; }
    friend void BitBlt(TCanvas&, int, int, int, int, const TCanvas&, int, int, unsigned);

    TBitmap* surface_ = nullptr;
    TPoint origin_;
    TRect clip_;        // logical, surface coordinates
    TRect deviceClip_;  // device pixels of the surface
    TPoint pos_;
};

// DrawText flags.
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_RTLREADING = 0x20000;
