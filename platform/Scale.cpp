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

// Down a column, rows are weighed in 8-bit parts, so that a weighted byte fits 16 bits and whole
// rows of bytes are summed as vectors of 16-bit numbers; so are the two columns a pixel of a
// wider picture blends.
constexpr int ColumnWhole = 1 << 8;

// Along a row of a narrower picture, columns are weighed in 12-bit parts, the three channels of
// a pixel 21 bits apart, so that one multiplication weighs them all: no weighted sum, rounding
// included, outgrows its 20 bits.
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

size_t Index(int i) { return static_cast<size_t>(i); }

// Bytes of N rows, weighed in parts of ColumnWhole, summed and rounded into out. The sum never
// outgrows 16 bits, so a few rows are one pass of vectors.
template <size_t N>
void WeighFewRows(const std::vector<const std::uint8_t*>& rows, const int* weights, std::uint8_t* out, size_t bytes)
{
    const std::uint8_t* in[N];
    std::uint16_t w[N];
    for (size_t k = 0; k < N; ++k) {
        in[k] = rows[k];
        w[k] = static_cast<std::uint16_t>(weights[k]);
    }
    for (size_t i = 0; i < bytes; ++i) {
        auto sum = static_cast<std::uint16_t>(ColumnWhole / 2);
        for (size_t k = 0; k < N; ++k) sum = static_cast<std::uint16_t>(sum + w[k] * in[k][i]);
        out[i] = static_cast<std::uint8_t>(sum >> 8);
    }
}

// Any number of rows, summed a row at a time in sums: the caller keeps it, so a picture needs
// it once.
void WeighRows(const std::vector<const std::uint8_t*>& rows, const int* weights, std::uint8_t* out, size_t bytes,
               std::vector<std::uint16_t>& sums)
{
    switch (rows.size()) {
    case 2: return WeighFewRows<2>(rows, weights, out, bytes);
    case 3: return WeighFewRows<3>(rows, weights, out, bytes);
    default: break;
    }
    sums.assign(bytes, static_cast<std::uint16_t>(ColumnWhole / 2));
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto w = static_cast<std::uint16_t>(weights[k]);
        const std::uint8_t* in = rows[k];
        for (size_t i = 0; i < bytes; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + w * in[i]);
    }
    for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(sums[i] >> 8);
}

// One row of the source's columns a part reads, weighed across into the part's pixels.
class Across {
public:
    virtual ~Across() = default;
    virtual void Weigh(const std::uint32_t* in, std::uint32_t* out) = 0;
};

// Made wider: a pixel blends one column and the next (itself at the last). The two columns of
// each pixel are set side by side, then all their bytes blended as vectors.
class BlendAcross final : public Across {
public:
    BlendAcross(const Taps& taps, int firstColumn)
    {
        const size_t pixels = taps.first.size();
        first_.resize(pixels);
        second_.resize(pixels);
        firstWeights_.resize(pixels * 4);
        for (size_t x = 0; x < pixels; ++x) {
            first_[x] = taps.first[x] - firstColumn;
            second_[x] = first_[x] + taps.start[x + 1] - taps.start[x] - 1;
            std::fill_n(firstWeights_.begin() + static_cast<std::ptrdiff_t>(x * 4), 4,
                        static_cast<std::uint16_t>(taps.weights[Index(taps.start[x])]));
        }
        firsts_.resize(pixels);
        seconds_.resize(pixels);
    }

    void Weigh(const std::uint32_t* in, std::uint32_t* out) override
    {
        // Sizes and places held apart from the members, which the compiler cannot tell from out.
        const size_t pixels = first_.size(), bytes = pixels * 4;
        for (size_t x = 0; x < pixels; ++x) {
            firsts_[x] = in[first_[x]];
            seconds_[x] = in[second_[x]];
        }
        const auto* a = reinterpret_cast<const std::uint8_t*>(firsts_.data());
        const auto* b = reinterpret_cast<const std::uint8_t*>(seconds_.data());
        const std::uint16_t* weights = firstWeights_.data();
        auto* blended = reinterpret_cast<std::uint8_t*>(out);
        for (size_t i = 0; i < bytes; ++i) {
            const std::uint16_t w = weights[i];
            blended[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(w * a[i] + (ColumnWhole - w) * b[i] + ColumnWhole / 2) >> 8);
        }
        for (size_t x = 0; x < pixels; ++x) out[x] |= 0xFF000000u;
    }

private:
    std::vector<int> first_, second_;  // from the first column the part reads
    std::vector<std::uint16_t> firstWeights_;  // the first column's weight, for each byte
    std::vector<std::uint32_t> firsts_, seconds_;
};

