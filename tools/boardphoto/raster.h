// Floating-point RGB canvas with anti-aliased, distance-field based drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bp {

struct Color {
    float r = 0, g = 0, b = 0;
};

constexpr Color rgb(int r, int g, int b) { return {float(r), float(g), float(b)}; }

inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Color operator*(Color c, float f) { return {c.r * f, c.g * f, c.b * f}; }
inline Color mix(Color a, Color b, float t) { return a + (Color{b.r - a.r, b.g - a.g, b.b - a.b} * t); }
inline Color lift(Color c, float v) { return {c.r + v, c.g + v, c.b + v}; }

// Own generator instead of <random> distributions: their output differs between
// standard libraries, and the committed picture must be reproducible anywhere.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t next();
    float uniform();                      // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(next() % uint32_t(n)); }
    float gauss();                        // roughly N(0, 1)

private:
    uint64_t state_;
};

// Smooth lattice noise for large-scale mottling; values in about [-1, 1].
class ValueNoise {
public:
    ValueNoise(Rng& rng, int width, int height, float cell);
    float at(float x, float y) const;

private:
    int cols_, rows_;
    float cell_;
    std::vector<float> lattice_;
};

class Raster {
public:
    Raster(int width, int height, Color fill);

    int width() const { return w_; }
    int height() const { return h_; }
    Color at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    void put(int x, int y, Color c) { px_[size_t(y) * size_t(w_) + size_t(x)] = c; }
    void blend(int x, int y, Color c, float a)
    {
        Color& d = px_[size_t(y) * size_t(w_) + size_t(x)];
        d = mix(d, c, a);
    }

    // Paints every pixel whose centre lies inside sdf (< 0), with one pixel of
    // anti-aliasing along the edge. The box only limits the scan.
    template <class Sdf, class Shade>
    void paint(float x0, float y0, float x1, float y1, Sdf&& sdf, Shade&& shade, float alpha = 1.0f)
    {
        const int ix0 = std::max(0, int(std::floor(x0)) - 1);
        const int iy0 = std::max(0, int(std::floor(y0)) - 1);
        const int ix1 = std::min(w_ - 1, int(std::ceil(x1)) + 1);
        const int iy1 = std::min(h_ - 1, int(std::ceil(y1)) + 1);
        for (int y = iy0; y <= iy1; ++y) {
            for (int x = ix0; x <= ix1; ++x) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                const float cover = std::clamp(0.5f - sdf(cx, cy), 0.0f, 1.0f);
                if (cover > 0.0f)
                    blend(x, y, shade(cx, cy), cover * alpha);
            }
        }
    }

    // Applies f(x, y, colour) -> colour to every pixel.
    template <class F>
    void transform(F&& f)
    {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                put(x, y, f(x, y, at(x, y)));
    }

    void blur(float amount);               // 3x3 binomial, mixed in by amount
    std::vector<uint8_t> toRgb8() const;   // row-major, 3 bytes a pixel

private:
    int w_, h_;
    std::vector<Color> px_;
};

// Signed distances, negative inside.
float sdBox(float px, float py, float x0, float y0, float x1, float y1, float radius = 0.0f);
float sdCircle(float px, float py, float cx, float cy, float r);
float sdSegment(float px, float py, float ax, float ay, float bx, float by, float halfWidth);

void fillRect(Raster& r, float x0, float y0, float x1, float y1, Color c, float alpha = 1.0f, float radius = 0.0f);
void strokeRect(Raster& r, float x0, float y0, float x1, float y1, float width, Color c, float alpha = 1.0f);
void fillCircle(Raster& r, float cx, float cy, float radius, Color c, float alpha = 1.0f);
void ring(Raster& r, float cx, float cy, float radius, float width, Color c, float alpha = 1.0f);
void line(Raster& r, float x0, float y0, float x1, float y1, float width, Color c, float alpha = 1.0f);

// Soft shadow of a (rounded) box; blur is the half-width of the penumbra.
void shadow(Raster& r, float x0, float y0, float x1, float y1, float radius, float blur, float alpha);
// Same for a disc.
void shadowCircle(Raster& r, float cx, float cy, float radius, float blur, float alpha);

} // namespace bp
