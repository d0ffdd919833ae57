// The filtered stretching copy in vectors (smooth::SmoothStretchVector), written once with
// Highway and compiled for each target by foreach_target.h, which includes this file once per
// target. For each destination row, the source rows of its span are added up column by column
// (a vector of bytes widened to 16-bit lanes at a time, four lanes a pixel: blue, green, red
// and the top byte), then each destination pixel adds up the columns of its span, and the
// sums are divided by the pixel counts with 16-bit multiplications (Average16).
//
// Spans of up to 256 pixels keep every sum below 2^16, which is the common case; longer spans
// (and spans of more than 257 rows) add the rows up in 32-bit lanes instead and divide pixel
// by pixel as the portable code does. Spans of one or two columns (a zoom's first steps) are
// picked out of vectors of column sums a vector of destination pixels at a time
// (AveragePairs).
//
// The filtered line stretch draws each line as a row of one pixel's height (SmoothLine), its
// spans walked in vectors where they hold one or two pixels (AveragePairsAlong); a block of
// columns is read into lines and put back into the frame by 4 x 4 transposes (GatherColumns,
// PutColumns). Every result is the portable code's, bit for bit.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/SmoothStretchVector.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"
#include "hwy/cache_control.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/AxisMap.h"
#include "platform/graphics/SmoothStretch.h"

// What every target shares, compiled once.
#ifndef TRELVIX_SMOOTH_STRETCH_VECTOR_SHARED
#define TRELVIX_SMOOTH_STRETCH_VECTOR_SHARED
namespace trelvix::smooth {
namespace {

// Rows that 16-bit lanes add up: 257 * 255 = 2^16 - 1.
constexpr std::int32_t MaxRows16 = 257;
// Spans of one or two columns and up to this many rows are added up straight from the picture,
// without column sums in between.
constexpr std::int32_t MaxRowsPicked = 2;
// Spans of more rows than this do not fit 32-bit lanes; the portable code draws them.
constexpr std::int32_t MaxRows32 = 1 << 24;
// How far ahead along a row the picture is asked for, and how many rows ahead a block of
// columns asks for its rows.
constexpr std::int64_t Ahead = 1024;
constexpr std::int64_t RowsAhead = 32;
// Spans of up to this many columns are added up without a branch per pixel.
constexpr std::int32_t MaxUnrolled = 4;
// Columns past the last (zero, or sums that no span takes): room for reading two vectors of
// 64-bit lanes from any column.
constexpr std::int64_t Padding = 32;

// A pixel's channels as the 16-bit parts of a 64-bit number: blue, green, red, top byte from
// the low part up, as the vector code's lanes hold them. Sums of parts add up part by part as
// long as none passes 2^16 - 1.
inline std::uint64_t Parts(std::uint32_t pixel)
{
    return (pixel & 0xFFu) | std::uint64_t{(pixel >> 8) & 0xFFu} << 16 | std::uint64_t{(pixel >> 16) & 0xFFu} << 32 |
           std::uint64_t{pixel >> 24} << 48;
}

inline std::uint32_t Part(std::uint64_t parts, int channel)
{
    return static_cast<std::uint32_t>(parts >> (16 * channel)) & 0xFFFFu;
}

// The 16-bit averages of a row's destination pixels for spans of `Rows` rows: element j of
// each array holds, in each of its four 16-bit lanes, the Add, Multiplier and Shift of pixel
// j's count.
struct TRowAverages {
    std::int32_t Rows = 0;
    std::vector<std::uint64_t> Add, Multiplier, Shift;  // four 16-bit lanes each
};

// An average's numbers, each in four 16-bit lanes.
struct TAverageLanes {
    std::uint64_t Add, Multiplier, Shift;
};

// Working memory kept from paint to paint (per thread, as every paint runs on one).
struct TWorkspace {
    std::vector<std::uint64_t> Columns;    // per source column, its sums in 16-bit parts
    std::vector<std::uint32_t> Wide;       // the same in 32-bit lanes, four a column
    std::vector<std::uint64_t> Sums;       // per destination pixel, its span's sums
    std::vector<std::int32_t> Lo, Count;   // per destination pixel, its column span
    // Spans of one or two columns, a vector of pixels (a group) at a time: each group's first
    // column, and per pixel its span's first and last column from there.
    std::vector<std::int32_t> GroupBase;
    std::vector<std::uint32_t> GroupFirst, GroupSecond;
    TRowAverages Averages[2];              // those of the last two row counts
    std::vector<TAverageLanes> Lookup;     // AveragesFor's
};

TWorkspace& Workspace()
{
    thread_local TWorkspace work;
    return work;
}

// The averages for spans of `rows` rows and count[j] columns (j < n), from the workspace's
// last two when one matches.
const TRowAverages& AveragesFor(TWorkspace& work, std::int32_t rows, const std::int32_t* count, std::size_t n)
{
    if (work.Averages[0].Rows == rows)
        return work.Averages[0];
    std::swap(work.Averages[0], work.Averages[1]);
    TRowAverages& a = work.Averages[0];
    if (a.Rows == rows)
        return a;
    a.Rows = rows;
    a.Add.resize(n);
    a.Multiplier.resize(n);
    a.Shift.resize(n);
    // The averages of the counts that occur, looked up without a branch: counts of a row
    // follow no pattern a processor could predict.
    std::int32_t least = MaxCount16, most = 1;
    for (std::size_t j = 0; j < n; ++j) {
        least = std::min(least, count[j]);
        most = std::max(most, count[j]);
    }
    constexpr std::uint64_t Lanes = 0x0001000100010001ull;
    std::vector<TAverageLanes>& averages = work.Lookup;
    averages.resize(static_cast<std::size_t>(most - least + 1));
    for (std::int32_t c = least; c <= most; ++c) {
        const TAverage16 average = Average16(static_cast<std::uint32_t>(rows * c));
        averages[static_cast<std::size_t>(c - least)] = {average.Add * Lanes, average.Multiplier * Lanes,
                                                         average.Shift * Lanes};
    }
    for (std::size_t j = 0; j < n; ++j) {
        const TAverageLanes& average = averages[static_cast<std::size_t>(count[j] - least)];
        a.Add[j] = average.Add;
        a.Multiplier[j] = average.Multiplier;
        a.Shift[j] = average.Shift;
    }
    return a;
}

// Each destination pixel's sums: the sums of the columns of its span, in 16-bit parts.
// `columns` has Padding parts past the last column, read where no span takes them.
void AddColumns(const std::uint64_t* columns, const std::int32_t* lo, const std::int32_t* count, std::size_t n,
                std::int32_t longest, std::uint64_t* sums)
{
    if (longest == 1) {
        for (std::size_t j = 0; j < n; ++j)
            sums[j] = columns[lo[j]];
    } else if (longest <= MaxUnrolled) {
        // Whether a span is one column longer follows no pattern a processor could predict:
        // masks instead of branches.
        for (std::size_t j = 0; j < n; ++j) {
            const std::uint64_t* c = columns + lo[j];
            std::uint64_t sum = c[0];
            for (std::int32_t k = 1; k < MaxUnrolled; ++k)
                sum += c[k] & (std::uint64_t{0} - static_cast<std::uint64_t>(k < count[j]));
            sums[j] = sum;
        }
    } else {
        for (std::size_t j = 0; j < n; ++j) {
            const std::uint64_t* c = columns + lo[j];
            std::uint64_t sum = 0;
            for (std::int32_t k = 0; k < count[j]; ++k)
                sum += c[k];
            sums[j] = sum;
        }
    }
}

} // namespace
} // namespace trelvix::smooth
#endif // TRELVIX_SMOOTH_STRETCH_VECTOR_SHARED

