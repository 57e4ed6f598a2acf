#include "icon.h"

namespace bp {
namespace {

enum : uint8_t {
    Black = 0, Maroon = 1, Green = 2, Olive = 3, Navy = 4, Purple = 5, Teal = 6, Silver = 7,
    Gray = 8, Red = 9, Lime = 10, Yellow = 11, Blue = 12, Magenta = 13, Cyan = 14, White = 15,
};

class Canvas {
public:
    Canvas() { px_.fill(kTransparent); }
    void set(int x, int y, uint8_t c)
    {
        if (x >= 0 && x < kIconSize && y >= 0 && y < kIconSize)
            px_[size_t(y * kIconSize + x)] = c;
    }
    void rect(int x0, int y0, int x1, int y1, uint8_t c)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, uint8_t c)
    {
        rect(x0, y0, x1, y0, c);
        rect(x0, y1, x1, y1, c);
        rect(x0, y0, x0, y1, c);
        rect(x1, y0, x1, y1, c);
    }
    // Centre and radii in half-pixel units, squared, so the ring stays in integers.
    void ring(int cx2, int cy2, int inner2, int outer2, uint8_t c)
    {
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                const int dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
                const int d = dx * dx + dy * dy;
                if (d >= inner2 && d <= outer2)
                    set(x, y, c);
            }
    }
    const IconPixels& pixels() const { return px_; }

private:
    IconPixels px_;
};

} // namespace

IconPixels drawIcon()
{
    Canvas c;
    // Board with the connector tab below it.
    c.rect(1, 5, 26, 23, Green);
    c.rect(5, 24, 23, 27, Green);
    c.frame(1, 5, 26, 23, Black);
    c.rect(5, 24, 5, 27, Black);
    c.rect(23, 24, 23, 27, Black);
    c.rect(5, 28, 23, 28, Black);
    c.rect(6, 23, 22, 23, Green);
    for (int x = 7; x <= 21; x += 2)
        c.rect(x, 24, x, 27, Yellow);
    for (int x = 2; x <= 25; ++x)
        c.set(x, 6, Teal); // light catching the top edge
    // Mounting bracket.
    c.rect(27, 2, 28, 29, Silver);
    c.rect(29, 2, 29, 29, Gray);
    c.rect(27, 2, 30, 3, Silver);
    c.set(30, 3, Gray);
    // Chips and a relay.
    c.rect(4, 17, 12, 20, Black);
    for (int x = 5; x <= 11; x += 2) {
        c.set(x, 16, Silver);
        c.set(x, 21, Silver);
    }
    c.rect(15, 17, 23, 21, White);
    c.rect(16, 21, 23, 21, Silver);
    c.rect(23, 17, 23, 21, Silver);
    c.rect(17, 19, 20, 19, Blue);
    // Two-pin jumper with a cap, ringed in yellow as the program does.
    c.rect(17, 8, 19, 12, Black);
    c.set(18, 9, Blue);
    c.set(18, 11, Blue);
    c.ring(37, 21, 85, 145, Yellow);
    c.ring(37, 21, 146, 175, Olive);
    // A second, bare jumper.
    c.rect(6, 8, 8, 12, Black);
    c.set(7, 9, Yellow);
    c.set(7, 11, Yellow);
    return c.pixels();
}

} // namespace bp
