#include "desktop_icon.h"

#include "raster.h"

#include <algorithm>
#include <cmath>

namespace bp {
namespace {

// Straight-alpha RGBA canvas; shapes are laid out on a 32-unit grid and snapped to pixels.
class IconCanvas {
public:
    explicit IconCanvas(int size) : size_(size), unit_(float(size) / 32.0f), px_(size_t(size) * size_t(size)) {}

    int size() const { return size_; }
    float unit() const { return unit_; }
    // A grid position on the pixel grid: edges on whole pixels keep small sizes sharp.
    float snap(float v) const { return std::round(v * unit_); }
    // A width in pixels that never drops below one pixel.
    float stroke(float units) const { return std::max(1.0f, std::round(units * unit_)); }

    template <class Sdf, class Shade>
    void paint(Sdf&& sdf, Shade&& shade, float alpha = 1.0f)
    {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                const float cover = std::clamp(0.5f - sdf(cx, cy), 0.0f, 1.0f) * alpha;
                if (cover > 0.0f)
                    over(px_[size_t(y) * size_t(size_) + size_t(x)], shade(cx, cy), cover);
            }
    }
    template <class Sdf>
    void fill(Sdf&& sdf, Color c, float alpha = 1.0f)
    {
        paint(sdf, [&](float, float) { return c; }, alpha);
    }
    // A soft shadow below a shape: its coverage blurred over `blur` pixels.
    template <class Sdf>
    void shadow(Sdf&& sdf, float dx, float dy, float blur, float alpha)
    {
        paint([&](float x, float y) { return sdf(x - dx, y - dy) / blur; }, [](float, float) { return Color{}; },
              alpha);
    }

    RgbaImage image() const
    {
        RgbaImage out{size_, size_, {}};
        out.pixels.reserve(px_.size() * 4);
        auto q = [](float v) { return uint8_t(std::clamp(int(v + 0.5f), 0, 255)); };
        for (const Pixel& p : px_) {
            out.pixels.insert(out.pixels.end(), {q(p.c.r), q(p.c.g), q(p.c.b), q(p.a * 255.0f)});
        }
        return out;
    }

private:
    struct Pixel {
        Color c;
        float a = 0;
    };
    static void over(Pixel& d, Color c, float a)
    {
        const float outA = a + d.a * (1.0f - a);
        const float keep = d.a * (1.0f - a);
        d.c = (c * a + d.c * keep) * (1.0f / outA);
        d.a = outA;
    }