HWY_BEFORE_NAMESPACE();
namespace trelvix::smooth::HWY_NAMESPACE {
#if HWY_TARGET == HWY_SCALAR
// Highway's fallback of one lane never runs vector code (see VectorCodeRuns).
bool SmoothStretch(const TSmoothCopy&) { return false; }
bool SmoothLine(const TSmoothLine&) { return false; }
bool GatherColumns(const TColumnBlock&) { return false; }
bool PutColumns(const TColumnPut&) { return false; }
#else
namespace {

namespace hn = hwy::HWY_NAMESPACE;
using D16 = hn::ScalableTag<std::uint16_t>;
using D8 = hn::Rebind<std::uint8_t, D16>;
using D32 = hn::ScalableTag<std::uint32_t>;
using D16Half = hn::Rebind<std::uint16_t, D32>;

// The sums of `rows` rows (stride pixels apart) of `width` pixels from `first` into
// columns[0 ... width - 1], in 16-bit parts: rows <= MaxRows16.
void AddRows(const std::uint32_t* first, std::size_t stride, std::int32_t rows, std::int64_t width,
             std::uint64_t* columns)
{
    const D16 d;
    const D8 d8;
    const auto N = static_cast<std::int64_t>(hn::Lanes(d));  // lanes, a quarter as many pixels
    const std::int64_t lanes = 4 * width;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(first);
    const std::size_t rowBytes = 4 * stride;
    auto* out = reinterpret_cast<std::uint16_t*>(columns);
    std::int64_t i = 0;
    // Four vectors of columns at a time down all the rows, then one.
    for (; i + 4 * N <= lanes; i += 4 * N) {
        const std::uint8_t* p = bytes + i;
        hwy::Prefetch(p + Ahead);
        auto s0 = hn::PromoteTo(d, hn::LoadU(d8, p)), s1 = hn::PromoteTo(d, hn::LoadU(d8, p + N));
        auto s2 = hn::PromoteTo(d, hn::LoadU(d8, p + 2 * N)), s3 = hn::PromoteTo(d, hn::LoadU(d8, p + 3 * N));
        for (std::int32_t r = 1; r < rows; ++r) {
            p += rowBytes;
            hwy::Prefetch(p + Ahead);
            s0 = hn::Add(s0, hn::PromoteTo(d, hn::LoadU(d8, p)));
            s1 = hn::Add(s1, hn::PromoteTo(d, hn::LoadU(d8, p + N)));
            s2 = hn::Add(s2, hn::PromoteTo(d, hn::LoadU(d8, p + 2 * N)));
            s3 = hn::Add(s3, hn::PromoteTo(d, hn::LoadU(d8, p + 3 * N)));
        }
        hn::StoreU(s0, d, out + i);
        hn::StoreU(s1, d, out + i + N);
        hn::StoreU(s2, d, out + i + 2 * N);
        hn::StoreU(s3, d, out + i + 3 * N);
    }
    for (; i + N <= lanes; i += N) {
        const std::uint8_t* p = bytes + i;
        auto s = hn::PromoteTo(d, hn::LoadU(d8, p));
        for (std::int32_t r = 1; r < rows; ++r)
            s = hn::Add(s, hn::PromoteTo(d, hn::LoadU(d8, p += rowBytes)));
        hn::StoreU(s, d, out + i);
    }
    // The last pixels, fewer than a vector holds.
    for (std::int64_t x = i / 4; x < width; ++x) {
        std::uint64_t sum = 0;
        for (std::int32_t r = 0; r < rows; ++r)
            sum += Parts(first[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(x)]);
        columns[x] = sum;
    }
}

// Prepares AveragePairs for the n spans [lo[j], lo[j] + count[j]) that never go back and hold
// at most two columns.
void PlanPairs(TWorkspace& work, const std::int32_t* lo, const std::int32_t* count, std::size_t n)
{
    const hn::ScalableTag<std::uint64_t> d;
    const std::size_t N = hn::Lanes(d);
    const std::size_t groups = (n + N - 1) / N;
    work.GroupBase.resize(groups);
    work.GroupFirst.assign(groups * N, 0);
    work.GroupSecond.assign(groups * N, 0);
    for (std::size_t g = 0; g < groups; ++g) {
        const std::int32_t base = lo[g * N];
        work.GroupBase[g] = base;
        for (std::size_t j = g * N; j < std::min(n, (g + 1) * N); ++j) {
            // Below 2N - 1, as the spans move forward by two columns at most.
            work.GroupFirst[j] = static_cast<std::uint32_t>(lo[j] - base);
            work.GroupSecond[j] = static_cast<std::uint32_t>(lo[j] - base + count[j] - 1);
        }
    }
}

// Lane index[i] of the pair of vectors (first, second): of first below N, of second from N on.
template <class D, class V>
HWY_INLINE V PickOfTwo(D d, V first, V second, V index)
{
    const V lane = hn::And(index, hn::Set(d, hn::Lanes(d) - 1));
    const auto indices = hn::IndicesFromVec(d, lane);
    return hn::IfThenElse(hn::Eq(index, lane), hn::TableLookupLanes(first, indices),
                          hn::TableLookupLanes(second, indices));
}

// The n destination pixels of a row whose spans PlanPairs planned, each span `rows` rows
// high (2 * rows <= MaxCount16), into out[]: each group's pixels pick their columns out of the
// two vectors of columns from the group's first, add them up and divide.
//
// A span of one column counts its column twice, so that every pixel divides by 2 * rows:
// (2s + rows) div (2 * rows) = (s + rows div 2) div rows, as the two numerators differ by a
// half at most (for odd rows), which never reaches the next multiple of rows.
//
// The columns come from the column sums `columns` (column x at columns[x - offset]), or, with
// FromPicture, are added up from the picture's rows directly: `picture` is the first column of
// the first row, `stride` pixels from the next; then the groups' columns must lie within the
// picture's rows.
template <bool FromPicture>
void AveragePairs(const TWorkspace& work, const std::uint64_t* columns, std::int32_t offset,
                  const std::uint32_t* picture, std::size_t stride, std::int32_t rows, std::size_t groupBegin,
                  std::size_t groupEnd, std::size_t n, std::uint32_t* out)
{
    const hn::ScalableTag<std::uint64_t> d64;
    const hn::Rebind<std::uint32_t, decltype(d64)> d32;
    const hn::Repartition<std::uint16_t, decltype(d64)> d;
    const hn::Rebind<std::uint8_t, decltype(d)> d8;
    const hn::RebindToSigned<decltype(d)> di;
    const std::size_t N = hn::Lanes(d64);
    const TAverage16 average = Average16(2 * static_cast<std::uint32_t>(rows));
    const auto add = hn::Set(d, average.Add), multiplier = hn::Set(d, average.Multiplier);
    const int shift = average.Shift;
    // Every pixel's top byte is 0.
    const auto colours = hn::BitCast(d, hn::Set(d64, 0x0000FFFFFFFFFFFFull));
    // Pointers of its own: the pixels stored through `out` might, as far as the compiler
    // knows, change the workspace's vectors.
    const std::int32_t* bases = work.GroupBase.data();
    const std::uint32_t* firsts = work.GroupFirst.data();
    const std::uint32_t* seconds = work.GroupSecond.data();
    for (std::size_t g = groupBegin; g < groupEnd; ++g) {
        hn::Vec<decltype(d64)> low, high;
        if constexpr (FromPicture) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(picture + bases[g]);
            auto lowSums = hn::PromoteTo(d, hn::LoadU(d8, p)), highSums = hn::PromoteTo(d, hn::LoadU(d8, p + 4 * N));
            for (std::int32_t r = 1; r < rows; ++r) {
                p += 4 * stride;
                lowSums = hn::Add(lowSums, hn::PromoteTo(d, hn::LoadU(d8, p)));
                highSums = hn::Add(highSums, hn::PromoteTo(d, hn::LoadU(d8, p + 4 * N)));
            }
            low = hn::BitCast(d64, lowSums);
            high = hn::BitCast(d64, highSums);
        } else {
            const std::uint64_t* c = columns + (bases[g] - offset);
            low = hn::LoadU(d64, c);
            high = hn::LoadU(d64, c + N);
        }
        const auto first = hn::PromoteTo(d64, hn::LoadU(d32, firsts + g * N));
        const auto second = hn::PromoteTo(d64, hn::LoadU(d32, seconds + g * N));
        const auto sum = hn::Add(PickOfTwo(d64, low, high, first), PickOfTwo(d64, low, high, second));
        const auto v = hn::Add(hn::BitCast(d, sum), add);
        const auto q = hn::ShiftRightSame(hn::MulHigh(v, multiplier), shift);
        const auto pixels = hn::DemoteTo(d8, hn::BitCast(di, hn::And(q, colours)));
        if ((g + 1) * N <= n) {
            hn::StoreU(pixels, d8, reinterpret_cast<std::uint8_t*>(out + g * N));
        } else {
            alignas(64) std::uint32_t last[HWY_MAX_BYTES / 8];
            hn::StoreU(pixels, d8, reinterpret_cast<std::uint8_t*>(last));
            std::copy_n(last, n - g * N, out + g * N);
        }
    }
}

// wide[4x + c] += part c of columns[x], for x < width.
void Widen(const std::uint64_t* columns, std::int64_t width, std::uint32_t* wide)
{
    const D32 d;
    const D16Half dh;
    const auto N = static_cast<std::int64_t>(hn::Lanes(d));
    const auto* in = reinterpret_cast<const std::uint16_t*>(columns);
    std::int64_t i = 0;
    for (; i + N <= 4 * width; i += N)
        hn::StoreU(hn::Add(hn::LoadU(d, wide + i), hn::PromoteTo(d, hn::LoadU(dh, in + i))), d, wide + i);
    for (std::int64_t x = i / 4; x < width; ++x)
        for (int c = 0; c < 4; ++c)
            wide[4 * x + c] += Part(columns[x], c);
}

// out[j] = the average of the pixels whose sums are sums[j], for j < n, with the averages of
// `averages` (16-bit parts throughout).
void Divide(const std::uint64_t* sums, const TRowAverages& averages, std::int64_t n, std::uint32_t* out)
{
    const D16 d;
    const D8 d8;
    const hn::RebindToSigned<D16> di;
    const hn::Repartition<std::uint64_t, D16> d64;
    const auto N = static_cast<std::int64_t>(hn::Lanes(d));
    const auto* in = reinterpret_cast<const std::uint16_t*>(sums);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out);
    const auto* add = reinterpret_cast<const std::uint16_t*>(averages.Add.data());
    const auto* multiplier = reinterpret_cast<const std::uint16_t*>(averages.Multiplier.data());
    const auto* shift = reinterpret_cast<const std::uint16_t*>(averages.Shift.data());
    // Every pixel's top byte is 0.
    const auto colours = hn::BitCast(d, hn::Set(d64, 0x0000FFFFFFFFFFFFull));
    std::int64_t i = 0;
    for (; i + N <= 4 * n; i += N) {
        const auto v = hn::Add(hn::LoadU(d, in + i), hn::LoadU(d, add + i));
        const auto q = hn::And(hn::MulHigh(v, hn::LoadU(d, multiplier + i)) >> hn::LoadU(d, shift + i), colours);
        hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, q)), d8, bytes + i);
    }
    for (std::int64_t j = i / 4; j < n; ++j) {
        const auto lane = [](std::uint64_t lanes) { return static_cast<std::uint16_t>(lanes & 0xFFFF); };
        const TAverage16 average{lane(averages.Add[static_cast<std::size_t>(j)]),
                                 lane(averages.Multiplier[static_cast<std::size_t>(j)]),
                                 lane(averages.Shift[static_cast<std::size_t>(j)])};
        out[j] = average(Part(sums[j], 2)) << 16 | average(Part(sums[j], 1)) << 8 | average(Part(sums[j], 0));
    }
}

} // namespace

