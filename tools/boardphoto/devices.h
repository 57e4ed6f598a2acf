// Top-down drawings of the components on the card. Light comes from the upper
// left, so everything raised throws its shadow down and to the right.
#pragma once

#include "raster.h"

#include <string_view>

namespace bp {

namespace pal {
constexpr Color mask = rgb(28, 98, 56);
constexpr Color silk = rgb(228, 234, 220);
constexpr Color tin = rgb(186, 189, 192);
constexpr Color gold = rgb(212, 170, 82);
constexpr Color plastic = rgb(24, 24, 27);
constexpr Color epoxy = rgb(30, 30, 34);
constexpr Color chipInk = rgb(176, 178, 176);
constexpr Color shuntBlack = rgb(34, 34, 38);
constexpr Color shuntBlue = rgb(36, 72, 168);
constexpr Color relayBlue = rgb(44, 86, 170);
constexpr Color optoWhite = rgb(226, 224, 214);
} // namespace pal

// A raised solid with a soft gradient over its top and a bevel that catches the
// light on the upper-left edges and falls into shade on the lower-right ones.
template <class Sdf>
void solid(Raster& r, float x0, float y0, float x1, float y1, Sdf&& sdf, Color base, float bevel, float bevelAmount,
           float gradient)
{
    r.paint(x0, y0, x1, y1, sdf, [&](float x, float y) {
        const float t = ((x - x0) / (x1 - x0) + (y - y0) / (y1 - y0)) * 0.5f;
        Color c = lift(base, gradient * (0.5f - t));
        const float d = sdf(x, y);
        if (d > -bevel) {
            const float nx = sdf(x + 0.5f, y) - sdf(x - 0.5f, y), ny = sdf(x, y + 0.5f) - sdf(x, y - 0.5f);
            const float len = std::hypot(nx, ny);
            if (len > 1e-4f) {
                const float facing = -(nx * 0.6f + ny * 0.8f) / len;
                const float w = std::clamp(1.0f + d / bevel, 0.0f, 1.0f);
                c = lift(c, facing * w * bevelAmount);
            }
        }
        return c;
    });
}

void solidBox(Raster& r, float x0, float y0, float x1, float y1, float radius, Color base, float bevel = 1.5f,
              float bevelAmount = 30.0f, float gradient = 10.0f);

// Shadow of a component standing `height` pixels above the board.
void castShadow(Raster& r, float x0, float y0, float x1, float y1, float radius, float height, float alpha = 0.5f);

void silkText(Raster& r, float x, float y, std::string_view text, float scale = 1.0f, bool vertical = false);
void silkTextCentered(Raster& r, float cx, float cy, std::string_view text, float scale = 1.0f);
void silkBox(Raster& r, float x0, float y0, float x1, float y1);

void pad(Raster& r, float cx, float cy, float radius = 3.4f);
void via(Raster& r, float cx, float cy);
void mountingHole(Raster& r, float cx, float cy, float radius);

// Pin headers at 0.1" (11 px) pitch, centred on (cx, cy).
void header(Raster& r, float cx, float cy, int cols, int rows, float pitch = 11.0f);
// Jumper cap over two neighbouring pins centred on (cx, cy).
void shunt(Raster& r, float cx, float cy, bool vertical, Color color, float pitch = 11.0f);

// Dual in-line package lying lengthwise; x0 is the left end, pin 1 bottom left.
void dip(Raster& r, float x0, float cy, int pins, float rowSpan, Color body, Color ink, std::string_view line1,
         std::string_view line2 = {});
void relay(Raster& r, float x0, float y0, float w, float h, Color body, Color ink);
void sip(Raster& r, float x0, float y0, int pins, bool vertical, Color body);
void discCap(Raster& r, float cx, float cy, bool vertical, Color body);
void boxCap(Raster& r, float cx, float cy, float w, float h, Color body, std::string_view text);
void electrolytic(Raster& r, float cx, float cy, float radius);
// Axial component (resistor, diode) between two pads; bands are drawn from the first pad on.
void axial(Raster& r, float ax, float ay, float bx, float by, float bodyLength, float bodyRadius, Color body,
           const Color* bands, int bandCount);
void led(Raster& r, float cx, float cy);
void oscillator(Raster& r, float x0, float y0, float w, float h, std::string_view freq);
void screw(Raster& r, float cx, float cy, float radius);

} // namespace bp
