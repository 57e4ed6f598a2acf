/*
 * Rasterises IconPainter shapes into a square of straight-alpha pixels. Each drawing call wraps a
 * signed-distance lambda and hands it to paint, which turns distance into coverage at every pixel
 * centre and composites the shaded colour source-over; image then quantises the floats to 8-bit
 * RGBA.
 */
#include "pixel_icon_painter.h"

#include <cmath>

namespace bp {
namespace {

Color shade(const Paint& paint, float x, float y)
{
    if (!paint.isGradient())
        return paint.from;
    const float dx = paint.x1 - paint.x0, dy = paint.y1 - paint.y0;
    // Projects the point onto the gradient axis: from (0,0) to (10,0), the point (5,3) gives t =
    // 0.5; points past either end clamp to that end's colour.
    const float t = ((x - paint.x0) * dx + (y - paint.y0) * dy) / (dx * dx + dy * dy);
    return mix(paint.from, paint.to, std::clamp(t, 0.0f, 1.0f));
}

float boxSdf(const Box& b, float x, float y) { return sdBox(x, y, b.x0, b.y0, b.x1, b.y1, b.radius); }

} // namespace

PixelIconPainter::PixelIconPainter(int size) : size_(size), px_(size_t(size) * size_t(size)) {}

// Rounding puts box edges on pixel boundaries.
float PixelIconPainter::align(float pixels) const { return std::round(pixels); }

template <class Sdf>
void PixelIconPainter::paint(Sdf&& sdf, const Paint& paint)
{
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
            // Coverage is 1 where the centre lies at least half a pixel inside and 0 at half a
            // pixel outside.
            const float a = std::clamp(0.5f - sdf(cx, cy), 0.0f, 1.0f) * paint.alpha;
            if (a <= 0.0f)
                continue;
            // Straight alpha, source over destination.
            Pixel& d = px_[size_t(y) * size_t(size_) + size_t(x)];
            const float keep = d.a * (1.0f - a);
            const float outA = a + keep;
            // outA is above zero because a is, so the division is defined; over an empty pixel the
            // result is just the source colour.
            d.c = (shade(paint, cx, cy) * a + d.c * keep) * (1.0f / outA);
            d.a = outA;
        }
}

void PixelIconPainter::fill(const Box& box, const Paint& p)
{
    paint([&](float x, float y) { return boxSdf(box, x, y); }, p);
}

void PixelIconPainter::circle(float cx, float cy, float radius, const Paint& p)
{
    paint([&](float x, float y) { return sdCircle(x, y, cx, cy, radius); }, p);
}

void PixelIconPainter::ring(float cx, float cy, float radius, float width, const Paint& p)
{
    paint([&](float x, float y) { return std::fabs(sdCircle(x, y, cx, cy, radius)) - width * 0.5f; }, p);
}

void PixelIconPainter::line(float x0, float y0, float x1, float y1, float width, const Paint& p)
{
    paint([&](float x, float y) { return sdSegment(x, y, x0, y0, x1, y1, width * 0.5f); }, p);
}

void PixelIconPainter::shadow(const std::vector<Box>& boxes, float dx, float dy, float blur, float alpha)
{
    paint(
        [&](float x, float y) {
            float d = INFINITY;
            for (const Box& b : boxes)
                d = std::min(d, boxSdf(b, x - dx, y - dy));
            // Dividing by blur spreads the edge over blur pixels; with no boxes d stays infinite
            // and nothing is painted.
            return d / blur;
        },
        Paint::solid(Color{}, alpha));
}

RgbaImage PixelIconPainter::image() const
{
    RgbaImage out{size_, size_, {}};
    out.pixels.reserve(px_.size() * 4);
    auto q = [](float v) { return uint8_t(std::clamp(int(v + 0.5f), 0, 255)); };
    for (const Pixel& p : px_)
        out.pixels.insert(out.pixels.end(), {q(p.c.r), q(p.c.g), q(p.c.b), q(p.a * 255.0f)});
    return out;
}

} // namespace bp
