#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Bitmap.h"

// The few shapes of the classic canvas, rasterised with integer arithmetic so every machine
// draws the same pixels: a box (x1, y1, x2, y2) excludes its right and bottom edges, a pen of
// width 1 draws its outline inside the box, and the brush fills the rest of the figure.

namespace {

void Normalize(int& x1, int& y1, int& x2, int& y2)
{
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
}

// Is the pixel (px, py) inside the ellipse inscribed in the box whose doubled centre is
// (cx2, cy2) and whose width and height are w and h? Pixel centres are tested, in doubled
// coordinates so that half pixels stay integers.
bool InEllipse(int px, int py, std::int64_t cx2, std::int64_t cy2, std::int64_t w, std::int64_t h)
{
    if (w <= 0 || h <= 0) return false;
    const std::int64_t dx = 2 * static_cast<std::int64_t>(px) + 1 - cx2;
    const std::int64_t dy = 2 * static_cast<std::int64_t>(py) + 1 - cy2;
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

}  // namespace

void TCanvas::Attach(TBitmap* surface, TPoint origin, const TRect& clip)
{
    surface_ = surface;
    origin_ = origin;
    clip_ = surface ? clip.Intersect({0, 0, surface->Width(), surface->Height()}) : TRect{};
    deviceClip_ = surface ? surface->Grid().Map(clip_).Intersect({0, 0, surface->PixelWidth(), surface->PixelHeight()})
                          : TRect{};
}

TRect TCanvas::ClipRect() const { return clip_.Offset(-origin_.X, -origin_.Y); }

TPixelGrid TCanvas::Grid() const { return surface_ ? surface_->Grid().Shifted(origin_) : TPixelGrid{}; }

TRect TCanvas::DeviceRect(const TRect& r) const
{
    return surface_ ? surface_->Grid().Map(r.Offset(origin_.X, origin_.Y)) : TRect{};
}

void TCanvas::FillDevice(const TRect& area, TColor rgb)
{
    const std::uint32_t pixel = PixelFromRGB(rgb);
    const TRect visible = area.Intersect(deviceClip_);
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(surface_->ScanLine(y));
        std::fill(row + visible.Left, row + visible.Right, pixel);
    }
}

void TCanvas::PutPixel(int x, int y, TColor rgb)
{
    if (surface_) FillDevice(DeviceRect({x, y, x + 1, y + 1}), rgb);
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (!surface_) return -1;
    const TRect p = DeviceRect({x, y, x + 1, y + 1});
    return surface_->Pixel(p.Left, p.Top);
}

void TCanvas::SetPixel(int x, int y, TColor color) { PutPixel(x, y, ColorToRGB(color)); }

