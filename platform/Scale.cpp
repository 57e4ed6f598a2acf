#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Bitmap.h"

namespace {

constexpr int One = 1 << 12;  // the weights of one destination pixel add up to this

// Along one axis, for each destination pixel: the first source pixel it reads and the weights
// of that one and those after it.
struct Taps {
    std::vector<int> first;
    std::vector<int> start;  // into weights; one more entry than pixels
    std::vector<int> weights;
};

Taps AxisTaps(int from, int to)
{
    Taps taps;
    const double scale = static_cast<double>(from) / to;
    std::vector<double> w;
    for (int d = 0; d < to; ++d) {
        w.clear();
        int first;
        if (scale > 1) {
            // Smaller: the average of the source pixels the destination pixel covers.
            const double low = d * scale, high = low + scale;
            first = static_cast<int>(low);
            const int end = std::min(from, static_cast<int>(std::ceil(high)));
            for (int s = first; s < end; ++s) w.push_back(std::min(high, s + 1.0) - std::max(low, static_cast<double>(s)));
        } else {
            // Larger: between the two nearest source pixels.
            const double centre = (d + 0.5) * scale - 0.5;
            first = std::clamp(static_cast<int>(std::floor(centre)), 0, from - 1);
            const double f = std::clamp(centre - first, 0.0, 1.0);
            w.push_back(1 - f);
            if (first + 1 < from) w.push_back(f);
        }
        double total = 0;
        for (double v : w) total += v;
        taps.first.push_back(first);
        taps.start.push_back(static_cast<int>(taps.weights.size()));
        int given = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            const int weight = i + 1 < w.size() ? static_cast<int>(std::lround(w[i] / total * One)) : One - given;
            taps.weights.push_back(weight);
            given += weight;
        }
    }
    taps.start.push_back(static_cast<int>(taps.weights.size()));
    return taps;
}

std::uint32_t Pack(int b, int g, int r)
{
    const auto channel = [](int sum) { return static_cast<std::uint32_t>(std::clamp((sum + One / 2) >> 12, 0, 255)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

// Separable: rows first, into a bitmap as wide as the result, then columns.
TBitmap ScaleSmooth(const TBitmap& source, int width, int height)
{
    if (source.Empty() || width <= 0 || height <= 0) return TBitmap(std::max(width, 0), std::max(height, 0));
    const Taps across = AxisTaps(source.Width(), width), down = AxisTaps(source.Height(), height);
    TBitmap rows(width, source.Height());
    for (int y = 0; y < source.Height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(source.ScanLine(y));
        auto* out = reinterpret_cast<std::uint32_t*>(rows.ScanLine(y));
        for (int x = 0; x < width; ++x) {
            int b = 0, g = 0, r = 0;
            const std::uint32_t* p = in + across.first[static_cast<size_t>(x)];
            for (int k = across.start[static_cast<size_t>(x)]; k < across.start[static_cast<size_t>(x) + 1]; ++k, ++p) {
                const int weight = across.weights[static_cast<size_t>(k)];
                b += weight * static_cast<int>(*p & 0xFF);
                g += weight * static_cast<int>(*p >> 8 & 0xFF);
                r += weight * static_cast<int>(*p >> 16 & 0xFF);
            }
            out[x] = Pack(b, g, r);
        }
    }
    TBitmap result(width, height);
    std::vector<int> sums(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        int row = down.first[static_cast<size_t>(y)];
        for (int k = down.start[static_cast<size_t>(y)]; k < down.start[static_cast<size_t>(y) + 1]; ++k, ++row) {
            const int weight = down.weights[static_cast<size_t>(k)];
            const auto* in = reinterpret_cast<const std::uint32_t*>(rows.ScanLine(row));
            for (int x = 0; x < width; ++x) {
                int* s = &sums[static_cast<size_t>(x) * 3];
                s[0] += weight * static_cast<int>(in[x] & 0xFF);
                s[1] += weight * static_cast<int>(in[x] >> 8 & 0xFF);
                s[2] += weight * static_cast<int>(in[x] >> 16 & 0xFF);
            }
        }
        auto* out = reinterpret_cast<std::uint32_t*>(result.ScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int* s = &sums[static_cast<size_t>(x) * 3];
            out[x] = Pack(s[0], s[1], s[2]);
        }
    }
    return result;
}