bool SmoothStretch(const TSmoothCopy& copy)
{
    const AxisMap& xs = copy.Columns;
    const AxisMap& ys = copy.Rows;
    const std::int32_t firstColumn = xs.SourceFirst();
    const std::int64_t width = xs.SourceLast() - firstColumn;
    std::int32_t longestRows = 1;
    for (std::int32_t y = ys.Begin; y < ys.End; ++y)
        longestRows = std::max(longestRows, ys.SpanEnd(y) - ys.SpanBegin(y));
    if (longestRows > MaxRows32)
        return false;

    TWorkspace& work = Workspace();
    // Each destination pixel's column span, from the first source column.
    const auto n = static_cast<std::size_t>(xs.Count());
    work.Lo.resize(n);
    work.Count.resize(n);
    std::int32_t longest = 1;
    for (std::int32_t x = xs.Begin; x < xs.End; ++x) {
        const auto j = static_cast<std::size_t>(x - xs.Begin);
        work.Lo[j] = xs.SpanBegin(x) - firstColumn;
        work.Count[j] = xs.SpanEnd(x) - xs.SpanBegin(x);
        longest = std::max(longest, work.Count[j]);
    }
    work.Averages[0].Rows = work.Averages[1].Rows = 0;  // another copy's
    work.Columns.assign(static_cast<std::size_t>(width + Padding), 0);
    work.Sums.resize(n + Padding);
    // Spans of one or two columns that move forward are picked out of vectors.
    const bool pairs = longest <= 2 && xs.SpanBegin(xs.End - 1) >= xs.SpanBegin(xs.Begin);
    if (pairs)
        PlanPairs(work, work.Lo.data(), work.Count.data(), n);
    const std::size_t pairLanes = hn::Lanes(hn::ScalableTag<std::uint64_t>());
    TAveragers averagers;

    for (std::int32_t y = ys.Begin; y < ys.End; ++y) {
        const std::int32_t top = ys.SpanBegin(y), rows = ys.SpanEnd(y) - top;
        const std::uint32_t* first = copy.Source + static_cast<std::size_t>(top) * copy.SourceStride + firstColumn;
        std::uint32_t* out = copy.Target + static_cast<std::size_t>(y) * copy.TargetStride + xs.Begin;
        if (rows <= MaxRows16 && static_cast<std::int64_t>(rows) * longest <= MaxCount16) {
            if (pairs && rows <= MaxRowsPicked) {
                // The groups whose columns lie within the picture's rows add them up there;
                // the rest from column sums.
                const std::size_t groups = work.GroupBase.size();
                const std::int64_t room = static_cast<std::int64_t>(copy.SourceStride) - firstColumn;
                std::size_t picked = 0;
                while (picked < groups && work.GroupBase[picked] + 2 * static_cast<std::int64_t>(pairLanes) <= room)
                    ++picked;
                AveragePairs<true>(work, nullptr, 0, first, copy.SourceStride, rows, 0, picked, n, out);
                if (picked < groups) {
                    const std::int32_t offset = work.GroupBase[picked];
                    AddRows(first + offset, copy.SourceStride, rows, width - offset, work.Columns.data());
                    AveragePairs<false>(work, work.Columns.data(), offset, nullptr, 0, rows, picked, groups, n, out);
                }
                continue;
            }
            AddRows(first, copy.SourceStride, rows, width, work.Columns.data());
            if (pairs && 2 * rows <= static_cast<std::int32_t>(MaxCount16)) {
                AveragePairs<false>(work, work.Columns.data(), 0, nullptr, 0, rows, 0, work.GroupBase.size(), n, out);
            } else {
                AddColumns(work.Columns.data(), work.Lo.data(), work.Count.data(), n, longest, work.Sums.data());
                Divide(work.Sums.data(), AveragesFor(work, rows, work.Count.data(), n), static_cast<std::int64_t>(n),
                       out);
            }
            continue;
        }
        // Longer spans: 32-bit sums, added up MaxRows16 rows at a time.
        work.Wide.assign(static_cast<std::size_t>(4 * width), 0);
        for (std::int32_t r = 0; r < rows; r += MaxRows16) {
            AddRows(first + static_cast<std::size_t>(r) * copy.SourceStride, copy.SourceStride,
                    std::min(MaxRows16, rows - r), width, work.Columns.data());
            Widen(work.Columns.data(), width, work.Wide.data());
        }
        const std::uint32_t* wide = work.Wide.data();
        const std::int32_t* lo = work.Lo.data();
        const std::int32_t* count = work.Count.data();
        for (std::size_t j = 0; j < n; ++j) {
            TChannelSums sum;
            for (const std::uint32_t* c = wide + 4 * lo[j]; c < wide + 4 * (lo[j] + count[j]); c += 4) {
                sum.B += c[0];
                sum.G += c[1];
                sum.R += c[2];
            }
            const auto pixels = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(count[j]);
            out[j] = sum.Average(averagers.For(pixels));
        }
    }
    return true;
}

