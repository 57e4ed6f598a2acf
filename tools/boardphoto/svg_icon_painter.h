#pragma once

#include "icon_painter.h"

#include <map>
#include <string>

namespace bp {

// Writes the icon as a scalable SVG drawing, with the detail of the largest pixel size.
class SvgIconPainter : public IconPainter {
public:
    int size() const override { return kSize; }
    float align(float pixels) const override { return pixels; }
    void fill(const Box& box, const Paint& paint) override;
    void circle(float cx, float cy, float radius, const Paint& paint) override;
    void ring(float cx, float cy, float radius, float width, const Paint& paint) override;
    void line(float x0, float y0, float x1, float y1, float width, const Paint& paint) override;
    void shadow(const std::vector<Box>& boxes, float dx, float dy, float blur, float alpha) override;

    std::string document() const;

private:
    static constexpr int kSize = 256;
    // The fill attributes of a paint; a gradient goes into the definitions.
    std::string fillOf(const Paint& paint);

    std::string defs_;
    std::string body_;
    std::map<std::string, std::string> gradientIds_; // by their definition
    int definitions_ = 0;
};

} // namespace bp
