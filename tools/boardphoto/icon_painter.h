#pragma once

#include "raster.h"

#include <vector>

namespace bp {

// A box in pixels of the drawing, with rounded corners of `radius` pixels.
struct Box {
    float x0, y0, x1, y1;
    float radius = 0;

    Box inset(float by) const { return {x0 + by, y0 + by, x1 - by, y1 - by, std::max(0.0f, radius - by)}; }
};

// A solid colour, or a linear gradient from `from` at (x0, y0) to `to` at (x1, y1).
struct Paint {
    Color from, to;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float alpha = 1;

    static Paint solid(Color c, float alpha = 1) { return {c, c, 0, 0, 0, 0, alpha}; }
    bool isGradient() const { return x0 != x1 || y0 != y1; }
};

// What the desktop icon is drawn with: a pixel image of one size, or a scalable drawing.
class IconPainter {
public:
    virtual ~IconPainter() = default;

    // The pixel size whose detail to draw; shapes are laid out on a 32-unit grid over it.
    virtual int size() const = 0;
    float unit() const { return float(size()) / 32.0f; }
    // A pixel position as drawn: on whole pixels where there are pixels.
    virtual float align(float pixels) const = 0;
    float snap(float units) const { return align(units * unit()); }
    // A width that never drops below one pixel.
    float stroke(float units) const { return std::max(1.0f, align(units * unit())); }
    // A box on the grid, never thinner than one pixel.
    Box box(float x0, float y0, float x1, float y1, float radius = 0) const
    {
        const float left = snap(x0), top = snap(y0);
        return {left, top, std::max(snap(x1), left + 1), std::max(snap(y1), top + 1), snap(radius)};
    }

    virtual void fill(const Box& box, const Paint& paint) = 0;
    virtual void circle(float cx, float cy, float radius, const Paint& paint) = 0;
    virtual void ring(float cx, float cy, float radius, float width, const Paint& paint) = 0;
    virtual void line(float x0, float y0, float x1, float y1, float width, const Paint& paint) = 0;
    // A soft shadow of the boxes together, moved by (dx, dy) and blurred over `blur` pixels.
    virtual void shadow(const std::vector<Box>& boxes, float dx, float dy, float blur, float alpha) = 0;
};

} // namespace bp