    int size_;
    float unit_;
    std::vector<Pixel> px_;
};

// A box on the 32-unit grid, its edges snapped to pixels and never thinner than one pixel.
struct Box {
    float x0, y0, x1, y1;
};
Box snapped(const IconCanvas& c, float x0, float y0, float x1, float y1)
{
    Box b{c.snap(x0), c.snap(y0), c.snap(x1), c.snap(y1)};
    b.x1 = std::max(b.x1, b.x0 + 1);
    b.y1 = std::max(b.y1, b.y0 + 1);
    return b;
}
auto boxSdf(Box b, float radius = 0.0f, float inset = 0.0f)
{
    return [=](float x, float y) { return sdBox(x, y, b.x0, b.y0, b.x1, b.y1, radius) + inset; };
}

const Color kBoardEdge = rgb(0, 58, 30);
const Color kBoardTop = rgb(0, 142, 72);
const Color kBoardBottom = rgb(0, 100, 52);
const Color kTrace = rgb(40, 170, 95);
const Color kGold = rgb(222, 178, 60);
const Color kSteelLight = rgb(226, 228, 232);
const Color kSteelDark = rgb(140, 144, 152);
const Color kSteelEdge = rgb(90, 94, 100);
const Color kChip = rgb(34, 34, 38);
const Color kPin = rgb(200, 200, 205);
const Color kRelay = rgb(240, 238, 228);
const Color kRelayEdge = rgb(150, 148, 140);
const Color kLabel = rgb(30, 80, 200);
const Color kRing = rgb(255, 221, 0);
const Color kRingEdge = rgb(128, 110, 0);

void bracket(IconCanvas& c)
{
    const Box bar = snapped(c, 26.5f, 2, 29.5f, 30);
    const Box fold = snapped(c, 26.5f, 2, 31, 4);
    const float edge = c.stroke(0.4f);
    auto shape = [&](float x, float y) { return std::min(boxSdf(bar)(x, y), boxSdf(fold)(x, y)); };
    c.fill(shape, kSteelEdge);
    c.paint([&](float x, float y) { return shape(x, y) + edge; },
            [&](float x, float) { return mix(kSteelLight, kSteelDark, (x - bar.x0) / (bar.x1 - bar.x0)); });
}

void board(IconCanvas& c)
{
    const Box body = snapped(c, 1, 6, 27, 23);
    const Box tab = snapped(c, 5, 22, 23, 28);
    const float radius = std::max(0.0f, c.snap(0.8f));
    auto shape = [&](float x, float y) { return std::min(boxSdf(body, radius)(x, y), boxSdf(tab)(x, y)); };
    if (c.size() >= 48)
        c.shadow(shape, c.unit() * 0.6f, c.unit() * 0.9f, c.unit() * 0.8f, 0.4f);
    const float edge = c.stroke(0.4f);
    c.fill(shape, kBoardEdge);
    c.paint([&](float x, float y) { return shape(x, y) + edge; },
            [&](float, float y) { return mix(kBoardTop, kBoardBottom, (y - body.y0) / (tab.y1 - body.y0)); });
    if (c.size() >= 24) // light catching the top edge
        c.fill(boxSdf({body.x0 + edge, body.y0 + edge, body.x1 - edge, body.y0 + edge + c.stroke(0.3f)}), kTrace, 0.7f);

    // Gold fingers: never closer than two pixels, finer as the icon grows.
    const float pitch = std::max(2.0f, std::round(float(c.size()) / 22.0f));
    const float left = tab.x0 + edge + pitch * 0.5f, right = tab.x1 - edge - pitch * 0.5f;
    const int fingers = std::max(2, int((right - left) / pitch) + 1);
    const float start = std::round((left + right - pitch * float(fingers - 1)) * 0.5f - pitch * 0.25f);
    const float fingerTop = c.snap(24), fingerBottom = tab.y1 - edge;
    for (int i = 0; i < fingers; ++i) {
        const float x = start + pitch * float(i);
        c.fill(boxSdf({x, fingerTop, x + std::max(1.0f, std::round(pitch * 0.5f)), fingerBottom}), kGold);
    }
}

void traces(IconCanvas& c)
{
    if (c.size() < 48)
        return;
    const float half = c.unit() * 0.18f;
    auto trace = [&](float x0, float y0, float x1, float y1) {
        c.fill([&](float x, float y) { return sdSegment(x, y, x0 * c.unit(), y0 * c.unit(), x1 * c.unit(), y1 * c.unit(), half); },
               kTrace, 0.75f);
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

void chip(IconCanvas& c)
{
    const Box body = snapped(c, 3.5f, 16, 12.5f, 20.5f);
    if (c.size() >= 32) {
        const float pitch = c.size() >= 64 ? 1.5f : 2.0f;
        for (float x = 4.5f; x < 12; x += pitch) {
            c.fill(boxSdf(snapped(c, x, 15, x + pitch * 0.45f, 21.5f)), kPin);
        }
    }
    c.fill(boxSdf(body, c.snap(0.2f)), kChip);
    if (c.size() >= 64) // the notch that marks pin 1
        c.fill([&](float x, float y) { return sdCircle(x, y, body.x0, (body.y0 + body.y1) * 0.5f, c.unit() * 0.7f); },
               rgb(70, 70, 76));
}

void relay(IconCanvas& c)
{
    const Box body = snapped(c, 14.5f, 15.5f, 23, 21.5f);
    const float edge = c.stroke(0.3f);
    c.fill(boxSdf(body, c.snap(0.3f)), kRelayEdge);
    c.fill(boxSdf(body, c.snap(0.3f), edge), kRelay);
    if (c.size() >= 24)
        c.fill(boxSdf(snapped(c, 16, 18, 21.5f, 19)), kLabel);
}

void jumpers(IconCanvas& c)
{
    if (c.size() >= 24) { // a bare header: two gold pins
        const Box header = snapped(c, 5.5f, 8, 9, 13);
        c.fill(boxSdf(header), kChip);
        const float cx = (header.x0 + header.x1) * 0.5f, r = std::max(0.6f, c.unit() * 0.7f);
        for (float cy : {c.unit() * 9.4f, c.unit() * 11.6f})
            c.fill([&](float x, float y) { return sdCircle(x, y, cx, cy, r); }, kGold);
    }
    // The jumper the program points at: a capped header ringed in yellow.
    const Box header = snapped(c, 16.5f, 7.5f, 19.5f, 12.5f);
    c.fill(boxSdf(header), kChip);
    const float edge = c.size() >= 32 ? c.stroke(0.3f) : 0.0f;
    c.fill(boxSdf({header.x0 + edge, header.y0 + edge, header.x1 - edge, std::round((header.y0 + header.y1) * 0.5f)}),
           kLabel);
    const float cx = 18 * c.unit(), cy = 10 * c.unit();
    const float radius = 5.0f * c.unit(), width = std::max(1.3f, 1.4f * c.unit());
    if (c.size() >= 24)
        c.fill([&](float x, float y) { return std::fabs(sdCircle(x, y, cx, cy, radius)) - width * 0.5f - c.stroke(0.3f); },
               kRingEdge);
    c.fill([&](float x, float y) { return std::fabs(sdCircle(x, y, cx, cy, radius)) - width * 0.5f; }, kRing);
}

} // namespace

RgbaImage drawDesktopIcon(int size)
{
    IconCanvas c(size);
    bracket(c);
    board(c);
    traces(c);
    chip(c);
    relay(c);
    jumpers(c);
    return c.image();
}

} // namespace bp
