/*
 * Implements a reproducible random generator, lattice noise, the Raster canvas's blur and 8-bit
 * export, and the drawing helpers. Each fill, stroke, circle, ring and line helper builds a
 * signed-distance lambda plus a constant colour and hands both to Raster::paint, which blends
 * coverage into the pixels it scans. The two shadow helpers scan the pixels themselves instead,
 * blending toward black with a smoothstep falloff. Colour channels stay floats on a 0-255 scale
 * until toRgb8.
 */
#include "raster.h"

namespace bp {

Rng::Rng(uint64_t seed)
{
    // splitmix64 spreads a small seed over all state bits
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Forcing the low bit to 1 keeps the state nonzero, since an xorshift state of zero would stay
    // zero forever.
    state_ = (z ^ (z >> 31)) | 1u;
}

uint32_t Rng::next()
{
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // Three xorshift steps, then a multiply whose high 32 bits are returned.
    return uint32_t((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// The top 24 bits fill a float's mantissa exactly, so the result is a multiple of 2^-24 below 1.
float Rng::uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }

float Rng::gauss()
{
    const float s = uniform() + uniform() + uniform() + uniform();
    // Four uniforms sum to mean 2 and variance 1/3; scaling by the square root of 3 gives variance
    // 1, with output bounded near plus or minus 3.46.
    return (s - 2.0f) * 1.7320508f;
}

// Three extra lattice points each way leave room for the +1 neighbour at the far edge; width 100
// with cell 10 gives 13 columns.
ValueNoise::ValueNoise(Rng& rng, int width, int height, float cell)
    : cols_(int(float(width) / cell) + 3), rows_(int(float(height) / cell) + 3), cell_(cell),
      lattice_(size_t(cols_) * size_t(rows_))
{
    for (float& v : lattice_)
        v = rng.uniform() * 2.0f - 1.0f;
}

float ValueNoise::at(float x, float y) const
{
    const float fx = std::clamp(x / cell_, 0.0f, float(cols_ - 2));
    const float fy = std::clamp(y / cell_, 0.0f, float(rows_ - 2));
    // Clamping keeps ix + 1 and iy + 1 inside the lattice, even at the clamped far edge.
    const int ix = std::min(int(fx), cols_ - 2), iy = std::min(int(fy), rows_ - 2);
    float tx = fx - float(ix), ty = fy - float(iy);
    // Smoothstep easing keeps the surface smooth across cell borders; a fraction of 0.5 stays 0.5.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    auto v = [&](int cx, int cy) { return lattice_[size_t(cy) * size_t(cols_) + size_t(cx)]; };
    const float top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    const float bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

Raster::Raster(int width, int height, Color fill)
    : w_(width), h_(height), px_(size_t(width) * size_t(height), fill)
{
}

void Raster::blur(float amount)
{
    // The horizontal pass goes to tmp so the vertical pass reads unchanged neighbours; edge pixels
    // repeat through the clamped index.
    std::vector<Color> tmp(px_.size());
    auto idx = [&](int x, int y) { return size_t(std::clamp(y, 0, h_ - 1)) * size_t(w_) + size_t(std::clamp(x, 0, w_ - 1)); };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            tmp[idx(x, y)] = (px_[idx(x - 1, y)] + px_[idx(x, y)] * 2.0f + px_[idx(x + 1, y)]) * 0.25f;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Color b = (tmp[idx(x, y - 1)] + tmp[idx(x, y)] * 2.0f + tmp[idx(x, y + 1)]) * 0.25f;
            Color& d = px_[idx(x, y)];
            // amount 0 keeps the image, 1 takes the full 1-2-1 blur.
            d = mix(d, b, amount);
        }
}

std::vector<uint8_t> Raster::toRgb8() const
{
    std::vector<uint8_t> out;
    out.reserve(px_.size() * 3);
    // Channels are on a 0-255 scale and are clamped and rounded only here.
    auto q = [](float v) { return uint8_t(std::min(255, int(std::clamp(v, 0.0f, 255.0f) + 0.5f))); };
    for (const Color& c : px_) {
        out.push_back(q(c.r));
        out.push_back(q(c.g));
        out.push_back(q(c.b));
    }
    return out;
}

float sdBox(float px, float py, float x0, float y0, float x1, float y1, float radius)
{
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    const float dx = std::fabs(px - cx) - hx, dy = std::fabs(py - cy) - hy;
    const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    // The half extents shrink by radius, then radius is subtracted back, which rounds the corners.
    // Example: square 0..10, point (15, 5) gives 5.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - radius;
}

float sdCircle(float px, float py, float cx, float cy, float r)
{
    return std::hypot(px - cx, py - cy) - r;
}

float sdSegment(float px, float py, float ax, float ay, float bx, float by, float halfWidth)
{
    const float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    const float len2 = vx * vx + vy * vy;
    // A zero-length segment becomes a distance from its start point.
    const float t = len2 > 0.0f ? std::clamp((wx * vx + wy * vy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(wx - vx * t, wy - vy * t) - halfWidth;
}

void fillRect(Raster& r, float x0, float y0, float x1, float y1, Color c, float alpha, float radius)
{
    r.paint(x0, y0, x1, y1, [&](float x, float y) { return sdBox(x, y, x0, y0, x1, y1, radius); },
            [&](float, float) { return c; }, alpha);
}

void strokeRect(Raster& r, float x0, float y0, float x1, float y1, float width, Color c, float alpha)
{
    const float h = width * 0.5f;
    // The absolute box distance minus h is a band of the given width centred on the outline, which
    // is why the scan box grows by h.
    r.paint(x0 - h, y0 - h, x1 + h, y1 + h,
            [&](float x, float y) { return std::fabs(sdBox(x, y, x0, y0, x1, y1)) - h; },
            [&](float, float) { return c; }, alpha);
}

void fillCircle(Raster& r, float cx, float cy, float radius, Color c, float alpha)
{
    r.paint(cx - radius, cy - radius, cx + radius, cy + radius,
            [&](float x, float y) { return sdCircle(x, y, cx, cy, radius); }, [&](float, float) { return c; }, alpha);
}

void ring(Raster& r, float cx, float cy, float radius, float width, Color c, float alpha)
{
    const float o = radius + width;
    r.paint(cx - o, cy - o, cx + o, cy + o,
            [&](float x, float y) { return std::fabs(sdCircle(x, y, cx, cy, radius)) - width * 0.5f; },
            [&](float, float) { return c; }, alpha);
}

void line(Raster& r, float x0, float y0, float x1, float y1, float width, Color c, float alpha)
{
    const float h = width * 0.5f;
    r.paint(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
            [&](float x, float y) { return sdSegment(x, y, x0, y0, x1, y1, h); }, [&](float, float) { return c; },
            alpha);
}

namespace {
float softStep(float d, float blur)
{
    // Distance 0 gives 0.5, -blur gives 1 and +blur gives 0, with smoothstep easing in between.
    const float t = std::clamp(0.5f - d / (2.0f * blur), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

void shadow(Raster& r, float x0, float y0, float x1, float y1, float radius, float blur, float alpha)
{
    const int ix0 = std::max(0, int(x0 - blur) - 1), iy0 = std::max(0, int(y0 - blur) - 1);
    const int ix1 = std::min(r.width() - 1, int(x1 + blur) + 1), iy1 = std::min(r.height() - 1, int(y1 + blur) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // Blends toward black by the falloff times alpha; the scan is widened by blur plus a
            // pixel and clamped to the raster.
            const float a = softStep(sdBox(float(x) + 0.5f, float(y) + 0.5f, x0, y0, x1, y1, radius), blur);
            if (a > 0.0f)
                r.blend(x, y, Color{}, a * alpha);
        }
}

void shadowCircle(Raster& r, float cx, float cy, float radius, float blur, float alpha)
{
    const float o = radius + blur + 1.0f;
    const int ix0 = std::max(0, int(cx - o)), iy0 = std::max(0, int(cy - o));
    const int ix1 = std::min(r.width() - 1, int(cx + o)), iy1 = std::min(r.height() - 1, int(cy + o));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float a = softStep(sdCircle(float(x) + 0.5f, float(y) + 0.5f, cx, cy, radius), blur);
            if (a > 0.0f)
                r.blend(x, y, Color{}, a * alpha);
        }
}

} // namespace bp
