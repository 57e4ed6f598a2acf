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
// bytes are summed as vectors of 16-bit numbers; so are the two columns a pixel of a wider
// picture blends.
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

// One scaling of source, for the destination pixels of wanted.
class SmoothScaler {
public:
    SmoothScaler(const TBitmap& source, int width, int height, const TRect& wanted)
        : source_(source),
          wanted_(wanted),
          wider_(width >= source.PixelWidth()),
          across_(AxisTaps(source.PixelWidth(), width, wanted.Left, wanted.Right, wider_ ? ColumnWhole : RowWhole)),
          down_(AxisTaps(source.PixelHeight(), height, wanted.Top, wanted.Bottom, ColumnWhole)),
          firstColumn_(across_.first.front()),
          // The source columns the part reads: each pixel's first one and those after it.
          columns_(across_.first.back() + (across_.start.back() - across_.start[across_.start.size() - 2]) - firstColumn_),
          spread_(wider_ ? 0 : static_cast<size_t>(columns_))
    {
        if (!wider_) return;
        // Made wider, a result pixel blends one column and the next (itself at the last), with
        // the first one's weight for each of its bytes.
        const size_t pixels = Index(wanted.Width());
        first_.resize(pixels);
        second_.resize(pixels);
        firstWeights_.resize(pixels * 4);
        for (size_t x = 0; x < pixels; ++x) {
            const int taps = across_.start[x + 1] - across_.start[x];
            first_[x] = across_.first[x] - firstColumn_;
            second_[x] = first_[x] + taps - 1;
            std::fill_n(firstWeights_.begin() + static_cast<std::ptrdiff_t>(x * 4), 4,
                        static_cast<std::uint16_t>(across_.weights[Index(across_.start[x])]));
        }
        firsts_.resize(pixels);
        seconds_.resize(pixels);
    }

    // Down then across: each result row weighs the source rows it covers into one row of the
    // source's columns, which is then weighed across.
    void DownThenAcross(TBitmap& target, TPoint at)
    {
        std::vector<std::uint32_t> row(static_cast<size_t>(columns_));
        std::vector<const std::uint8_t*> rows;
        for (int y = 0; y < wanted_.Height(); ++y) {
            rows.clear();
            for (int k = down_.start[Index(y)]; k < down_.start[Index(y) + 1]; ++k)
                rows.push_back(source_.ScanLine(down_.first[Index(y)] + k - down_.start[Index(y)]) + Index(firstColumn_) * 4);
            WeighRows(rows, down_.weights.data() + down_.start[Index(y)], reinterpret_cast<std::uint8_t*>(row.data()), Index(columns_) * 4);
            WeighAcross(row.data(), Out(target, at, y));
        }
    }

    // Across then down, for a picture made taller: a result row reads at most two source rows,
    // and several result rows read the same ones, so each source row is weighed across only once.
    void AcrossThenDown(TBitmap& target, TPoint at)
    {
        const size_t width = Index(wanted_.Width());
        std::vector<std::uint32_t> kept[2] = {std::vector<std::uint32_t>(width), std::vector<std::uint32_t>(width)};
        int keptRow[2] = {-1, -1};
        std::vector<const std::uint8_t*> rows;
        for (int y = 0; y < wanted_.Height(); ++y) {
            rows.clear();
            for (int k = down_.start[Index(y)]; k < down_.start[Index(y) + 1]; ++k) {
                const int from = down_.first[Index(y)] + k - down_.start[Index(y)];
                const size_t slot = Index(from % 2);
                if (keptRow[slot] != from) {
                    WeighAcross(reinterpret_cast<const std::uint32_t*>(source_.ScanLine(from)) + firstColumn_, kept[slot].data());
                    keptRow[slot] = from;
                }
                rows.push_back(reinterpret_cast<const std::uint8_t*>(kept[slot].data()));
            }
            WeighRows(rows, down_.weights.data() + down_.start[Index(y)], reinterpret_cast<std::uint8_t*>(Out(target, at, y)), width * 4);
        }
    }

private:
    static size_t Index(int i) { return static_cast<size_t>(i); }

    std::uint32_t* Out(TBitmap& target, TPoint at, int y) const
    {
        return reinterpret_cast<std::uint32_t*>(target.ScanLine(at.Y + y)) + at.X;
    }

