/*
 * Renders a synthetic photograph of the I/O card into a Raster of kPhotoWidth by kPhotoHeight
 * pixels. renderBoard seeds one Rng and draws the layers back to front: cloth background and
 * shadows, laminate, copper, holes, silkscreen, fingers, jumpers, chips, relays, passives,
 * connector, bracket, sticker, then a lighting and noise pass. Most shapes go through r.paint with
 * a signed distance function, negative inside, and a colour function. The laminate and copper are
 * clipped by cardSdf. Every random feature reads the shared Rng in call order, so adding or moving
 * a draw changes all later random detail.
 */
#include "board.h"

#include "font.h"
#include "devices.h"

#include <cstdio>
#include <string>

namespace bp {
namespace {

// Card outline: the main body plus the two halves of the edge connector tab.
constexpr float kCardX0 = 6, kCardY0 = 6, kCardX1 = 581, kCardY1 = 572; // right end hides under the bracket
constexpr float kTabY1 = 603;
constexpr float kTab16X0 = 84, kTab16X1 = 253; // 16-bit extension, 18 fingers
constexpr float kTab8X0 = 265, kTab8X1 = 548;  // 8-bit section, 31 fingers
// With a 9 pitch starting 6 in from each tab, the 18 fingers span x 90 to 243 inside the 84–253
// tab and the 31 fingers span 271 to 541 inside 265–548.
constexpr float kFingerPitch = 9;

// The minimum of the three distances is the union of body and tabs. The tabs start 20 above the
// body's lower edge, so they overlap it and leave no seam.
float cardSdf(float x, float y)
{
    const float body = sdBox(x, y, kCardX0, kCardY0, kCardX1, kCardY1, 3.0f);
    const float tab16 = sdBox(x, y, kTab16X0, kCardY1 - 20.0f, kTab16X1, kTabY1, 1.5f);
    const float tab8 = sdBox(x, y, kTab8X0, kCardY1 - 20.0f, kTab8X1, kTabY1, 1.5f);
    return std::min({body, tab16, tab8});
}

// Reference designator such as "K3".
std::string refdes(const char* prefix, int n)
{
    char buf[16];
    // A prefix and number longer than 15 characters are cut off.
    std::snprintf(buf, sizeof buf, "%s%d", prefix, n);
    return buf;
}

// Centre of a hot spot given in the program's 400x400 view of this photo.
struct Point {
    float x, y;
};
constexpr Point hotSpot(float left, float top, float width, float height)
{
    // Maps a hot spot's centre from the 400x400 view into photo pixels: x scales by 1.5 and y by
    // kPhotoHeight/400. For example, hotSpot(71, 106, 98, 29) has x = (71 + 49) × 1.5 = 180.
    return {(left + width * 0.5f) * 1.5f, (top + height * 0.5f) * (float(kPhotoHeight) / 400.0f)};
}

void background(Raster& r, Rng& rng)
{
    const ValueNoise cloth(rng, r.width(), r.height(), 23.0f);
    r.transform([&](int x, int y, Color) {
        const float n = cloth.at(float(x), float(y));
        // Noise gives the cloth texture, and the −0.006·(x+y) term adds a gradient along the
        // diagonal.
        return lift(rgb(44, 46, 52), 7.0f * n - 0.006f * float(x + y));
    });
    // Each shadow is offset 6 right and 8 down from its shape and is drawn before the laminate,
    // which then covers all but the offset fringe.
    shadow(r, kCardX0 + 6, kCardY0 + 8, kCardX1 + 6, kCardY1 + 8, 4.0f, 9.0f, 0.65f);
    shadow(r, kTab16X0 + 6, kCardY1, kTab16X1 + 6, kTabY1 + 8, 2.0f, 9.0f, 0.65f);
    shadow(r, kTab8X0 + 6, kCardY1, kTab8X1 + 6, kTabY1 + 8, 2.0f, 9.0f, 0.65f);
}

void laminate(Raster& r, Rng& rng)
{
    const ValueNoise broad(rng, r.width(), r.height(), 70.0f);
    const ValueNoise fine(rng, r.width(), r.height(), 9.0f);
    r.paint(0, 0, float(r.width()), float(r.height()), cardSdf, [&](float x, float y) {
        // d is the depth inside the card outline: zero at the routed edge and growing inwards.
        const float d = -cardSdf(x, y);
        // Bands 3 to 11 deep get the lighter ring. Within 1.6 of the edge, the fibreglass colour
        // blends in with a weight that reaches 0.5 at the edge; at d = 0.8 the weight is 0.25.
        Color c = lift(pal::mask, 7.0f * broad.at(x, y) + 2.5f * fine.at(x, y));
        // Copper ground ring under the mask reads slightly lighter.
        if (d > 3.0f && d < 11.0f)
            c = mix(c, lift(pal::mask, 14.0f), 0.55f);
        // Bare glass-epoxy shows at the routed edge.
        if (d < 1.6f)
            c = mix(c, rgb(176, 168, 120), 0.5f * (1.6f - d) / 1.6f);
        return c;
    });
}

void trace(Raster& r, std::initializer_list<Point> pts)
{
    const Color copper = lift(pal::mask, 22.0f);
    const Point* prev = nullptr;
    for (const Point& p : pts) {
        if (prev) {
            // The max with cardSdf + 4 intersects the track with the card shrunk by 4, so any
            // track, including random ones aimed off the card, ends 4 inside the edge. The paint
            // box pads the segment's bounds by 1.2 to cover the 1.15 half-width.
            const Point a = *prev;
            // Copper stops short of the routed edge.
            r.paint(std::min(a.x, p.x) - 1.2f, std::min(a.y, p.y) - 1.2f, std::max(a.x, p.x) + 1.2f,
                    std::max(a.y, p.y) + 1.2f,
                    [&](float x, float y) { return std::max(sdSegment(x, y, a.x, a.y, p.x, p.y, 1.15f), cardSdf(x, y) + 4.0f); },
                    [&](float, float) { return copper; }, 0.55f);
        }
        // prev points into the initializer list, which lives for the whole loop.
        prev = &p;
    }
}

// Parallel tracks that run up and then turn towards `toX` at `turnY`,
// nested so that the 45-degree corners stay parallel.
void bundle(Raster& r, float x0, float y0, int count, float toX, float turnY)
{
    // Track k moves k·s sideways in the turn direction and turns k·s lower, so the tracks never
    // cross. From bundle(300, 560, 6, 520, 432), track 0 runs
    // (300,560)→(300,440)→(308,432)→(520,432) and track 1 runs
    // (305.5,560)→(305.5,445.5)→(313.5,437.5)→(520,437.5).
    constexpr float s = 5.5f, c = 8.0f;
    const float dir = toX > x0 ? 1.0f : -1.0f;
    for (int k = 0; k < count; ++k) {
        const float x = x0 + dir * s * float(k), y = turnY + s * float(k);
        trace(r, {{x, y0}, {x, y + c}, {x + dir * c, y}, {toX, y}});
    }
}

// Random 0.05" grid routes with 45-degree corners, ending in vias.
void traces(Raster& r, Rng& rng)
{
    // Coordinates are whole multiples of g, so these tracks sit on a grid.
    constexpr float g = 5.5f;
    for (int i = 0; i < 110; ++i) {
        const float x0 = 20.0f + g * float(rng.below(98)), y0 = 20.0f + g * float(rng.below(96));
        const float dx = g * float(rng.below(30) - 15), dy = g * float(rng.below(30) - 15);
        // c is half the shorter leg, and the middle segment moves c along both axes, which keeps
        // the corner at 45 degrees. With dx = 22 and dy = 11, c = 5.5, and the first shape runs
        // along y0 to x0 + 16.5, diagonally to (x0 + 22, y0 + 5.5), then down to the end point.
        const float c = std::min(std::fabs(dx), std::fabs(dy)) * 0.5f;
        const float sx = dx < 0 ? -1.0f : 1.0f, sy = dy < 0 ? -1.0f : 1.0f;
        const Point a{x0, y0}, e{x0 + dx, y0 + dy};
        if (rng.below(2))
            trace(r, {a, {x0 + dx - sx * c, y0}, {x0 + dx, y0 + sy * c}, e});
        else
            trace(r, {a, {x0, y0 + dy - sy * c}, {x0 + sx * c, y0 + dy}, e});
        via(r, a.x, a.y);
        via(r, e.x, e.y);
    }
    // The first bundle ends at x 520, beyond the connector's tails, so its tracks run under the
    // connector body drawn later.
    bundle(r, 300, 560, 6, 520, 432);   // relay drive out to the connector
    bundle(r, 120, 560, 8, 40, 282);    // data bus up the left side
    bundle(r, 230, 300, 5, 320, 284);   // port chip to the latches
    bundle(r, 330, 150, 4, 420, 112);   // filter clock
    bundle(r, 200, 400, 6, 64, 376);    // opto outputs into the port chip
    // Connector tails fan into the card.
    for (int i = 0; i < 13; ++i) {
        // These rows use the same y = 274 + 12i as the connector's solder tails in dsub, so each
        // track starts at one of its pads at x 510.
        const float y = 274.0f + 12.0f * float(i);
        trace(r, {{510, y}, {494, y}, {488, y - 6}, {470 - 3.0f * float(i % 4), y - 6}});
    }
    // Connector fingers run up into the card.
    auto fingerRoute = [&](float fx) {
        // Each route climbs straight from the finger, jogs sideways on a 45-degree diagonal of
        // |side| in both axes, climbs again and ends in a via. A zero side gives a straight track.
        const float up = 14.0f + g * float(rng.below(8));
        const float side = g * float(rng.below(7) - 3);
        const float top = kCardY1 - up - std::fabs(side) - g * float(rng.below(6));
        trace(r, {{fx, kTabY1 - 8.0f}, {fx, kCardY1 - up}, {fx + side, kCardY1 - up - std::fabs(side)}, {fx + side, top}});
        via(r, fx + side, top);
    };
    for (int i = 0; i < 18; ++i)
        if (rng.below(3))
            fingerRoute(kTab16X0 + 6.0f + kFingerPitch * float(i));
    for (int i = 0; i < 31; ++i)
        if (rng.below(3))
            fingerRoute(kTab8X0 + 6.0f + kFingerPitch * float(i));
}

void fingers(Raster& r)
{
    auto row = [&](float x0, int count) {
        for (int i = 0; i < count; ++i) {
            const float cx = x0 + kFingerPitch * float(i);
            // Each finger is 6.6 wide at a 9 pitch and reaches from 2 inside the card's lower edge
            // to 1.5 short of the tab's end.
            const float fx0 = cx - 3.3f, fx1 = cx + 3.3f, fy0 = kCardY1 - 2.0f, fy1 = kTabY1 - 1.5f;
            r.paint(fx0, fy0, fx1, fy1, [&](float x, float y) { return sdBox(x, y, fx0, fy0, fx1, fy1, 1.2f); },
                    [&](float x, float y) {
                        // u runs from −1 to 1 across the finger and v from 0 to 1 down it. The 0.4
                        // − u² term brightens the middle, −14v darkens towards the tip, and a band
                        // where v is within 0.08 of 0.35 adds 20 as a highlight.
                        const float u = (x - cx) / 3.3f, v = (y - fy0) / (fy1 - fy0);
                        return lift(pal::gold, 26.0f * (0.4f - u * u) - 14.0f * v + (std::fabs(v - 0.35f) < 0.08f ? 20.0f : 0.0f));
                    });
        }
    };
    row(kTab16X0 + 6.0f, 18);
    row(kTab8X0 + 6.0f, 31);
}

void bracket(Raster& r)
{
    // The plate is seen edge-on; its stiffening fold shows as a second strip.
    constexpr float x0 = 578, x1 = 588;
    // The plate at x 578–588 covers the card's right end at 581.
    shadow(r, x0 + 4, 0, x1 + 6, float(r.height()), 0.0f, 5.0f, 0.5f);
    // The distance box extends 10 past both raster edges, so the plate shows no rounded ends.
    r.paint(x0, -2, x1, float(r.height()) + 2, [&](float x, float y) { return sdBox(x, y, x0, -10, x1, float(r.height()) + 10); },
            [&](float x, float y) {
                const float u = (x - x0) / (x1 - x0);
                const float brushed = 6.0f * std::sin(y * 0.37f + u * 3.0f) * std::sin(y * 0.051f);
                // The sign flips at u = 0.55, so the two strips shade in opposite directions and
                // read as a fold. The brushed term gives streaks along y.
                return lift(rgb(170, 173, 176), 50.0f * (0.35f - u) * (u < 0.55f ? 1.0f : -0.6f) + brushed);
            });
    line(r, x0 + 5.5f, 0, x0 + 5.5f, float(r.height()), 1.0f, rgb(90, 92, 96), 0.6f);
    // Attachment tab and screw at the top of the card.
    solidBox(r, 546, 12, x0 + 1, 46, 1.5f, rgb(176, 178, 182), 2.0f, 40.0f, 20.0f);
    // The tab reaches from x 546 to the plate and lies over the card's upper right corner, with
    // the screw at its centre.
    screw(r, 561, 29, 8.5f);
}

void dsub(Raster& r)
{
    constexpr float x0 = 530, x1 = 577, y0 = 228, y1 = 482;
    // Solder tails leave the back of the body and drop into two staggered rows.
    for (int i = 0; i < 13; ++i) {
        const float y = 274.0f + 12.0f * float(i);
        pad(r, 510, y, 3.3f);
        line(r, 510, y, x0 + 2, y, 1.6f, rgb(196, 198, 202));
        if (i < 12) {
            pad(r, 520, y + 6.0f, 3.3f);
            line(r, 520, y + 6.0f, x0 + 2, y + 6.0f, 1.6f, rgb(196, 198, 202));
        }
    }
    castShadow(r, x0, y0, x1, y1, 2.0f, 18.0f, 0.6f);
    solidBox(r, x0, y0 + 22, x1 - 8, y1 - 22, 2.0f, rgb(38, 38, 42), 2.5f, 40.0f, 14.0f);
    // Shell flange against the bracket, with the board-lock ears.
    solidBox(r, x1 - 11, y0, x1 + 1, y1, 1.5f, rgb(184, 186, 190), 2.0f, 50.0f, 24.0f);
    for (float cy : {y0 + 12.0f, y1 - 12.0f}) {
        solidBox(r, x0 + 6, cy - 12, x1 - 6, cy + 12, 2.0f, rgb(176, 178, 182), 2.0f, 44.0f, 20.0f);
        r.paint(541, cy - 9, 559, cy + 9, [&](float x, float y) {
            const float hx = std::fabs(x - 550.0f), hy = std::fabs(y - cy);
            // max(hx·cos30° + hy·sin30°, hy) − 8 is a hexagon with flat top and bottom 8 from the
            // centre.
            return std::max(hx * 0.866f + hy * 0.5f, hy) - 8.0f; // hex standoff
        }, [&](float x, float y) { return lift(rgb(150, 152, 156), 40.0f * ((550.0f - x) + (cy - y)) / 16.0f); });
        fillCircle(r, 550, cy, 3.4f, rgb(26, 26, 28));
    }
    silkText(r, x0 - 4, y1 + 12, "J1");
}

// An upright two-pin jumper row: headers side by side, pins one above the other.
void jumperRow(Raster& r, Point centre, int count, const bool* fitted, Color cap)
{
    // Positions are centred on centre.x: for 8 headers the offsets run from −45.5 to +45.5 in
    // steps of 13. All headers are drawn first, so each fitted shunt lands on top. fitted must
    // hold count entries.
    constexpr float step = 13.0f;
    for (int i = 0; i < count; ++i)
        header(r, centre.x + (float(i) - float(count - 1) * 0.5f) * step, centre.y, 1, 2);
    for (int i = 0; i < count; ++i)
        if (fitted[i])
            shunt(r, centre.x + (float(i) - float(count - 1) * 0.5f) * step, centre.y, true, cap);
}

void rowLabels(Raster& r, Point centre, int count, float y, const char* const* labels)
{
    // The 13 spacing must match jumperRow's step, or the labels drift away from the headers.
    for (int i = 0; i < count; ++i)
        silkTextCentered(r, centre.x + (float(i) - float(count - 1) * 0.5f) * 13.0f, y, labels[i], 0.85f);
}

void jumpers(Raster& r)
{
    // Address block, IRQ 2-7 row, filter block, upgrade header, small header.
    const Point addr = hotSpot(71, 106, 98, 29), irqLow = hotSpot(56, 52, 78, 31), filt = hotSpot(272, 44, 99, 33);
    const Point upg = hotSpot(161, 91, 96, 21), small = hotSpot(189, 120, 36, 22);
    const Point irqHighLower = hotSpot(12, 64, 27, 42), irqHighUpper = hotSpot(12, 32, 28, 27);

    static const char* const kAddr[] = {"A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    static const char* const kIrq[] = {"2", "3", "4", "5", "6", "7"};
    static const char* const kFilt[] = {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7"};
    const bool addrOn[] = {true, true, false, true, true, true, false, false};
    // Only IRQ 5 is fitted, with one shunt in the row.
    const bool irqOn[] = {false, false, false, true, false, false};
    const bool filtOn[] = {true, false, false, true, true, false, false, false};

    // A half-width of 55 covers the eight headers' ±45.5 offsets plus the pins.
    silkBox(r, addr.x - 55, addr.y - 14, addr.x + 55, addr.y + 14);
    rowLabels(r, addr, 8, addr.y + 21.0f, kAddr);
    silkText(r, addr.x - 55, addr.y - 23, "J2");
    jumperRow(r, addr, 8, addrOn, pal::shuntBlack);

    silkBox(r, irqLow.x - 41, irqLow.y - 14, irqLow.x + 41, irqLow.y + 14);
    rowLabels(r, irqLow, 6, irqLow.y + 21.0f, kIrq);
    silkText(r, irqLow.x - 62, irqLow.y - 3.5f, "IRQ");
    silkText(r, irqLow.x - 41, irqLow.y - 23, "J3");
    jumperRow(r, irqLow, 6, irqOn, pal::shuntBlue);

    silkBox(r, filt.x - 55, filt.y - 14, filt.x + 55, filt.y + 14);
    rowLabels(r, filt, 8, filt.y + 21.0f, kFilt);
    silkText(r, filt.x - 55, filt.y - 24, "FILTER");
    silkText(r, filt.x + 43, filt.y - 24, "J4");
    jumperRow(r, filt, 8, filtOn, pal::shuntBlack);

    silkBox(r, upg.x - 57, upg.y - 13, upg.x + 57, upg.y + 13);
    silkText(r, upg.x - 57, upg.y - 24, "UPGRADE");
    silkText(r, upg.x + 45, upg.y - 24, "J5");
    fillRect(r, upg.x - 56, upg.y + 6, upg.x - 53, upg.y + 11, pal::silk, 0.85f); // pin-1 mark
    header(r, upg.x, upg.y, 10, 2);

    silkBox(r, small.x - 19, small.y - 7.5f, small.x + 19, small.y + 7.5f);
    silkText(r, small.x + 22, small.y - 3.5f, "J6");
    header(r, small.x, small.y, 3, 1);
    shunt(r, small.x - 5.5f, small.y, false, pal::shuntBlack);

    // IRQ 10-15 column at the card edge: lying headers, pins side by side.
    const float colX = (irqHighLower.x + irqHighUpper.x) * 0.5f;
    static const char* const kHigh[] = {"15", "14", "12", "11", "10"};
    const float ys[] = {irqHighUpper.y - 7, irqHighUpper.y + 7, irqHighLower.y - 14, irqHighLower.y, irqHighLower.y + 14};
    silkBox(r, colX - 14, ys[0] - 8.5f, colX + 14, ys[1] + 8.5f);
    silkBox(r, colX - 14, ys[2] - 8.5f, colX + 14, ys[4] + 8.5f);
    silkTextCentered(r, colX, (ys[1] + ys[2]) * 0.5f, "IRQ", 0.85f);
    for (int i = 0; i < 5; ++i) {
        silkText(r, colX + 17, ys[i] - 3.0f, kHigh[i], 0.85f);
        header(r, colX, ys[i], 2, 1);
    }
}

void chips(Raster& r)
{
    // Row A: address compare, latches, decode logic.
    dip(r, 70, 256, 20, 33, pal::epoxy, pal::chipInk, "74HCT688N", "9231");
    silkText(r, 70, 226, "U1");
    dip(r, 198, 256, 20, 33, pal::epoxy, pal::chipInk, "74HC574N", "9228");
    silkText(r, 198, 226, "U2");
    // This package has empty markings; the paper label drawn next over its top takes their place.
    dip(r, 326, 256, 20, 33, pal::epoxy, pal::chipInk, "", "");
    // Programmed logic carries a paper label instead of markings.
    fillRect(r, 348, 246, 414, 266, rgb(236, 232, 216), 0.97f, 1.0f);
    drawText(r, 354, 248, "RX4408", 1.0f, rgb(40, 40, 90), 0.9f);
    drawText(r, 354, 258, "U3 V1.2", 0.8f, rgb(40, 40, 90), 0.85f);
    silkText(r, 326, 226, "U3");

    // Row B: the parallel port chip and the relay driver.
    dip(r, 70, 330, 40, 66, pal::epoxy, pal::chipInk, "82C55A-2", "9225");
    silkText(r, 70, 285, "U4");
    dip(r, 318, 330, 18, 33, pal::epoxy, pal::chipInk, "ULN2803A", "9230");
    silkText(r, 318, 300, "U5");
    dip(r, 414, 165, 14, 33, pal::epoxy, pal::chipInk, "74HC14N", "9227");
    silkText(r, 414, 135, "U6");
    dip(r, 222, 78, 16, 33, pal::epoxy, pal::chipInk, "74HC138N", "9229");
    silkText(r, 222, 48, "U7");

    // Row C: input optocouplers.
    for (int i = 0; i < 8; ++i) {
        // Eight couplers at a 44 pitch span x 70 to 378, labelled IC1 to IC8.
        const float x = 70.0f + 44.0f * float(i);
        dip(r, x, 408, 6, 33, pal::optoWhite, rgb(60, 60, 64), "4N35", "");
        silkText(r, x + 8, 431.0f, refdes("IC", i + 1), 0.8f);
    }
}

void relays(Raster& r)
{
    const Color glass = rgb(196, 96, 52), band = rgb(30, 30, 32);
    for (int i = 0; i < 4; ++i) {
        // Four relays at a 106 pitch start at x 70. Each has a silk outline, a K label and a
        // one-band diode D below it.
        const float x = 70.0f + 106.0f * float(i);
        silkBox(r, x - 3, 443, x + 95, 509);
        relay(r, x, 446, 92, 60, pal::relayBlue, rgb(236, 240, 246));
        silkText(r, x, 513, refdes("K", i + 1));
        const Color bands[] = {band};
        axial(r, x + 16, 531, x + 80, 531, 30, 4.2f, glass, bands, 1);
        silkText(r, x + 84, 527.5f, refdes("D", i + 1), 0.85f);
    }
}

void passives(Raster& r)
{
    const Color beige = rgb(214, 190, 150);
    const Color brown = rgb(110, 60, 30), black = rgb(20, 20, 20), orange = rgb(220, 110, 30), goldBand = rgb(190, 150, 60);
    const Color red = rgb(190, 30, 30), yellow = rgb(220, 190, 40), violet = rgb(120, 60, 140);
    // By the resistor colour code, brown-black-orange is 10 kΩ and yellow-violet-red is 4.7 kΩ;
    // gold is the tolerance band.
    const Color tenK[] = {brown, black, orange, goldBand};
    const Color fourSevenK[] = {yellow, violet, red, goldBand};
    const Color ceramic = rgb(64, 104, 178), amber = rgb(196, 132, 48);

    axial(r, 92, 26, 152, 26, 28, 4.3f, beige, tenK, 4);
    silkText(r, 158, 22.5f, "R1", 0.85f);
    axial(r, 92, 48, 152, 48, 28, 4.3f, beige, tenK, 4);
    silkText(r, 158, 44.5f, "R2", 0.85f);
    discCap(r, 182, 35, true, ceramic);
    silkText(r, 190, 18, "C1", 0.85f);

    discCap(r, 80, 181, true, ceramic);
    silkText(r, 73, 198, "C2", 0.85f);
    discCap(r, 510, 165, true, amber);
    silkText(r, 519, 162, "C3", 0.85f);
    boxCap(r, 362, 201, 26, 11, rgb(196, 160, 52), "104");
    silkText(r, 352, 212, "C4", 0.85f);

    sip(r, 379, 20, 9, true, rgb(32, 32, 36));
    silkText(r, 391, 22, "RN1", 0.85f);
    oscillator(r, 482, 12, 50, 36, "2.000");
    silkText(r, 482, 52, "Y1", 0.85f);

    // Left column: pull-ups, bulk capacitor, opto series resistors.
    axial(r, 22, 176, 22, 236, 28, 4.3f, beige, fourSevenK, 4);
    axial(r, 46, 176, 46, 236, 28, 4.3f, beige, fourSevenK, 4);
    silkText(r, 15, 246, "R3 R4", 0.85f);
    electrolytic(r, 34, 284, 17);
    silkText(r, 14, 306, "C10", 0.85f);
    silkText(r, 9, 276, "+", 0.9f);
    discCap(r, 34, 336, false, ceramic);
    silkText(r, 24, 346, "C5", 0.85f);
    sip(r, 30, 362, 9, true, rgb(196, 150, 60));
    silkText(r, 14, 364, "RN2", 0.85f, true);

    // Right side between the logic and the connector.
    boxCap(r, 474, 256, 28, 12, rgb(170, 40, 40), "104");
    silkText(r, 462, 268, "C6", 0.85f);
    electrolytic(r, 466, 330, 18);
    silkText(r, 446, 354, "C11", 0.85f);
    sip(r, 436, 392, 5, false, rgb(196, 150, 60));
    silkText(r, 436, 405, "RN3", 0.85f);
    discCap(r, 470, 424, false, ceramic);
    silkText(r, 486, 428, "C7", 0.85f);
    led(r, 512, 520);
    silkText(r, 504, 530, "LED", 0.85f);
    discCap(r, 505, 470, true, ceramic);
    silkText(r, 490, 486, "C8", 0.85f);

    // Decoupling beside the logic.
    discCap(r, 185, 256, true, ceramic);
    discCap(r, 313, 256, true, ceramic);
    discCap(r, 300, 330, true, ceramic);
}

void silkscreen(Raster& r)
{
    // Drawn after the copper and before the parts, so parts placed over these positions cover the
    // text.
    silkText(r, 222, 17, "RX-4408", 2.2f);
    silkText(r, 322, 24, "REV C", 1.0f);
    silkText(r, 300, 548, "ASSY 4408-01", 1.0f);
    silkText(r, 92, 548, "INPUTS OPTO-ISOLATED", 1.0f);
    silkText(r, 410, 548, "RELAY 1A MAX", 1.0f);
}

// Serial-number sticker from final test.
void sticker(Raster& r, Rng& rng)
{
    // The sticker sits between the relay-driver logic and the oscillator along the top edge.
    constexpr float x0 = 414, y0 = 13, x1 = 470, y1 = 39;
    castShadow(r, x0, y0, x1, y1, 1.0f, 1.5f, 0.35f);
    fillRect(r, x0, y0, x1, y1, rgb(238, 236, 228), 1.0f, 1.0f);
    float x = x0 + 4;
    while (x < x1 - 6) {
        // Bars are 0.8, 1.7 or 2.6 wide with gaps of 0.9 or 1.8, and stop once within 6 of the
        // right end. They end 10 above the bottom, leaving room for the number.
        const float w = 0.8f + 0.9f * float(rng.below(3));
        fillRect(r, x, y0 + 3, x + w, y1 - 10, rgb(24, 24, 26), 0.9f);
        x += w + 0.9f + 0.9f * float(rng.below(2));
    }
    drawText(r, x0 + 9, y1 - 8, "4408 0217", 0.75f, rgb(24, 24, 26), 0.85f);
}

void finish(Raster& r, Rng& rng)
{
    const float w = float(r.width()), h = float(r.height());
    // The blur runs before the lighting and noise, so the grain stays sharp.
    r.blur(1.0f);
    r.transform([&](int x, int y, Color c) {
        const float u = float(x) / w - 0.5f, v = float(y) / h - 0.5f;
        // Light is 1.06 at the centre, 0.80 at the lower right corner (u = v = 0.5) and 1.04 at
        // the upper left (u = v = −0.5).
        const float light = 1.06f - 0.12f * (u + v) - 0.28f * (u * u + v * v);
        // Broad sheen of the lamp on the glossy mask.
        const float sheen = 9.0f * std::exp(-((u + 0.18f) * (u + 0.18f) + (v + 0.22f) * (v + 0.22f)) * 9.0f);
        // One shared grain value shifts all three channels equally, and a smaller draw per channel
        // adds colour noise. That is four Rng draws per pixel, in the order transform visits the
        // pixels.
        const float grain = 1.0f * rng.gauss();
        return Color{c.r * light + sheen + grain + 0.5f * rng.gauss(), c.g * light + sheen + grain + 0.5f * rng.gauss(),
                     c.b * light + sheen + grain + 0.5f * rng.gauss()};
    });
}

} // namespace

Raster renderBoard()
{
    // A fixed seed makes every run produce the same image.
    Rng rng(4408);
    Raster r(kPhotoWidth, kPhotoHeight, Color{});
    // Later layers paint over earlier ones. For example, the holes go over the copper and the
    // bracket over the connector's flange, so this order sets what is visible.
    background(r, rng);
    laminate(r, rng);
    traces(r, rng);
    mountingHole(r, 20, 21, 5.0f);
    mountingHole(r, 30, 540, 5.0f);
    silkscreen(r);
    fingers(r);
    jumpers(r);
    chips(r);
    relays(r);
    passives(r);
    dsub(r);
    bracket(r);
    sticker(r, rng);
    finish(r, rng);
    return r;
}

} // namespace bp