// A line of spans of one or two pixels (Width < 2 * Length), each destination pixel's span
// walked in vectors: lanes hold a_j and j * Width mod Length of the group's pixels, and a span
// holds two pixels where the remainder passes Length. The pixels are added up and divided as
// AveragePairs does it.
void AveragePairsAlong(const TSmoothLine& line, const std::uint64_t* columns)
{
    const hn::ScalableTag<std::int64_t> d64;
    const hn::RebindToUnsigned<decltype(d64)> du64;
    const hn::Repartition<std::uint16_t, decltype(d64)> d;
    const hn::Rebind<std::uint8_t, decltype(d)> d8;
    const hn::RebindToSigned<decltype(d)> di;
    const std::size_t N = hn::Lanes(d64);
    const auto s = static_cast<std::uint64_t>(line.Width), length = static_cast<std::uint64_t>(line.Length);
    TSpanWalk walk(s, length, static_cast<std::uint64_t>(line.First));
    alignas(64) std::int64_t a[HWY_MAX_BYTES / 8], rest[HWY_MAX_BYTES / 8];
    const std::int64_t whole = static_cast<std::int64_t>(walk.Whole);
    for (std::size_t i = 0; i < N; ++i) {
        a[i] = static_cast<std::int64_t>(walk.A);
        rest[i] = static_cast<std::int64_t>(walk.Rest);
        walk.Step();
    }
    // A group of N pixels on: a grows by `ahead`, the remainder by `more` (N * s = ahead * L + more).
    const auto ahead = hn::Set(d64, static_cast<std::int64_t>(N * s / length));
    const auto more = hn::Set(d64, static_cast<std::int64_t>(N * s % length));
    const auto L = hn::Set(d64, static_cast<std::int64_t>(length));
    // r + Part >= L and r >= L, as the comparisons the lanes have.
    const auto beforePassing = hn::Set(d64, static_cast<std::int64_t>(length - walk.Part - 1));
    const auto beforeL = hn::Set(d64, static_cast<std::int64_t>(length - 1));
    const auto second = hn::Set(d64, whole);  // a span of two pixels has its second at a + 1
    const auto zero = hn::Zero(d64);
    auto A = hn::Load(d64, a), R = hn::Load(d64, rest);
    const TAverage16 average = Average16(2);
    const auto add = hn::Set(d, average.Add), multiplier = hn::Set(d, average.Multiplier);
    const int shift = average.Shift;
    const auto colours = hn::BitCast(d, hn::Set(du64, 0x0000FFFFFFFFFFFFull));
    std::uint32_t* out = line.Out;
    for (std::size_t g = 0; g * N < line.Count; ++g) {
        const std::int64_t base = hn::GetLane(A);
        const std::uint64_t* c = columns + base;
        const auto low = hn::LoadU(du64, c), high = hn::LoadU(du64, c + N);
        const auto first = hn::BitCast(du64, hn::Sub(A, hn::Set(d64, base)));
        const auto two = hn::Lt(beforePassing, R);
        const auto last = hn::Add(first, hn::BitCast(du64, hn::IfThenElse(two, second, zero)));
        const auto sum = hn::Add(PickOfTwo(du64, low, high, first), PickOfTwo(du64, low, high, last));
        const auto q = hn::ShiftRightSame(hn::MulHigh(hn::Add(hn::BitCast(d, sum), add), multiplier), shift);
        const auto pixels = hn::DemoteTo(d8, hn::BitCast(di, hn::And(q, colours)));
        if ((g + 1) * N <= line.Count) {
            hn::StoreU(pixels, d8, reinterpret_cast<std::uint8_t*>(out + g * N));
        } else {
            alignas(64) std::uint32_t end[HWY_MAX_BYTES / 8];
            hn::StoreU(pixels, d8, reinterpret_cast<std::uint8_t*>(end));
            std::copy_n(end, line.Count - g * N, out + g * N);
        }
        A = hn::Add(A, ahead);
        R = hn::Add(R, more);
        const auto carry = hn::Lt(beforeL, R);
        A = hn::Add(A, hn::IfThenElse(carry, hn::Set(d64, 1), zero));
        R = hn::Sub(R, hn::IfThenElse(carry, L, zero));
    }
}