    // Bytes of rows, weighed in parts of ColumnWhole, summed and rounded into out.
    void WeighRows(const std::vector<const std::uint8_t*>& rows, const int* weights, std::uint8_t* out, size_t bytes)
    {
        if (rows.size() == 2) {
            // The common case in one pass, with the same sums.
            const auto w0 = static_cast<std::uint16_t>(weights[0]), w1 = static_cast<std::uint16_t>(weights[1]);
            const std::uint8_t *a = rows[0], *b = rows[1];
            for (size_t i = 0; i < bytes; ++i)
                out[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(w0 * a[i] + w1 * b[i] + ColumnWhole / 2) >> 8);
            return;
        }
        sums_.assign(bytes, 0);
        for (size_t k = 0; k < rows.size(); ++k) {
            const auto w = static_cast<std::uint16_t>(weights[k]);
            const std::uint8_t* in = rows[k];
            for (size_t i = 0; i < bytes; ++i) sums_[i] = static_cast<std::uint16_t>(sums_[i] + w * in[i]);
        }
        for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((sums_[i] + ColumnWhole / 2) >> 8);
    }

    // One row of the source's columns the part reads, weighed across into the result's pixels.
    void WeighAcross(const std::uint32_t* in, std::uint32_t* out)
    {
        if (wider_) {
            // The two columns of each pixel side by side, then all their bytes blended as vectors.
            for (size_t x = 0; x < first_.size(); ++x) {
                firsts_[x] = in[first_[x]];
                seconds_[x] = in[second_[x]];
            }
            const auto* a = reinterpret_cast<const std::uint8_t*>(firsts_.data());
            const auto* b = reinterpret_cast<const std::uint8_t*>(seconds_.data());
            auto* bytes = reinterpret_cast<std::uint8_t*>(out);
            for (size_t i = 0; i < firstWeights_.size(); ++i) {
                const std::uint16_t w = firstWeights_[i];
                bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(w * a[i] + (ColumnWhole - w) * b[i] + ColumnWhole / 2) >> 8);
            }
            for (size_t x = 0; x < first_.size(); ++x) out[x] |= 0xFF000000u;
            return;
        }
        // Each column's channels are spread once: across, a column serves several result pixels.
        std::transform(in, in + columns_, spread_.begin(), Spread);
        const int* weight = across_.weights.data();
        for (int x = 0; x < wanted_.Width(); ++x) {
            std::uint64_t sum = 0;
            const std::uint64_t* p = spread_.data() + (across_.first[Index(x)] - firstColumn_);
            for (const int* end = across_.weights.data() + across_.start[Index(x) + 1]; weight != end; ++weight, ++p)
                sum += static_cast<std::uint64_t>(*weight) * *p;
            out[x] = Gather(sum);
        }
    }

    const TBitmap& source_;
    const TRect wanted_;
    const bool wider_;
    const Taps across_, down_;
    const int firstColumn_, columns_;
    std::vector<std::uint64_t> spread_;
    // Made wider: each result pixel's two columns (from the first the part reads), the first
    // one's weight for each byte, and one row's pixels of those columns.
    std::vector<int> first_, second_;
    std::vector<std::uint16_t> firstWeights_;
    std::vector<std::uint32_t> firsts_, seconds_;
    std::vector<std::uint16_t> sums_;
};

}  // namespace

// Separable, in the order that weighs fewer pixels twice. Made smaller or kept as tall, each
// result row weighs its source rows first; made taller, each source row is weighed across first.
void ScaleSmooth(const TBitmap& source, int width, int height, const TRect& part, TBitmap& target, TPoint at)
{
    const TRect wanted = part.Intersect({0, 0, width, height});
    if (source.Empty() || wanted.IsEmpty()) return;
    SmoothScaler scaler(source, width, height, wanted);
    if (height > source.PixelHeight())
        scaler.AcrossThenDown(target, at);
    else
        scaler.DownThenAcross(target, at);
}

TBitmap ScaleSmooth(const TBitmap& source, int width, int height)
{
    TBitmap result(std::max(width, 0), std::max(height, 0));
    ScaleSmooth(source, width, height, {0, 0, width, height}, result, {0, 0});
    return result;
}
