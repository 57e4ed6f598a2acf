/*
 * Draws each component of the board photo, mostly with Raster::paint, which takes a bounding box,
 * a distance function for the shape and a colour function for its inside. Most parts follow one
 * order: pads, then castShadow, then leads, then the body, then printed marks, since each paint
 * covers what came before. Shading assumes light from the upper left: metal, pad and the bevel in
 * solid brighten towards that corner, and shadows shift down and right.
 */
#include "devices.h"

#include "font.h"

namespace bp {

namespace {

constexpr Color kLead = rgb(196, 198, 202);

// Bright metal picks up a strong gradient and a hot spot; flat colours look painted.
Color metal(Color base, float t)
{
    // t runs 0 to 1 across the surface. The gradient gives +19 at t = 0 and -19 at t = 1, and the
    // hot spot adds up to 30 more, fading to nothing by t = 0.3. At t = 0.15 the lift is 13.3 + 15
    // = 28.3.
    return lift(base, 38.0f * (0.5f - t) + (t < 0.3f ? 30.0f * (0.3f - t) / 0.3f : 0.0f));
}

// One lead bent down from the body into its pad.
void leg(Raster& r, float x, float yBody, float yPad)
{
    const float dir = yPad > yBody ? 1.0f : -1.0f;
    // dir lets the lead run up or down, and min and max put each rectangle's corners in order
    // either way. The 4.8-px shoulder covers 2.6 px from the body, then a 2.6-px lead runs on to
    // the pad, shaded by metal from t = 0 at its left side to 1 at its right.
    const float shoulderEnd = yBody + dir * 2.6f;
    fillRect(r, x - 2.4f, std::min(yBody, shoulderEnd), x + 2.4f, std::max(yBody, shoulderEnd), kLead);
    r.paint(x - 1.4f, std::min(shoulderEnd, yPad), x + 1.4f, std::max(shoulderEnd, yPad),
            [&](float px, float py) { return sdBox(px, py, x - 1.3f, std::min(shoulderEnd, yPad), x + 1.3f, std::max(shoulderEnd, yPad)); },
            [&](float px, float) { return metal(kLead, (px - x + 1.3f) / 2.6f); });
}

} // namespace

void solidBox(Raster& r, float x0, float y0, float x1, float y1, float radius, Color base, float bevel,
              float bevelAmount, float gradient)
{
    solid(r, x0, y0, x1, y1, [&](float x, float y) { return sdBox(x, y, x0, y0, x1, y1, radius); }, base, bevel,
          bevelAmount, gradient);
}

void castShadow(Raster& r, float x0, float y0, float x1, float y1, float radius, float height, float alpha)
{
    // The offset keeps a 3:4 ratio, the direction (0.6, 0.8) that solid's bevel treats as facing
    // away from the light, and the blur grows with height. For height 5 the offset is (2.25, 3)
    // and the blur 3.45.
    const float dx = 0.45f * height, dy = 0.6f * height;
    shadow(r, x0 + dx, y0 + dy, x1 + dx, y1 + dy, radius, 1.2f + 0.45f * height, alpha);
}

void silkText(Raster& r, float x, float y, std::string_view text, float scale, bool vertical)
{
    drawText(r, x, y, text, scale, pal::silk, 0.88f, vertical);
}

void silkTextCentered(Raster& r, float cx, float cy, std::string_view text, float scale)
{
    silkText(r, std::round(cx - textWidth(text, scale) * 0.5f), std::round(cy - 3.5f * scale), text, scale);
}

void silkBox(Raster& r, float x0, float y0, float x1, float y1)
{
    strokeRect(r, x0, y0, x1, y1, 1.2f, pal::silk, 0.8f);
}

void pad(Raster& r, float cx, float cy, float radius)
{
    // t = 0.5 + (dx + dy) / 4r is 0 at the box's upper-left corner and 1 at its lower-right
    // corner, so metal's hot spot sits towards the light.
    r.paint(cx - radius, cy - radius, cx + radius, cy + radius,
            [&](float x, float y) { return sdCircle(x, y, cx, cy, radius); },
            [&](float x, float y) { return metal(pal::tin, 0.5f + ((x - cx) + (y - cy)) / (4.0f * radius)); });
}

void via(Raster& r, float cx, float cy)
{
    fillCircle(r, cx, cy, 2.6f, lift(pal::mask, 30.0f), 0.9f);
    fillCircle(r, cx, cy, 1.1f, rgb(14, 30, 18));
}

void mountingHole(Raster& r, float cx, float cy, float radius)
{
    // The tinned annulus is 3.5 px wider than the hole. Inside the hole, the lift is negative
    // towards the upper left and positive towards the lower right.
    pad(r, cx, cy, radius + 3.5f);
    r.paint(cx - radius, cy - radius, cx + radius, cy + radius,
            [&](float x, float y) { return sdCircle(x, y, cx, cy, radius); },
            [&](float x, float y) { return lift(rgb(20, 21, 23), 10.0f * ((x - cx) + (y - cy)) / radius); });
    ring(r, cx, cy, radius - 0.6f, 1.2f, rgb(80, 82, 84), 0.7f);
}

void header(Raster& r, float cx, float cy, int cols, int rows, float pitch)
{
    const float w = float(cols) * pitch, h = float(rows) * pitch;
    const float x0 = cx - w * 0.5f, y0 = cy - h * 0.5f;
    castShadow(r, x0, y0, x0 + w, y0 + h, 1.0f, 5.0f, 0.55f);
    solidBox(r, x0, y0, x0 + w, y0 + h, 1.0f, pal::plastic, 1.6f, 34.0f, 10.0f);
    // Moulded notches between pin positions.
    for (int i = 1; i < cols; ++i)
        line(r, x0 + float(i) * pitch, y0 + 0.8f, x0 + float(i) * pitch, y0 + h - 0.8f, 0.9f, rgb(6, 6, 8), 0.8f);
    for (int j = 1; j < rows; ++j)
        line(r, x0 + 0.8f, y0 + float(j) * pitch, x0 + w - 0.8f, y0 + float(j) * pitch, 0.7f, rgb(6, 6, 8), 0.5f);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const float px = x0 + (float(i) + 0.5f) * pitch, py = y0 + (float(j) + 0.5f) * pitch;
            const float s = 2.3f;
            // Pin tips are chamfered: bright upper-left faces, dark lower-right ones.
            r.paint(px - s, py - s, px + s, py + s, [&](float x, float y) { return sdBox(x, y, px - s, py - s, px + s, py + s, 0.3f); },
                    [&](float x, float y) {
                        const float u = (x - px) / s, v = (y - py) / s;
                        // Outside the inner square |u|, |v| ≤ 0.45, a chamfer face gets -(u + v) /
                        // 2, and inside it the flat top gets a constant 0.15. At u = v = -0.8 the
                        // lift is +56, at u = v = 0.8 it is -56, and the top gets +10.5.
                        const float face = std::max(std::fabs(u), std::fabs(v)) > 0.45f ? (u + v) * -0.5f : 0.15f;
                        return lift(pal::gold, 70.0f * face);
                    });
        }
}

