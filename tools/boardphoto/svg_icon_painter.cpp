/*
 * Builds an SVG drawing of an icon as two growing strings: definitions for gradients and blur
 * filters, and a body of shapes. Each drawing call appends one element, or a group, to the body.
 * fillOf and shadow add definitions whose ids come from one shared counter. document() then wraps
 * the definitions ahead of the body in a fixed-size svg, so every drawing call should come before
 * it.
 */
#include "svg_icon_painter.h"

#include <cstdio>

namespace bp {
namespace {

std::string number(float v)
{
    char buf[32];
    // Keeps three significant digits, so 12.345 gives "12.3" and 1234.5 gives "1.23e+03".
    std::snprintf(buf, sizeof buf, "%.3g", double(v));
    return buf;
}

std::string hex(Color c)
{
    // Rounds to the nearest integer and clamps to 0..255, so 127.6 gives 128, 300 gives 255 and -2
    // gives 0.
    auto q = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", q(c.r), q(c.g), q(c.b));
    return buf;
}

std::string rect(const Box& b)
{
    std::string s = "<rect x=\"" + number(b.x0) + "\" y=\"" + number(b.y0) + "\" width=\"" + number(b.x1 - b.x0) +
                    "\" height=\"" + number(b.y1 - b.y0) + "\"";
    // The corner radius attribute is written only for a positive radius.
    if (b.radius > 0)
        s += " rx=\"" + number(b.radius) + "\"";
    return s;
}

std::string opacity(const char* attribute, float alpha)
{
    // Alpha of 1 or more adds no attribute at all.
    return alpha < 1 ? std::string(" ") + attribute + "=\"" + number(alpha) + "\"" : std::string();
}

} // namespace

std::string SvgIconPainter::fillOf(const Paint& paint)
{
    if (!paint.isGradient())
        return "fill=\"" + hex(paint.from) + "\"" + opacity("fill-opacity", paint.alpha);
    const std::string definition = "gradientUnits=\"userSpaceOnUse\" x1=\"" + number(paint.x0) + "\" y1=\"" +
                                   number(paint.y0) + "\" x2=\"" + number(paint.x1) + "\" y2=\"" + number(paint.y1) +
                                   "\"><stop offset=\"0\" stop-color=\"" + hex(paint.from) +
                                   "\"/><stop offset=\"1\" stop-color=\"" + hex(paint.to) + "\"/>";
    // An identical gradient reuses its earlier id. A new one takes the shared counter, so a
    // gradient, a shadow and a second gradient become g0, s1 and g2.
    auto [known, added] = gradientIds_.try_emplace(definition, "g" + std::to_string(definitions_));
    const std::string& id = known->second;
    if (added) {
        ++definitions_;
        defs_ += "<linearGradient id=\"" + id + "\" " + definition + "</linearGradient>\n";
    }
    return "fill=\"url(#" + id + ")\"" + opacity("fill-opacity", paint.alpha);
}

void SvgIconPainter::fill(const Box& box, const Paint& paint)
{
    body_ += rect(box) + " " + fillOf(paint) + "/>\n";
}

void SvgIconPainter::circle(float cx, float cy, float radius, const Paint& paint)
{
    body_ += "<circle cx=\"" + number(cx) + "\" cy=\"" + number(cy) + "\" r=\"" + number(radius) + "\" " +
             fillOf(paint) + "/>\n";
}

void SvgIconPainter::ring(float cx, float cy, float radius, float width, const Paint& paint)
{
    // Strokes take only the paint's first colour, so a gradient paint draws as a solid colour
    // here.
    body_ += "<circle cx=\"" + number(cx) + "\" cy=\"" + number(cy) + "\" r=\"" + number(radius) +
             "\" fill=\"none\" stroke=\"" + hex(paint.from) + "\" stroke-width=\"" + number(width) + "\"" +
             opacity("stroke-opacity", paint.alpha) + "/>\n";
}

void SvgIconPainter::line(float x0, float y0, float x1, float y1, float width, const Paint& paint)
{
    body_ += "<line x1=\"" + number(x0) + "\" y1=\"" + number(y0) + "\" x2=\"" + number(x1) + "\" y2=\"" +
             number(y1) + "\" stroke=\"" + hex(paint.from) + "\" stroke-width=\"" + number(width) +
             "\" stroke-linecap=\"round\"" + opacity("stroke-opacity", paint.alpha) + "/>\n";
}

void SvgIconPainter::shadow(const std::vector<Box>& boxes, float dx, float dy, float blur, float alpha)
{
    // Each call adds a new filter even for an equal blur, and its standard deviation is half the
    // blur.
    const std::string id = "s" + std::to_string(definitions_++);
    defs_ += "<filter id=\"" + id + "\" x=\"-10%\" y=\"-10%\" width=\"120%\" height=\"120%\"><feGaussianBlur stdDeviation=\"" +
             number(blur * 0.5f) + "\"/></filter>\n";
    // Opacity and offset apply to the whole group, so overlapping black boxes do not darken each
    // other.
    body_ += "<g filter=\"url(#" + id + ")\" opacity=\"" + number(alpha) + "\" transform=\"translate(" + number(dx) +
             " " + number(dy) + ")\">\n";
    for (const Box& b : boxes)
        body_ += rect(b) + " fill=\"#000000\"/>\n";
    body_ += "</g>\n";
}

std::string SvgIconPainter::document() const
{
    const std::string size = std::to_string(kSize);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size +
           "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n<defs>\n" + defs_ + "</defs>\n" +
           body_ + "</svg>\n";
}

} // namespace bp
