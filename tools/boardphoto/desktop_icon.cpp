/*
 * Paints the program's desktop icon through the IconPainter interface, so that one drawing in
 * drawIcon serves both the pixel painter and the SVG painter. The parts are layered in call order,
 * and each later part covers the earlier ones. Each part checks p.size() against thresholds of 24,
 * 32, 48 and 64 to add or drop detail.
 */
#include "desktop_icon.h"

#include "pixel_icon_painter.h"
#include "svg_icon_painter.h"

#include <cmath>

namespace bp {
namespace {

const Color kBoardEdge = rgb(0, 58, 30);
const Color kBoardTop = rgb(0, 142, 72);
const Color kBoardBottom = rgb(0, 100, 52);
const Color kTrace = rgb(40, 170, 95);
const Color kGold = rgb(222, 178, 60);
const Color kSteelLight = rgb(226, 228, 232);
const Color kSteelDark = rgb(140, 144, 152);
const Color kSteelEdge = rgb(90, 94, 100);
const Color kChip = rgb(34, 34, 38);
const Color kChipNotch = rgb(70, 70, 76);
const Color kPin = rgb(200, 200, 205);
const Color kRelay = rgb(240, 238, 228);
const Color kRelayEdge = rgb(150, 148, 140);
const Color kLabel = rgb(30, 80, 200);
const Color kRing = rgb(255, 221, 0);
const Color kRingEdge = rgb(128, 110, 0);

// Shapes that overlap are drawn in their edge colour first and then again, inset, in their
// fill: the edge shows only around the outline of the whole.
void framed(IconPainter& p, const std::vector<Box>& shapes, float edge, Color edgeColour, const Paint& inside)
{
    for (const Box& b : shapes)
        p.fill(b, Paint::solid(edgeColour));
    // The inset fills run only after every edge has been painted. If the two passes were
    // interleaved, a later shape's edge would cut a line across an earlier shape's fill where they
    // overlap.
    for (const Box& b : shapes)
        p.fill(b.inset(edge), inside);
}

void bracket(IconPainter& p)
{
    const Box bar = p.box(26.5f, 2, 29.5f, 30);
    const Box fold = p.box(26.5f, 2, 31, 4);
    // The gradient's points are (bar.x0, 0) and (bar.x1, 0), so the steel shades across the bar's
    // width, and the fold takes the same shading.
    framed(p, {bar, fold}, p.stroke(0.4f), kSteelEdge, {kSteelLight, kSteelDark, bar.x0, 0, bar.x1, 0});
}

void board(IconPainter& p)
{
    const Box body = p.box(1, 6, 27, 23, 0.8f);
    const Box tab = p.box(5, 22, 23, 28);
    if (p.size() >= 48)
        p.shadow({body, tab}, p.unit() * 0.6f, p.unit() * 0.9f, p.unit() * 0.8f, 0.4f);
    const float edge = p.stroke(0.4f);
    framed(p, {body, tab}, edge, kBoardEdge, {kBoardTop, kBoardBottom, 0, body.y0, 0, tab.y1});
    if (p.size() >= 24) // light catching the top edge
        p.fill({body.x0 + edge, body.y0 + edge, body.x1 - edge, body.y0 + edge + p.stroke(0.3f)},
               Paint::solid(kTrace, 0.7f));

    // Gold fingers: never closer than two pixels, finer as the icon grows.
    const float pitch = std::max(2.0f, p.align(float(p.size()) / 22.0f));
    const float left = tab.x0 + edge + pitch * 0.5f, right = tab.x1 - edge - pitch * 0.5f;
    // Fingers are centred half a pitch in from each side of the tab. With pitch 2, left 6 and
    // right 40, fingers = int(34 / 2) + 1 = 18 and start = (46 - 34) / 2 - 0.5 = 5.5 before align.
    // The quarter-pitch shift centres each half-pitch-wide finger on its slot.
    const int fingers = std::max(2, int((right - left) / pitch) + 1);
    const float start = p.align((left + right - pitch * float(fingers - 1)) * 0.5f - pitch * 0.25f);
    const float width = std::max(1.0f, p.align(pitch * 0.5f));
    for (int i = 0; i < fingers; ++i) {
        const float x = start + pitch * float(i);
        p.fill({x, p.snap(24), x + width, tab.y1 - edge}, Paint::solid(kGold));
    }
}

void traces(IconPainter& p)
{
    if (p.size() < 48)
        return;
    const float width = p.unit() * 0.36f, u = p.unit();
    auto trace = [&](float x0, float y0, float x1, float y1) {
        p.line(x0 * u, y0 * u, x1 * u, y1 * u, width, Paint::solid(kTrace, 0.75f));
    };
    trace(8, 21, 8, 24);
    trace(10, 21, 11, 23.5f);
    trace(12, 18, 15, 18);
    trace(19, 15.5f, 19, 13);
    trace(23, 18.5f, 26, 18.5f);
    trace(9, 8, 9, 6.8f);
    trace(9, 6.8f, 15, 6.8f);
    trace(15, 6.8f, 17, 8.5f);
    trace(3, 14, 13, 14);
    trace(13, 14, 15, 16);
}

void chip(IconPainter& p)
{
    if (p.size() >= 32) {
        // Pins stand closer from size 64 up. Counting from x = 4.5 while x < 12, pitch 2 gives
        // four pins and pitch 1.5 gives five, each 45% of the pitch wide.
        const float pitch = p.size() >= 64 ? 1.5f : 2.0f;
        for (float x = 4.5f; x < 12; x += pitch)
            p.fill(p.box(x, 15, x + pitch * 0.45f, 21.5f), Paint::solid(kPin));
    }
    // The body is painted after the pins, so only their ends show. The pins span 15 to 21.5 and
    // the body 16 to 20.5, leaving one unit above and below.
    const Box body = p.box(3.5f, 16, 12.5f, 20.5f, 0.2f);
    p.fill(body, Paint::solid(kChip));
    if (p.size() >= 64) // the notch that marks pin 1
        p.circle(body.x0, (body.y0 + body.y1) * 0.5f, p.unit() * 0.7f, Paint::solid(kChipNotch));
}

void relay(IconPainter& p)
{
    const Box body = p.box(14.5f, 15.5f, 23, 21.5f, 0.3f);
    p.fill(body, Paint::solid(kRelayEdge));
    p.fill(body.inset(p.stroke(0.3f)), Paint::solid(kRelay));
    if (p.size() >= 24)
        p.fill(p.box(16, 18, 21.5f, 19), Paint::solid(kLabel));
}

void jumpers(IconPainter& p)
{
    if (p.size() >= 24) { // a bare header: two gold pins
        const Box header = p.box(5.5f, 8, 9, 13);
        p.fill(header, Paint::solid(kChip));
        const float cx = (header.x0 + header.x1) * 0.5f, r = std::max(0.6f, p.unit() * 0.7f);
        for (float cy : {p.unit() * 9.4f, p.unit() * 11.6f})
            p.circle(cx, cy, r, Paint::solid(kGold));
    }
    // The jumper the program points at: a capped header ringed in yellow.
    const Box header = p.box(16.5f, 7.5f, 19.5f, 12.5f);
    p.fill(header, Paint::solid(kChip));
    const float edge = p.size() >= 32 ? p.stroke(0.3f) : 0.0f;
    // The blue cap covers the header's upper half and ends at the aligned midpoint. Below size 32,
    // edge is zero, so the cap reaches the header's sides and top.
    p.fill({header.x0 + edge, header.y0 + edge, header.x1 - edge, p.align((header.y0 + header.y1) * 0.5f)},
           Paint::solid(kLabel));
    const float cx = 18 * p.unit(), cy = 10 * p.unit();
    const float radius = 5.0f * p.unit(), width = std::max(1.3f, 1.4f * p.unit());
    // The dark ring is two strokes wider and painted first, so once the yellow ring goes on, the
    // dark one shows only as a thin rim on each side.
    if (p.size() >= 24)
        p.ring(cx, cy, radius, width + 2 * p.stroke(0.3f), Paint::solid(kRingEdge));
    p.ring(cx, cy, radius, width, Paint::solid(kRing));
}

void drawIcon(IconPainter& p)
{
    bracket(p);
    board(p);
    traces(p);
    chip(p);
    relay(p);
    jumpers(p);
}

} // namespace

RgbaImage drawDesktopIcon(int size)
{
    PixelIconPainter painter(size);
    drawIcon(painter);
    return painter.image();
}

std::string drawScalableDesktopIcon()
{
    SvgIconPainter painter;
    drawIcon(painter);
    return painter.document();
}

} // namespace bp
