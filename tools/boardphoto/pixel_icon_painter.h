/*
 * Declares the pixel IconPainter: it keeps one float colour and coverage per pixel, row by row,
 * paints every shape through one template over a distance function, and converts the result to
 * RgbaImage for the PNG writer.
 */
#pragma once

#include "icon_painter.h"
#include "png_writer.h"

namespace bp {

// Paints the icon into straight-alpha RGBA pixels, anti-aliased, edges on whole pixels.
class PixelIconPainter : public IconPainter {
public:
    explicit PixelIconPainter(int size);

    int size() const override { return size_; }
    float align(float pixels) const override;
    void fill(const Box& box, const Paint& paint) override;
    void circle(float cx, float cy, float radius, const Paint& paint) override;
    void ring(float cx, float cy, float radius, float width, const Paint& paint) override;
    void line(float x0, float y0, float x1, float y1, float width, const Paint& paint) override;
    void shadow(const std::vector<Box>& boxes, float dx, float dy, float blur, float alpha) override;

    RgbaImage image() const;

private:
    // A pixel never painted keeps zero alpha.
    struct Pixel {
        Color c;
        float a = 0;
    };
    template <class Sdf>
    void paint(Sdf&& sdf, const Paint& paint);

    int size_;
    std::vector<Pixel> px_;
};

} // namespace bp