void shunt(Raster& r, float cx, float cy, bool vertical, Color color, float pitch)
{
    // Along its length, the cap reaches 0.6 px past both pin centres. Across, it stays 0.6 px
    // inside one pin's half-pitch. At pitch 11 it is 23.2 by 9.8 px.
    const float hl = pitch + 0.6f, hs = pitch * 0.5f - 0.6f;
    const float x0 = cx - (vertical ? hs : hl), x1 = cx + (vertical ? hs : hl);
    const float y0 = cy - (vertical ? hl : hs), y1 = cy + (vertical ? hl : hs);
    castShadow(r, x0, y0, x1, y1, 1.5f, 9.0f, 0.55f);
    solidBox(r, x0, y0, x1, y1, 1.6f, color, 2.2f, 46.0f, 16.0f);
    // Grip ridge at the outer end of the cap.
    if (vertical)
        fillRect(r, x0 + 2.0f, y0 + 2.0f, x1 - 2.0f, y0 + 4.5f, lift(color, 22.0f), 0.8f, 0.8f);
    else
        fillRect(r, x0 + 2.0f, y0 + 2.0f, x0 + 4.5f, y1 - 2.0f, lift(color, 22.0f), 0.8f, 0.8f);
}

void dip(Raster& r, float x0, float cy, int pins, float rowSpan, Color body, Color ink, std::string_view line1,
         std::string_view line2)
{
    // Each row gets pins / 2 pads, so an odd count draws one pin fewer. The body is rowSpan - 8
    // tall, leaving 4 px to each row of pad centres. For 16 pins and rowSpan 40 it is 88 by 32 px.
    const int n = pins / 2;
    const float pitch = 11.0f, len = float(n) * pitch;
    const float x1 = x0 + len;
    const float bodyH = rowSpan - 8.0f;
    const float y0 = cy - bodyH * 0.5f, y1 = cy + bodyH * 0.5f;
    const float rowTop = cy - rowSpan * 0.5f, rowBottom = cy + rowSpan * 0.5f;
    for (int i = 0; i < n; ++i) {
        const float px = x0 + (float(i) + 0.5f) * pitch;
        pad(r, px, rowTop);
        pad(r, px, rowBottom);
    }
    castShadow(r, x0, y0 - 2.0f, x1, y1 + 2.0f, 1.5f, 6.0f, 0.5f);
    // Legs go in after the shadow and before the body. They start 0.5 px inside the body, which
    // then covers that overlap, and they stop 1 px short of the pad centres.
    for (int i = 0; i < n; ++i) {
        const float px = x0 + (float(i) + 0.5f) * pitch;
        leg(r, px, y0 + 0.5f, rowTop + 1.0f);
        leg(r, px, y1 - 0.5f, rowBottom - 1.0f);
    }
    solidBox(r, x0, y0, x1, y1, 1.6f, body, 1.8f, 30.0f, 12.0f);
    // Index notch at the pin-1 end and the dimple beside pin 1.
    const float nr = std::min(4.0f, bodyH * 0.18f);
    // Taking the max with x0 + 0.3 - x keeps only the disc's part right of x0 + 0.3. This leaves a
    // half disc at the pin-1 end, shaded from -14 at its edge to +6 at depth nr. For bodyH 32, nr
    // = min(4, 5.76) = 4.
    r.paint(x0, cy - nr, x0 + nr, cy + nr,
            [&](float x, float y) { return std::max(sdCircle(x, y, x0, cy, nr), x0 + 0.3f - x); },
            [&](float x, float) { return lift(body, -14.0f + 20.0f * (x - x0) / nr); });
    ring(r, x0 + 6.5f, y1 - 6.0f, 1.8f, 0.9f, lift(body, 22.0f), 0.7f);
    const float scale = bodyH > 40.0f ? 1.4f : 1.0f;
    if (line2.empty()) {
        drawText(r, std::round((x0 + x1 - textWidth(line1, scale)) * 0.5f), std::round(cy - 3.5f * scale), line1, scale,
                 ink, 0.8f);
    } else {
        // The first line's top is 7 × scale + gap/2 above cy and the second line's top is gap/2
        // below cy. The second line is drawn fainter.
        const float gap = 3.0f * scale;
        drawText(r, std::round((x0 + x1 - textWidth(line1, scale)) * 0.5f), std::round(cy - 7.0f * scale - gap * 0.5f),
                 line1, scale, ink, 0.8f);
        drawText(r, std::round((x0 + x1 - textWidth(line2, scale)) * 0.5f), std::round(cy + gap * 0.5f), line2, scale,
                 ink, 0.65f);
    }
}

