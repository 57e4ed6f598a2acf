#include "ShadeRing.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr float InnerRadiusSquared = 0.5929f;  // 0.77 squared
constexpr float InnerTint = 0.16f;

// Round to nearest, halves to even, as nearbyint does in the default rounding mode, without a
// call into the maths library for every channel: past 2^23 a float has no fraction bits, so
// adding it rounds the blend and taking it away again is exact. Blends lie in 0 to 255.
std::uint8_t Blend(std::uint8_t base, std::uint8_t ring, float w)
{
    constexpr float NoFraction = 8388608.0f;
    const float blend = static_cast<float>(base) * (1.0f - w) + static_cast<float>(ring) * w;
    return static_cast<std::uint8_t>((blend + NoFraction) - NoFraction);
}

}  // namespace

void ShadeRing(TBitmap& image, int maxX, int maxY, float intensity, TColor color, bool whiteCore)
{
    // A circle under two pixels has no ring to draw; it shows what it captured.
    if (maxX < 1 || maxY < 1 || maxX >= image.PixelWidth() || maxY >= image.PixelHeight()) return;
    const std::uint8_t ringRed = color & 0xFF, ringGreen = (color >> 8) & 0xFF, ringBlue = (color >> 16) & 0xFF;
    const float stepX = 2.0f / static_cast<float>(maxX), stepY = 2.0f / static_cast<float>(maxY);
    // Inside the inner radius every pixel takes the same tint: its blends, by base value, once.
    const float innerWeight = InnerTint * intensity;
    std::array<std::array<std::uint8_t, 256>, 3> inner;
    for (int base = 0; base < 256; ++base) {
        const auto b = static_cast<std::uint8_t>(base);
        inner[0][b] = Blend(b, ringBlue, innerWeight);
        inner[1][b] = Blend(b, ringGreen, innerWeight);
        inner[2][b] = Blend(b, ringRed, innerWeight);
    }
    for (int row = 0; row <= maxY; ++row) {
        const float y = static_cast<float>(row) * stepY - 1.0f;
        std::uint8_t* pixel = image.ScanLine(row);
        for (int column = 0; column <= maxX; ++column, pixel += 4) {
            const float x = static_cast<float>(column) * stepX - 1.0f;
            const float d = x * x + y * y;
            if (d >= 1.0f) continue;
            if (d < InnerRadiusSquared) {
                for (size_t channel = 0; channel < 3; ++channel) pixel[channel] = inner[channel][pixel[channel]];
                continue;
            }
            std::uint8_t blue = pixel[0], green = pixel[1], red = pixel[2];
            float w = 1.0f - 8.0f * std::fabs(std::sqrt(d) - 0.875f);
            if (whiteCore) {
                w = 2.0f * w;
                if (w > 1.0f) {
                    blue = green = red = 0xFF;
                    w = 2.0f - w;
                }
            }
            w = w * intensity;
            pixel[0] = Blend(blue, ringBlue, w);
            pixel[1] = Blend(green, ringGreen, w);
            pixel[2] = Blend(red, ringRed, w);
        }
    }
}