// Asks for the block's four rows from `from` on (those before `end`): rows a page or more
// apart, which the processor does not fetch ahead by itself. Prefetching changes no pixel.
HWY_INLINE void PrefetchRows(const std::uint32_t* at, std::size_t stride, std::int64_t from, std::int64_t end)
{
    for (std::int64_t y = from; y < std::min(from + 4, end); ++y) {
        const std::uint32_t* row = at + static_cast<std::size_t>(y) * stride;
        hwy::Prefetch(row);
        hwy::Prefetch(row + ColumnBlock - 1);
    }
}

bool GatherColumns(const TColumnBlock& block)
{
    // Tiles of 4 x 4 pixels, turned over by interleaving pairs of pixels, then pairs of pairs.
    const hn::Full128<std::uint32_t> d;
    const hn::Repartition<std::uint64_t, decltype(d)> d64;
    std::int64_t y = 0;
    for (; y + 4 <= block.Rows; y += 4) {
        const std::uint32_t* in = block.Picture + static_cast<std::size_t>(y) * block.Stride;
        PrefetchRows(block.Picture, block.Stride, y + RowsAhead, block.Rows);
        for (std::int64_t x = 0; x < ColumnBlock; x += 4) {
            const auto r0 = hn::LoadU(d, in + x), r1 = hn::LoadU(d, in + block.Stride + x);
            const auto r2 = hn::LoadU(d, in + 2 * block.Stride + x), r3 = hn::LoadU(d, in + 3 * block.Stride + x);
            const auto t0 = hn::BitCast(d64, hn::InterleaveLower(d, r0, r1));
            const auto t1 = hn::BitCast(d64, hn::InterleaveLower(d, r2, r3));
            const auto t2 = hn::BitCast(d64, hn::InterleaveUpper(d, r0, r1));
            const auto t3 = hn::BitCast(d64, hn::InterleaveUpper(d, r2, r3));
            std::uint32_t* out = block.Lines + x * block.Pitch + y;
            hn::StoreU(hn::BitCast(d, hn::InterleaveLower(d64, t0, t1)), d, out);
            hn::StoreU(hn::BitCast(d, hn::InterleaveUpper(d64, t0, t1)), d, out + block.Pitch);
            hn::StoreU(hn::BitCast(d, hn::InterleaveLower(d64, t2, t3)), d, out + 2 * block.Pitch);
            hn::StoreU(hn::BitCast(d, hn::InterleaveUpper(d64, t2, t3)), d, out + 3 * block.Pitch);
        }
    }
    for (; y < block.Rows; ++y)
        for (std::int64_t x = 0; x < ColumnBlock; ++x)
            block.Lines[x * block.Pitch + y] = block.Picture[static_cast<std::size_t>(y) * block.Stride + x];
    return true;
}