void relay(Raster& r, float x0, float y0, float w, float h, Color body, Color ink)
{
    const float x1 = x0 + w, y1 = y0 + h;
    castShadow(r, x0, y0, x1, y1, 3.0f, 16.0f, 0.6f);
    solidBox(r, x0, y0, x1, y1, 3.0f, body, 3.5f, 42.0f, 22.0f);
    // Mould seam just inside the rim.
    strokeRect(r, x0 + 3.5f, y0 + 3.5f, x1 - 3.5f, y1 - 3.5f, 0.8f, lift(body, -18.0f), 0.5f);
    // Printed coil/contact symbol and ratings.
    const float sx = x0 + 10.0f, sy = y0 + h * 0.5f;
    strokeRect(r, sx, sy - 9.0f, sx + 8.0f, sy + 9.0f, 1.1f, ink, 0.85f);
    line(r, sx + 8.0f, sy - 9.0f, sx, sy + 9.0f, 1.0f, ink, 0.85f);
    line(r, sx + 16.0f, sy - 10.0f, sx + 16.0f, sy - 3.0f, 1.0f, ink, 0.85f);
    line(r, sx + 16.0f, sy - 3.0f, sx + 22.0f, sy + 5.0f, 1.0f, ink, 0.85f);
    line(r, sx + 16.0f, sy + 5.0f, sx + 16.0f, sy + 10.0f, 1.0f, ink, 0.85f);
    const float tx = sx + 30.0f;
    drawText(r, tx, y0 + h * 0.5f - 13.0f, "12VDC", 1.0f, ink, 0.9f);
    drawText(r, tx, y0 + h * 0.5f - 3.5f, "1A 120VAC", 0.8f, ink, 0.85f);
    drawText(r, tx, y0 + h * 0.5f + 5.0f, "2A 30VDC", 0.8f, ink, 0.85f);
}

