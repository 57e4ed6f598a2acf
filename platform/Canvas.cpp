#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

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
}

TRect TCanvas::ClipRect() const { return clip_.Offset(-origin_.X, -origin_.Y); }

void TCanvas::PutPixel(int x, int y, TColor rgb)
{
    if (!surface_) return;
    const TPoint p{x + origin_.X, y + origin_.Y};
    if (clip_.Contains(p)) surface_->SetPixel(p.X, p.Y, rgb);
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (!surface_) return -1;
    const int sx = x + origin_.X, sy = y + origin_.Y;
    if (sx < 0 || sy < 0 || sx >= surface_->Width() || sy >= surface_->Height()) return -1;
    return surface_->Pixel(sx, sy);
}

void TCanvas::SetPixel(int x, int y, TColor color) { PutPixel(x, y, ColorToRGB(color)); }

template <class Inside>
void TCanvas::FillShape(int x1, int y1, int x2, int y2, Inside inside)
{
    Normalize(x1, y1, x2, y2);
    const bool pen = PenVisible();
    const bool brush = Brush.Style != bsClear;
    if (!pen && !brush) return;
    const TColor penRGB = ColorToRGB(Pen.Color), brushRGB = ColorToRGB(Brush.Color);
    auto in = [&](int px, int py) { return px >= x1 && px < x2 && py >= y1 && py < y2 && inside(px, py); };
    const TRect visible = ClipRect().Intersect({x1, y1, x2, y2});
    for (int py = visible.Top; py < visible.Bottom; ++py)
        for (int px = visible.Left; px < visible.Right; ++px) {
            if (!inside(px, py)) continue;
            const bool edge = !in(px - 1, py) || !in(px + 1, py) || !in(px, py - 1) || !in(px, py + 1);
            if (pen && edge)
                PutPixel(px, py, penRGB);
            else if (brush)
                PutPixel(px, py, brushRGB);
        }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (Pen.Style != psDash && Pen.Style != psDot) {
        FillShape(x1, y1, x2, y2, [](int, int) { return true; });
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
    Normalize(x1, y1, x2, y2);
    const std::int64_t cx2 = x1 + x2, cy2 = y1 + y2, w = x2 - x1, h = y2 - y1;
    FillShape(x1, y1, x2, y2, [=](int px, int py) { return InEllipse(px, py, cx2, cy2, w, h); });
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    Normalize(x1, y1, x2, y2);
    const std::int64_t cw = std::clamp(cornerWidth, 0, x2 - x1), ch = std::clamp(cornerHeight, 0, y2 - y1);
    // Doubled centres of the corner ellipses.
    const std::int64_t left = 2 * std::int64_t{x1} + cw, right = 2 * std::int64_t{x2} - cw;
    const std::int64_t top = 2 * std::int64_t{y1} + ch, bottom = 2 * std::int64_t{y2} - ch;
    FillShape(x1, y1, x2, y2, [=](int px, int py) {
        if (cw == 0 || ch == 0) return true;
        const std::int64_t X = 2 * std::int64_t{px} + 1, Y = 2 * std::int64_t{py} + 1;
        const bool cornerX = X < left || X > right, cornerY = Y < top || Y > bottom;
        if (!cornerX || !cornerY) return true;
        return InEllipse(px, py, X < left ? left : right, Y < top ? top : bottom, cw, ch);
    });
}

void TCanvas::FillRect(const TRect& r)
{
    if (Brush.Style == bsClear || !surface_) return;
    const std::uint32_t pixel = PixelFromRGB(ColorToRGB(Brush.Color));
    const TRect area = r.Offset(origin_.X, origin_.Y).Intersect(clip_);
    for (int y = area.Top; y < area.Bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(surface_->ScanLine(y));
        std::fill(row + area.Left, row + area.Right, pixel);
    }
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
    // Bresenham; the end point is not drawn.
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
    if (source.surface_ != surface_ && dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height()) {
        CopyBlock(dest, source, sourceRect);
        return;
    }
    // Read everything first: source and destination may be the same surface.
    const int w = dest.Width(), h = dest.Height();
    std::vector<TColor> block(static_cast<size_t>(w) * static_cast<size_t>(h), -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = sourceRect.Left + static_cast<int>(std::int64_t{x} * sourceRect.Width() / w);
            const int sy = sourceRect.Top + static_cast<int>(std::int64_t{y} * sourceRect.Height() / h);
            block[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = source.Pixel(sx, sy);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TColor c = block[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if (c != -1) PutPixel(dest.Left + x, dest.Top + y, c);
        }
}

// A copy without scaling between two surfaces, row by row.
void TCanvas::CopyBlock(const TRect& dest, const TCanvas& source, const TRect& sourceRect)
{
    const int dx = sourceRect.Left + source.origin_.X - (dest.Left + origin_.X);
    const int dy = sourceRect.Top + source.origin_.Y - (dest.Top + origin_.Y);
    const TRect sourceBounds{0, 0, source.surface_->Width(), source.surface_->Height()};
    // Destination pixels, in surface coordinates, that have a source pixel.
    const TRect area = dest.Offset(origin_.X, origin_.Y).Intersect(clip_).Intersect(sourceBounds.Offset(-dx, -dy));
    for (int y = area.Top; y < area.Bottom; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source.surface_->ScanLine(y + dy));
        auto* to = reinterpret_cast<std::uint32_t*>(surface_->ScanLine(y));
        std::copy(from + area.Left + dx, from + area.Right + dx, to + area.Left);
    }
}

void BitBlt(TCanvas& dest, int x, int y, int width, int height, const TCanvas& source, int sx, int sy, unsigned)
{
    dest.CopyRect(Bounds(x, y, width, height), source, Bounds(sx, sy, width, height));
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& dest, const TGraphic& graphic) { graphic.Draw(*this, dest); }