bool PutColumns(const TColumnPut& put)
{
    // Tiles of 4 x 4 pixels turned over as GatherColumns turns them, each row of a tile stored
    // where its pixels lie within their columns' runs.
    const hn::Full128<std::uint32_t> d;
    const hn::Full128<std::int32_t> di;
    const hn::Repartition<std::uint64_t, decltype(d)> d64;
    std::int64_t y = put.Top;
    for (; y + 4 <= put.Bottom; y += 4) {
        std::uint32_t* frame = put.Frame + static_cast<std::size_t>(y) * put.Stride;
        PrefetchRows(put.Frame, put.Stride, y + RowsAhead, put.Bottom);
        for (std::int64_t x = 0; x < ColumnBlock; x += 4) {
            const std::uint32_t* in = put.Lines + x * put.Pitch + y;
            const auto c0 = hn::LoadU(d, in), c1 = hn::LoadU(d, in + put.Pitch);
            const auto c2 = hn::LoadU(d, in + 2 * put.Pitch), c3 = hn::LoadU(d, in + 3 * put.Pitch);
            const auto t0 = hn::BitCast(d64, hn::InterleaveLower(d, c0, c1));
            const auto t1 = hn::BitCast(d64, hn::InterleaveLower(d, c2, c3));
            const auto t2 = hn::BitCast(d64, hn::InterleaveUpper(d, c0, c1));
            const auto t3 = hn::BitCast(d64, hn::InterleaveUpper(d, c2, c3));
            const hn::Vec<decltype(d)> rows[4] = {
                hn::BitCast(d, hn::InterleaveLower(d64, t0, t1)), hn::BitCast(d, hn::InterleaveUpper(d64, t0, t1)),
                hn::BitCast(d, hn::InterleaveLower(d64, t2, t3)), hn::BitCast(d, hn::InterleaveUpper(d64, t2, t3))};
            const auto begin = hn::LoadU(di, put.Begin + x), end = hn::LoadU(di, put.End + x);
            for (int r = 0; r < 4; ++r) {
                const auto row = hn::Set(di, static_cast<std::int32_t>(y + r));
                const auto inside = hn::RebindMask(d, hn::AndNot(hn::Lt(row, begin), hn::Lt(row, end)));
                std::uint32_t* out = frame + static_cast<std::size_t>(r) * put.Stride + x;
                hn::StoreU(hn::IfThenElse(inside, rows[r], hn::LoadU(d, out)), d, out);
            }
        }
    }
    for (; y < put.Bottom; ++y)
        for (std::int64_t x = 0; x < ColumnBlock; ++x)
            if (y >= put.Begin[x] && y < put.End[x])
                put.Frame[static_cast<std::size_t>(y) * put.Stride + static_cast<std::size_t>(x)] =
                    put.Lines[x * put.Pitch + y];
    return true;
}

