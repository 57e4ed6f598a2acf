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

// The three channels of a pixel 21 bits apart, so that one multiplication weighs them all:
// weights are positive and add up to One, so no weighted sum, rounding included, outgrows
// its 20 bits.
constexpr int Lane = 21;

std::uint64_t Spread(std::uint32_t p)
{
    return (p & 0xFF) | static_cast<std::uint64_t>(p >> 8 & 0xFF) << Lane | static_cast<std::uint64_t>(p >> 16 & 0xFF) << 2 * Lane;
}

std::uint32_t Gather(std::uint64_t sum)
{
    constexpr std::uint64_t Half = One / 2, Halves = Half | Half << Lane | Half << 2 * Lane;
    sum += Halves;
    const auto channel = [sum](int lane) { return static_cast<std::uint32_t>(sum >> (lane * Lane + 12) & 0xFF); };
    return 0xFF000000u | channel(2) << 16 | channel(1) << 8 | channel(0);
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
        const int* weight = across.weights.data();
        for (int x = 0; x < width; ++x) {
            std::uint64_t sum = 0;
            const std::uint32_t* p = in + across.first[static_cast<size_t>(x)];
            for (const int* end = across.weights.data() + across.start[static_cast<size_t>(x) + 1]; weight != end; ++weight, ++p)
                sum += static_cast<std::uint64_t>(*weight) * Spread(*p);
            out[x] = Gather(sum);
        }
    }
    TBitmap result(width, height);
    std::vector<std::uint64_t> sums(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        int row = down.first[static_cast<size_t>(y)];
        for (int k = down.start[static_cast<size_t>(y)]; k < down.start[static_cast<size_t>(y) + 1]; ++k, ++row) {
            const auto w = static_cast<std::uint64_t>(down.weights[static_cast<size_t>(k)]);
            const auto* in = reinterpret_cast<const std::uint32_t*>(rows.ScanLine(row));
            for (int x = 0; x < width; ++x) sums[static_cast<size_t>(x)] += w * Spread(in[x]);
        }
        auto* out = reinterpret_cast<std::uint32_t*>(result.ScanLine(y));
        for (int x = 0; x < width; ++x) out[x] = Gather(sums[static_cast<size_t>(x)]);
    }
    return result;
}