void sip(Raster& r, float x0, float y0, int pins, bool vertical, Color body)
{
    const float pitch = 11.0f, len = float(pins) * pitch, thick = 9.0f;
    const float x1 = x0 + (vertical ? thick : len), y1 = y0 + (vertical ? len : thick);
    for (int i = 0; i < pins; ++i) {
        const float p = (float(i) + 0.5f) * pitch;
        if (vertical)
            pad(r, x0 + thick * 0.5f, y0 + p, 3.0f);
        else
            pad(r, x0 + p, y0 + thick * 0.5f, 3.0f);
    }
    castShadow(r, x0, y0, x1, y1, 3.0f, 14.0f, 0.55f);
    solidBox(r, x0, y0, x1, y1, 4.0f, body, 3.0f, 40.0f, 14.0f);
    // Pin-1 dot on the top edge.
    fillCircle(r, x0 + (vertical ? thick * 0.5f : 5.5f), y0 + (vertical ? 5.5f : thick * 0.5f), 1.6f, rgb(40, 36, 30), 0.7f);
}

void discCap(Raster& r, float cx, float cy, bool vertical, Color body)
{
    // The pads sit 11 px either side of the centre, with a lead line between them. The body's
    // corner radius equals its half-width hs, so its ends are fully rounded.
    const float span = 11.0f, hl = 8.0f, hs = 3.6f;
    const float ax = vertical ? cx : cx - span, ay = vertical ? cy - span : cy;
    const float bx = vertical ? cx : cx + span, by = vertical ? cy + span : cy;
    pad(r, ax, ay, 3.0f);
    pad(r, bx, by, 3.0f);
    line(r, ax, ay, bx, by, 1.4f, kLead);
    const float x0 = cx - (vertical ? hs : hl), x1 = cx + (vertical ? hs : hl);
    const float y0 = cy - (vertical ? hl : hs), y1 = cy + (vertical ? hl : hs);
    castShadow(r, x0, y0, x1, y1, hs, 12.0f, 0.5f);
    solidBox(r, x0, y0, x1, y1, hs, body, 3.0f, 55.0f, 20.0f);
}

