#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Bitmap.h"

namespace {

// Along one axis, for each destination pixel: the first source pixel it reads and the weights
// of that one and those after it, in parts of one whole.
struct Taps {
    std::vector<int> first;
    std::vector<int> start;  // into weights; one more entry than pixels
    std::vector<int> weights;
};

// For destination pixels begin to end of to; the rest would be weighed the same way.
Taps AxisTaps(int from, int to, int begin, int end, int whole)
{
    Taps taps;
    const double scale = static_cast<double>(from) / to;
    std::vector<double> w;
    for (int d = begin; d < end; ++d) {
        w.clear();
        int first;
        if (scale > 1) {
            // Smaller: the average of the source pixels the destination pixel covers.
            const double low = d * scale, high = low + scale;
            first = static_cast<int>(low);
            const int last = std::min(from, static_cast<int>(std::ceil(high)));
            for (int s = first; s < last; ++s) w.push_back(std::min(high, s + 1.0) - std::max(low, static_cast<double>(s)));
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
        // Rounded as running sums: never negative, and together exactly one whole.
        double running = 0;
        long given = 0;
        for (double v : w) {
            running += v / total;
            const long upTo = std::min(std::lround(running * whole), static_cast<long>(whole));
            taps.weights.push_back(static_cast<int>(upTo - given));
            given = upTo;
        }
        taps.weights.back() += static_cast<int>(whole - given);
    }
    taps.start.push_back(static_cast<int>(taps.weights.size()));
    return taps;
}

// Columns are weighed in 8-bit parts, so that a weighted byte fits 16 bits and whole rows of
// bytes are summed as vectors of 16-bit numbers.
constexpr int ColumnWhole = 1 << 8;

// Rows are weighed in 12-bit parts, the three channels of a pixel 21 bits apart, so that one
// multiplication weighs them all: no weighted sum, rounding included, outgrows its 20 bits.
constexpr int RowWhole = 1 << 12, Lane = 21;

std::uint64_t Spread(std::uint32_t p)
{
    return (p & 0xFF) | static_cast<std::uint64_t>(p >> 8 & 0xFF) << Lane | static_cast<std::uint64_t>(p >> 16 & 0xFF) << 2 * Lane;
}

std::uint32_t Gather(std::uint64_t sum)
{
    constexpr std::uint64_t Half = RowWhole / 2, Halves = Half | Half << Lane | Half << 2 * Lane;
    sum += Halves;
    const auto channel = [sum](int lane) { return static_cast<std::uint32_t>(sum >> (lane * Lane + 12) & 0xFF); };
    return 0xFF000000u | channel(2) << 16 | channel(1) << 8 | channel(0);
}

}  // namespace

// Separable: for each result row, the source rows it covers are weighed into one row of the
// source columns the part reads, which is then weighed across into the result.
void ScaleSmooth(const TBitmap& source, int width, int height, const TRect& part, TBitmap& target, TPoint at)
{
    const TRect wanted = part.Intersect({0, 0, width, height});
    if (source.Empty() || wanted.IsEmpty()) return;
    const Taps across = AxisTaps(source.PixelWidth(), width, wanted.Left, wanted.Right, RowWhole);
    const Taps down = AxisTaps(source.PixelHeight(), height, wanted.Top, wanted.Bottom, ColumnWhole);
    // The source columns the part reads: each pixel's first one and those after it.
    const int firstColumn = across.first.front();
    const int columns = across.first.back() + (across.start.back() - across.start[across.start.size() - 2]) - firstColumn;
    const size_t bytes = static_cast<size_t>(columns) * 4;
    std::vector<std::uint16_t> sums(bytes);
    std::vector<std::uint32_t> row(static_cast<size_t>(columns));
    auto* rowBytes = reinterpret_cast<std::uint8_t*>(row.data());
    // Each column's channels spread once a row: across, a column serves several result pixels.
    std::vector<std::uint64_t> spread(static_cast<size_t>(columns));
    for (int y = 0; y < wanted.Height(); ++y) {
        const auto yi = static_cast<size_t>(y);
        std::fill(sums.begin(), sums.end(), std::uint16_t{0});
        int from = down.first[yi];
        for (int k = down.start[yi]; k < down.start[yi + 1]; ++k, ++from) {
            const auto w = static_cast<std::uint16_t>(down.weights[static_cast<size_t>(k)]);
            const std::uint8_t* in = source.ScanLine(from) + static_cast<size_t>(firstColumn) * 4;
            for (size_t i = 0; i < bytes; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + w * in[i]);
        }
        for (size_t i = 0; i < bytes; ++i) rowBytes[i] = static_cast<std::uint8_t>((sums[i] + ColumnWhole / 2) >> 8);
        std::transform(row.begin(), row.end(), spread.begin(), Spread);

        auto* out = reinterpret_cast<std::uint32_t*>(target.ScanLine(at.Y + y)) + at.X;
        const int* weight = across.weights.data();
        for (int x = 0; x < wanted.Width(); ++x) {
            const auto xi = static_cast<size_t>(x);
            std::uint64_t sum = 0;
            const std::uint64_t* p = spread.data() + (across.first[xi] - firstColumn);
            for (const int* end = across.weights.data() + across.start[xi + 1]; weight != end; ++weight, ++p)
                sum += static_cast<std::uint64_t>(*weight) * *p;
            out[x] = Gather(sum);
        }
    }
}

TBitmap ScaleSmooth(const TBitmap& source, int width, int height)
{
    TBitmap result(std::max(width, 0), std::max(height, 0));
    ScaleSmooth(source, width, height, {0, 0, width, height}, result, {0, 0});
    return result;
}