// The shape is tested on the device pixels of its box; the pen covers those within one
// logical pixel, rounded to whole device pixels, of the outside.
template <class Inside>
void TCanvas::FillShape(int x1, int y1, int x2, int y2, Inside inside)
{
    Normalize(x1, y1, x2, y2);
    const bool pen = PenVisible();
    const bool brush = Brush.Style != bsClear;
    if ((!pen && !brush) || !surface_) return;
    const std::uint32_t penPixel = PixelFromRGB(ColorToRGB(Pen.Color)), brushPixel = PixelFromRGB(ColorToRGB(Brush.Color));
    const TRect box = DeviceRect({x1, y1, x2, y2});
    const int stroke = surface_->Grid().Stroke();
    auto in = [&](int px, int py) { return box.Contains({px, py}) && inside(box, px, py); };
    auto edge = [&](int px, int py) {
        for (int k = 1; k <= stroke; ++k)
            if (!in(px - k, py) || !in(px + k, py) || !in(px, py - k) || !in(px, py + k)) return true;
        return false;
    };
    const TRect visible = deviceClip_.Intersect(box);
    for (int py = visible.Top; py < visible.Bottom; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(surface_->ScanLine(py));
        for (int px = visible.Left; px < visible.Right; ++px) {
            if (!inside(box, px, py)) continue;
            if (pen && edge(px, py))
                row[px] = penPixel;
            else if (brush)
                row[px] = brushPixel;
        }
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (Pen.Style != psDash && Pen.Style != psDot) {
        FillShape(x1, y1, x2, y2, [](const TRect&, int, int) { return true; });
        return;
    }
    Normalize(x1, y1, x2, y2);
    if (Brush.Style != bsClear) {
        TBrush saved = Brush;
        FillRect({x1 + 1, y1 + 1, x2 - 1, y2 - 1});
        Brush = saved;
    }
    // The outline walks the box clockwise from its top-left corner through the dash pattern.
    const int on = Pen.Style == psDash ? 18 : 3, period = Pen.Style == psDash ? 24 : 6;
    const TColor rgb = ColorToRGB(Pen.Color);
    int step = 0;
    auto plot = [&](int x, int y) {
        if (step++ % period < on) PutPixel(x, y, rgb);
    };
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    for (int x = x1; x < x2; ++x) plot(x, y1);
    for (int y = y1 + 1; y < y2; ++y) plot(x2 - 1, y);
    if (y2 - 1 > y1)
        for (int x = x2 - 2; x >= x1; --x) plot(x, y2 - 1);
    if (x2 - 1 > x1)
        for (int y = y2 - 2; y > y1; --y) plot(x1, y);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    FillShape(x1, y1, x2, y2, [](const TRect& box, int px, int py) {
        return InEllipse(px, py, std::int64_t{box.Left} + box.Right, std::int64_t{box.Top} + box.Bottom, box.Width(),
                         box.Height());
    });
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    Normalize(x1, y1, x2, y2);
    // The corners' ellipses, in device pixels of the box.
    const TRect corners = DeviceRect({x1, y1, x1 + std::clamp(cornerWidth, 0, x2 - x1), y1 + std::clamp(cornerHeight, 0, y2 - y1)});
    const std::int64_t cw = corners.Width(), ch = corners.Height();
    FillShape(x1, y1, x2, y2, [=](const TRect& box, int px, int py) {
        if (cw == 0 || ch == 0) return true;
        // Doubled centres of the corner ellipses.
        const std::int64_t left = 2 * std::int64_t{box.Left} + cw, right = 2 * std::int64_t{box.Right} - cw;
        const std::int64_t top = 2 * std::int64_t{box.Top} + ch, bottom = 2 * std::int64_t{box.Bottom} - ch;
        const std::int64_t X = 2 * std::int64_t{px} + 1, Y = 2 * std::int64_t{py} + 1;
        const bool cornerX = X < left || X > right, cornerY = Y < top || Y > bottom;
        if (!cornerX || !cornerY) return true;
        return InEllipse(px, py, X < left ? left : right, Y < top ? top : bottom, cw, ch);
    });
}

void TCanvas::FillRect(const TRect& r)
{
    if (Brush.Style == bsClear || !surface_) return;
    FillDevice(DeviceRect(r), ColorToRGB(Brush.Color));
}

void TCanvas::FrameRect(const TRect& r)
{
    if (r.IsEmpty()) return;
    TBrush saved = Brush;
    Brush.Style = bsSolid;
    FillRect({r.Left, r.Top, r.Right, r.Top + 1});
    FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
    FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
    FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
    Brush = saved;
}

void TCanvas::LineTo(int x, int y)
{
    // Bresenham over logical pixels; the end point is not drawn.
    if (PenVisible()) {
        const TColor rgb = ColorToRGB(Pen.Color);
        int x0 = pos_.X, y0 = pos_.Y;
        const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
        const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
        int err = dx + dy;
        while (x0 != x || y0 != y) {
            PutPixel(x0, y0, rgb);
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    pos_ = {x, y};
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect)
{
    if (!surface_ || !source.surface_ || dest.IsEmpty() || sourceRect.IsEmpty()) return;
    const TRect to = DeviceRect(dest), from = source.DeviceRect(sourceRect);
    if (to.IsEmpty() || from.IsEmpty()) return;
    if (to.Width() == from.Width() && to.Height() == from.Height()) {
        CopyBlock(to, source, {from.Left, from.Top});
        return;
    }
    // Stretched by the nearest pixel. Read everything first: source and destination may be
    // the same surface.
    const int w = to.Width(), h = to.Height();
    std::vector<TColor> block(static_cast<size_t>(w) * static_cast<size_t>(h), -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = from.Left + static_cast<int>(std::int64_t{x} * from.Width() / w);
            const int sy = from.Top + static_cast<int>(std::int64_t{y} * from.Height() / h);
            block[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = source.surface_->Pixel(sx, sy);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor c = block[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if (c != -1) FillDevice(Bounds(to.Left + x, to.Top + y, 1, 1), c);
        }
}

// Device pixels of `to` from those of source's surface at `from`, row by row; where the two are
// the same surface, from a copy of what is read.
void TCanvas::CopyBlock(const TRect& to, const TCanvas& source, TPoint from)
{
    const int dx = from.X - to.Left, dy = from.Y - to.Top;
    const TBitmap& bits = *source.surface_;
    const TRect sourceBounds{0, 0, bits.PixelWidth(), bits.PixelHeight()};
    // Destination pixels that have a source pixel.
    const TRect area = to.Intersect(deviceClip_).Intersect(sourceBounds.Offset(-dx, -dy));
    if (area.IsEmpty()) return;
    std::vector<std::uint32_t> copy;
    if (&bits == surface_) {
        copy.resize(static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height()));
        for (int y = area.Top; y < area.Bottom; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(bits.ScanLine(y + dy));
            std::copy(row + area.Left + dx, row + area.Right + dx, copy.begin() + (y - area.Top) * area.Width());
        }
    }
    for (int y = area.Top; y < area.Bottom; ++y) {
        const auto* row = copy.empty() ? reinterpret_cast<const std::uint32_t*>(bits.ScanLine(y + dy)) + area.Left + dx
                                       : copy.data() + static_cast<ptrdiff_t>(y - area.Top) * area.Width();
        std::copy_n(row, area.Width(), reinterpret_cast<std::uint32_t*>(surface_->ScanLine(y)) + area.Left);
    }
}

// A block as large as the destination box's device pixels: where a ratio rounds the two boxes
// apart by a pixel, the copy still fills the destination and never stretches.
void BitBlt(TCanvas& dest, int x, int y, int width, int height, const TCanvas& source, int sx, int sy, unsigned)
{
    if (!dest.surface_ || !source.surface_ || width <= 0 || height <= 0) return;
    const TRect from = source.DeviceRect(Bounds(sx, sy, 1, 1));
    dest.CopyBlock(dest.DeviceRect(Bounds(x, y, width, height)), source, {from.Left, from.Top});
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& dest, const TGraphic& graphic) { graphic.Draw(*this, dest); }