void boxCap(Raster& r, float cx, float cy, float w, float h, Color body, std::string_view text)
{
    const float x0 = cx - w * 0.5f, y0 = cy - h * 0.5f;
    // Pads sit 1 px beyond each end with radius 3, so 4 px of each shows past the body.
    pad(r, x0 - 1.0f, cy, 3.0f);
    pad(r, x0 + w + 1.0f, cy, 3.0f);
    castShadow(r, x0, y0, x0 + w, y0 + h, 1.5f, 12.0f, 0.5f);
    solidBox(r, x0, y0, x0 + w, y0 + h, 1.5f, body, 2.2f, 40.0f, 18.0f);
    drawText(r, std::round(cx - textWidth(text, 0.8f) * 0.5f), std::round(cy - 2.8f), text, 0.8f, rgb(240, 240, 230), 0.8f);
}

void electrolytic(Raster& r, float cx, float cy, float radius)
{
    shadowCircle(r, cx + 0.45f * 24.0f, cy + 0.6f * 24.0f, radius, 6.0f, 0.5f);
    const Color sleeve = rgb(28, 40, 96), stripe = rgb(150, 168, 200);
    r.paint(cx - radius, cy - radius, cx + radius, cy + radius,
            [&](float x, float y) { return sdCircle(x, y, cx, cy, radius); },
            [&](float x, float y) {
                // The part left of cx - 0.55r takes the pale stripe that marks the negative lead.
                // l makes the sleeve brighter towards the upper left.
                const bool minus = x < cx - radius * 0.55f;
                const float l = -((x - cx) * 0.6f + (y - cy) * 0.8f) / radius;
                return lift(minus ? stripe : sleeve, 30.0f * l);
            });
    const float top = radius - 2.4f;
    r.paint(cx - top, cy - top, cx + top, cy + top, [&](float x, float y) { return sdCircle(x, y, cx, cy, top); },
            [&](float x, float y) {
                const float d = std::hypot(x - cx + top * 0.35f, y - cy + top * 0.35f) / top;
                return lift(rgb(170, 174, 180), 46.0f * (0.6f - d));
            });
    // Pressure vent score.
    const Color score = rgb(100, 104, 110);
    line(r, cx, cy, cx, cy - top * 0.72f, 1.1f, score);
    line(r, cx, cy, cx - top * 0.62f, cy + top * 0.36f, 1.1f, score);
    line(r, cx, cy, cx + top * 0.62f, cy + top * 0.36f, 1.1f, score);
    ring(r, cx, cy, top, 1.0f, rgb(210, 214, 220), 0.6f);
}

void axial(Raster& r, float ax, float ay, float bx, float by, float bodyLength, float bodyRadius, Color body,
           const Color* bands, int bandCount)
{
    pad(r, ax, ay, 3.2f);
    pad(r, bx, by, 3.2f);
    line(r, ax, ay, bx, by, 1.5f, kLead);
    // u is the unit direction from a to b. The capsule from p to q with radius bodyRadius is
    // bodyLength long in all, centred on the midpoint m.
    const float len = std::hypot(bx - ax, by - ay);
    const float ux = (bx - ax) / len, uy = (by - ay) / len;
    const float mx = (ax + bx) * 0.5f, my = (ay + by) * 0.5f;
    const float hl = bodyLength * 0.5f - bodyRadius;
    const float px = mx - ux * hl, py = my - uy * hl, qx = mx + ux * hl, qy = my + uy * hl;
    const float ext = hl + bodyRadius;
    castShadow(r, mx - std::fabs(ux) * ext - std::fabs(uy) * bodyRadius, my - std::fabs(uy) * ext - std::fabs(ux) * bodyRadius,
               mx + std::fabs(ux) * ext + std::fabs(uy) * bodyRadius, my + std::fabs(uy) * ext + std::fabs(ux) * bodyRadius,
               bodyRadius, 8.0f, 0.45f);
    r.paint(mx - ext, my - ext, mx + ext, my + ext,
            [&](float x, float y) { return sdSegment(x, y, px, py, qx, qy, bodyRadius); },
            [&](float x, float y) {
                // along: 0..1 from the first pad; across: -1..1 over the cylinder
                const float along = ((x - mx) * ux + (y - my) * uy + ext) / (2.0f * ext);
                float across = ((x - mx) * -uy + (y - my) * ux) / bodyRadius;
                if (-uy * 0.6f + ux * 0.8f > 0.0f)
                    across = -across; // keep the highlight towards the light
                Color c = body;
                for (int i = 0; i < bandCount; ++i) {
                    // Bands start at along 0.2 and follow every 0.15, each 0.09 wide, so they
                    // never overlap. Four bands cover 0.2–0.29, 0.35–0.44, 0.5–0.59 and 0.65–0.74.
                    const float b0 = 0.2f + 0.15f * float(i);
                    if (along > b0 && along < b0 + 0.09f)
                        c = bands[i];
                }
                // lum is 1 on the axis and 0.55 at the rim, plus 0.25 over the strip where across
                // lies between -0.7 and -0.2. The clamp keeps the multiplier between 0.3 and 1.4.
                const float lum = 1.0f - 0.45f * across * across + 0.25f * (across < -0.2f && across > -0.7f ? 1.0f : 0.0f);
                return c * std::clamp(lum, 0.3f, 1.4f);
            });
}