// Made narrower: a pixel averages the columns it covers. Every pixel weighs as many columns as
// the widest one, the ones it does not cover with no weight, so a sum is a fixed few steps.
class AverageAcross final : public Across {
public:
    AverageAcross(const Taps& taps, int firstColumn, int columns) : columns_(columns)
    {
        const size_t pixels = taps.first.size();
        for (size_t x = 0; x < pixels; ++x) count_ = std::max(count_, Index(taps.start[x + 1] - taps.start[x]));
        offsets_.resize(pixels);
        weights_.assign(pixels * count_, 0);
        for (size_t x = 0; x < pixels; ++x) {
            offsets_[x] = taps.first[x] - firstColumn;
            std::copy(taps.weights.begin() + taps.start[x], taps.weights.begin() + taps.start[x + 1],
                      weights_.begin() + static_cast<std::ptrdiff_t>(x * count_));
        }
        // Past the columns, for the weightless steps of the last pixels.
        spread_.assign(Index(columns) + count_ - 1, 0);
    }

    void Weigh(const std::uint32_t* in, std::uint32_t* out) override
    {
        // Each column's channels are spread once: a column serves several pixels.
        std::transform(in, in + columns_, spread_.begin(), Spread);
        switch (count_) {
        case 2: Sum<2>(out); break;
        case 3: Sum<3>(out); break;
        default: Sum<0>(out); break;
        }
    }

private:
    template <size_t N>
    void Sum(std::uint32_t* out) const
    {
        const size_t count = N ? N : count_, pixels = offsets_.size();
        const int* offsets = offsets_.data();
        const int* weights = weights_.data();
        const std::uint64_t* spread = spread_.data();
        for (size_t x = 0; x < pixels; ++x) {
            const std::uint64_t* p = spread + offsets[x];
            const int* w = weights + x * count;
            std::uint64_t sum = 0;
            for (size_t k = 0; k < count; ++k) sum += static_cast<std::uint64_t>(w[k]) * p[k];
            out[x] = Gather(sum);
        }
    }

    const int columns_;
    size_t count_ = 1;
    std::vector<int> offsets_;
    std::vector<int> weights_;
    std::vector<std::uint64_t> spread_;
};

// One scaling of source, for the destination pixels of wanted.
class SmoothScaler {
public:
    SmoothScaler(const TBitmap& source, int width, int height, const TRect& wanted)
        : source_(source),
          wanted_(wanted),
          down_(AxisTaps(source.PixelHeight(), height, wanted.Top, wanted.Bottom, ColumnWhole))
    {
        const bool wider = width >= source.PixelWidth();
        const Taps taps = AxisTaps(source.PixelWidth(), width, wanted.Left, wanted.Right, wider ? ColumnWhole : RowWhole);
        firstColumn_ = taps.first.front();
        // The source columns the part reads: each pixel's first one and those after it.
        columns_ = taps.first.back() + (taps.start.back() - taps.start[taps.start.size() - 2]) - firstColumn_;
        if (wider)
            across_ = std::make_unique<BlendAcross>(taps, firstColumn_);
        else
            across_ = std::make_unique<AverageAcross>(taps, firstColumn_, columns_);
    }

    // Down then across: each result row weighs the source rows it covers into one row of the
    // source's columns, which is then weighed across.
    void DownThenAcross(TBitmap& target, TPoint at)
    {
        std::vector<std::uint32_t> row(Index(columns_));
        std::vector<const std::uint8_t*> rows;
        for (int y = 0; y < wanted_.Height(); ++y) {
            rows.clear();
            for (int k = down_.start[Index(y)]; k < down_.start[Index(y) + 1]; ++k)
                rows.push_back(source_.ScanLine(down_.first[Index(y)] + k - down_.start[Index(y)]) + Index(firstColumn_) * 4);
            WeighRows(rows, down_.weights.data() + down_.start[Index(y)], reinterpret_cast<std::uint8_t*>(row.data()), Index(columns_) * 4,
                      sums_);
            across_->Weigh(row.data(), Out(target, at, y));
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
                    across_->Weigh(reinterpret_cast<const std::uint32_t*>(source_.ScanLine(from)) + firstColumn_, kept[slot].data());
                    keptRow[slot] = from;
                }
                rows.push_back(reinterpret_cast<const std::uint8_t*>(kept[slot].data()));
            }
            WeighRows(rows, down_.weights.data() + down_.start[Index(y)], reinterpret_cast<std::uint8_t*>(Out(target, at, y)), width * 4,
                      sums_);
        }
    }

private:
    std::uint32_t* Out(TBitmap& target, TPoint at, int y) const
    {
        return reinterpret_cast<std::uint32_t*>(target.ScanLine(at.Y + y)) + at.X;
    }

    const TBitmap& source_;
    const TRect wanted_;
    const Taps down_;
    int firstColumn_ = 0, columns_ = 0;
    std::unique_ptr<Across> across_;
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