bool SmoothLine(const TSmoothLine& line)
{
    TWorkspace& work = Workspace();
    const std::size_t n = line.Count;
    work.Columns.resize(static_cast<std::size_t>(line.Width + Padding));
    std::fill(work.Columns.end() - Padding, work.Columns.end(), 0);
    AddRows(line.Source, 0, 1, line.Width, work.Columns.data());
    // Lines up to 2^30 pixels keep the walk's sums within its lanes.
    constexpr std::int64_t MaxWalk = std::int64_t{1} << 30;
    if (line.Width < 2 * line.Length && line.Length < MaxWalk) {
        AveragePairsAlong(line, work.Columns.data());
        return true;
    }
    work.Lo.resize(n);
    work.Count.resize(n);
    const std::int32_t longest = LineSpans(line, work.Lo.data(), work.Count.data());
    const std::int32_t* lo = work.Lo.data();
    const std::int32_t* span = work.Count.data();
    if (longest <= static_cast<std::int32_t>(MaxCount16)) {
        work.Sums.resize(n);
        AddColumns(work.Columns.data(), lo, span, n, longest, work.Sums.data());
        work.Averages[0].Rows = work.Averages[1].Rows = 0;  // another line's
        Divide(work.Sums.data(), AveragesFor(work, 1, span, n), static_cast<std::int64_t>(n), line.Out);
        return true;
    }
    TAveragers averagers;
    for (std::size_t j = 0; j < n; ++j) {
        TChannelSums sum;
        for (std::int32_t k = lo[j]; k < lo[j] + span[j]; ++k)
            sum.Add(line.Source[k]);
        line.Out[j] = sum.Average(averagers.For(static_cast<std::uint64_t>(span[j])));
    }
    return true;
}
#endif // HWY_TARGET == HWY_SCALAR

} // namespace trelvix::smooth::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix::smooth {

HWY_EXPORT(SmoothStretch);
HWY_EXPORT(SmoothLine);
HWY_EXPORT(GatherColumns);
HWY_EXPORT(PutColumns);

bool PutColumnsVector(const TColumnPut& put)
{
    return HWY_DYNAMIC_DISPATCH(PutColumns)(put);
}

bool GatherColumnsVector(const TColumnBlock& block)
{
    return HWY_DYNAMIC_DISPATCH(GatherColumns)(block);
}

bool SmoothLineVector(const TSmoothLine& line)
{
    return HWY_DYNAMIC_DISPATCH(SmoothLine)(line);
}

bool SmoothStretchVector(const TSmoothCopy& copy)
{
    return HWY_DYNAMIC_DISPATCH(SmoothStretch)(copy);
}

} // namespace trelvix::smooth
#endif // HWY_ONCE