void led(Raster& r, float cx, float cy)
{
    shadowCircle(r, cx + 3.5f, cy + 4.5f, 6.0f, 3.5f, 0.5f);
    r.paint(cx - 6.5f, cy - 6.5f, cx + 6.5f, cy + 6.5f,
            [&](float x, float y) { return std::max(sdCircle(x, y, cx, cy, 6.5f), x - cx - 5.5f); },
            [&](float x, float y) {
                const float d = std::hypot(x - cx, y - cy) / 6.5f;
                return lift(rgb(190, 30, 26), 40.0f * (0.5f - d));
            });
    fillCircle(r, cx - 2.2f, cy - 2.4f, 1.6f, rgb(255, 220, 210), 0.8f);
}

void oscillator(Raster& r, float x0, float y0, float w, float h, std::string_view freq)
{
    castShadow(r, x0, y0, x0 + w, y0 + h, 4.0f, 12.0f, 0.55f);
    r.paint(x0, y0, x0 + w, y0 + h, [&](float x, float y) { return sdBox(x, y, x0, y0, x0 + w, y0 + h, 4.0f); },
            [&](float x, float y) {
                const float t = ((x - x0) / w + (y - y0) / h) * 0.5f;
                // edge is the depth inside the can. Within 2.5 px of the rim the colour darkens,
                // by 22 at the rim and by 11 at 1.25 px in.
                const float edge = -sdBox(x, y, x0, y0, x0 + w, y0 + h, 4.0f);
                return lift(metal(rgb(176, 178, 182), t), edge < 2.5f ? -22.0f * (1.0f - edge / 2.5f) : 0.0f);
            });
    // Glass-bead pin-1 corner on the can.
    fillRect(r, x0 + 2.5f, y0 + h - 6.0f, x0 + 6.0f, y0 + h - 2.5f, rgb(90, 92, 96), 0.8f);
    drawText(r, std::round(x0 + (w - textWidth(freq, 1.0f)) * 0.5f), std::round(y0 + h * 0.5f - 3.5f), freq, 1.0f,
             rgb(30, 30, 34), 0.85f);
}

void screw(Raster& r, float cx, float cy, float radius)
{
    shadowCircle(r, cx + 2.5f, cy + 3.5f, radius, 3.0f, 0.55f);
    r.paint(cx - radius, cy - radius, cx + radius, cy + radius,
            [&](float x, float y) { return sdCircle(x, y, cx, cy, radius); },
            [&](float x, float y) {
                // The head's hot spot lies 0.4 of the radius up and left of centre. The two lines
                // then cut a cross slot reaching 60% of the radius each way.
                const float d = std::hypot(x - cx + radius * 0.4f, y - cy + radius * 0.4f) / radius;
                return lift(rgb(168, 170, 172), 60.0f * (0.55f - d));
            });
    const float s = radius * 0.6f;
    line(r, cx - s, cy, cx + s, cy, 1.6f, rgb(60, 62, 66));
    line(r, cx, cy - s, cx, cy + s, 1.6f, rgb(60, 62, 66));
}

} // namespace bp
