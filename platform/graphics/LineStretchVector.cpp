// Stretched columns in vectors (TCanvas::StretchColumns), written once with Highway and
// compiled for each target by foreach_target.h, which includes this file once per target. A
// pass takes a strip of adjacent columns: their picture columns are turned into contiguous
// lines by transposes of square tiles (as many rows as a vector has lanes: 16 x 16 with
// AVX-512), then the frame is walked down in bands of rows. For each band every column's line
// is stretched a vector of destination pixels at a time, and the band is turned back into
// frame rows, stored only where each column's run lies, so the background elsewhere stays.
//
// The stretching is the canvas's (TSpanWalk in AxisMap.h): destination pixel j of a line of L
// pixels takes the source span [a_j, a_{j+1}) with a_j = j*s div L (one pixel, a_j, when that
// is empty), counted from the far end when the line is turned over, and ANDs its pixels. Here
// every span lies inside the picture.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/LineStretchVector.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"
#include "hwy/cache_control.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/LineStretch.h"
#include "platform/graphics/Portability.h"

// What every target shares, compiled once.
#ifndef TRELVIX_LINE_STRETCH_VECTOR_SHARED
#define TRELVIX_LINE_STRETCH_VECTOR_SHARED
namespace trelvix::stretch {
namespace {

// Columns per pass: a picture or frame row is visited four cache lines at a time, while the
// pass's lines stay within the second-level cache. (Measured with AVX-512: 64 columns with
// bands of 256 rows took about 12% less time at 1920 x 1080 than 128 with bands of 64.)
constexpr std::int64_t PassWidth = 64;
// Pixels per cache line: frame rows are stored a group of this many columns at a time.
constexpr std::int64_t Group = 16;
// Frame rows stretched before they are stored: few enough that the band of all the pass's
// columns is read back from the near caches, many enough that each column's stretching
// runs on for a while once it has been set going.
constexpr std::int64_t Band = 256;
// The widest vector, in pixels, that this code is built for.
constexpr std::int64_t MaxVectorPixels = 16;
// Room before and after each line: the destination pixels of a chunk (a vector of them) may
// reach up to 62 pixels past either end of it. What is read there is never used.
constexpr std::int64_t Margin = 64;
// Lines of up to this many source pixels, stretched onto up to MaxExtent pixels, keep every
// count of the stretching within 32-bit lanes.
constexpr std::int64_t MaxSource = std::int64_t{1} << 24;
constexpr std::int64_t MaxExtent = std::int64_t{1} << 26;
// How many rows ahead a pass asks for the frame rows whose pixels it keeps: rows a page or
// more apart, which the processor does not fetch ahead by itself. (The picture's rows are
// read in whole cache lines in order, which the processor does fetch ahead; asking for them
// as well only made the reading wait.) Prefetching changes no pixel.
constexpr std::int64_t Ahead = 64;

constexpr std::int64_t RoundUp(std::int64_t n) { return (n + MaxVectorPixels - 1) / MaxVectorPixels * MaxVectorPixels; }

// How a column's line is stretched: which chunk code serves it.
enum class TStretchKind : std::uint8_t {
    Permutes,  // spans of one or two pixels
    Halves,    // spans of two to four pixels
    Gathers,   // longer spans
};

// One column's stretching, carried from band to band. Its destination pixels are made a
// vector at a time, in chunks that start at frame rows Top + m * lanes, Top being the pass's.
struct TColumn {
    // a_j = j*s div L and r_j = j*s mod L of the chunk's pixels j, in lanes; a chunk on,
    // a grows by Ahead and r by Rest, plus one to a where r reaches L (lanes*s = Ahead*L + Rest).
    alignas(64) std::int32_t A[MaxVectorPixels];
    alignas(64) std::int32_t R[MaxVectorPixels];
    const std::uint32_t* Line;  // the source pixels, or for longer spans their AND windows
    std::int64_t First;         // the frame row of destination pixel 0
    std::int32_t Next;          // the frame row of the next chunk
    std::int32_t End;           // the end of the frame rows that the line covers
    std::int32_t Begin;         // its first destination pixel inside the frame
    std::int32_t Length, Whole, Part, Ahead, Rest;
    std::int32_t Window;  // the AND windows' size, for longer spans
    TStretchKind Kind;
    bool Mirrored;
};

// j*s div L (rounded down, also for a negative j) and j*s mod L, in 32 bits where they fit:
// a 64-bit division takes several times as long.
inline void DivideDown(std::int64_t j, std::int32_t s, std::int32_t length, std::int64_t& quotient,
                       std::int64_t& remainder)
{
    const std::int64_t product = j * s;
    if (product >= INT32_MIN && product <= INT32_MAX) {
        quotient = static_cast<std::int32_t>(product) / length;
        remainder = static_cast<std::int32_t>(product) % length;
    } else {
        quotient = product / length;
        remainder = product % length;
    }
    if (remainder < 0) {
        remainder += length;
        --quotient;
    }
}

// Sets up the stretching of a column that covers frame rows [top, end) (top >= passTop)
// with destination pixel 0 at frame row `first`, chunks of `lanes` pixels; all but its
// starting spans (see StartSpans).
void PlanColumn(TColumn& column, std::uint32_t* line, std::int32_t s, std::int64_t length, std::int64_t first,
                bool mirrored, std::int32_t top, std::int32_t end, std::int32_t passTop, std::int32_t lanes)
{
    column.Line = line;
    column.First = first;
    column.End = end;
    column.Begin = static_cast<std::int32_t>(top - first);
    column.Length = static_cast<std::int32_t>(length);
    column.Whole = s / column.Length;
    column.Part = s % column.Length;
    const std::int32_t chunkParts = lanes * column.Part;  // below lanes*L
    column.Ahead = lanes * column.Whole + chunkParts / column.Length;
    column.Rest = chunkParts % column.Length;
    column.Mirrored = mirrored;
    column.Kind = column.Whole <= 1   ? TStretchKind::Permutes
                  : column.Whole <= 3 ? TStretchKind::Halves
                                      : TStretchKind::Gathers;
    column.Window = column.Whole <= 1 ? 1 : column.Whole <= 3 ? 2 : std::bit_floor(static_cast<unsigned>(column.Whole));
    // The first chunk is the one that holds the column's top row.
    column.Next = passTop + (top - passTop) / lanes * lanes;
}

// The frame rows [Top, End) that some column of a group covers, and [InnerTop, InnerEnd)
// that all of them do.
struct TGroupRun {
    std::int64_t Top = 0, End = 0;
    std::int64_t InnerTop = 0, InnerEnd = 0;
};

// Where the columns of a pass draw: each column's run of frame rows (none for an empty
// line), each group's, and all of them together.
struct TPassRuns {
    alignas(64) std::int32_t Top[PassWidth] = {};
    alignas(64) std::int32_t End[PassWidth] = {};
    TGroupRun Groups[PassWidth / Group];
    std::int64_t RowsTop = 0, RowsBottom = 0;
};

TPassRuns PassRuns(const TLineCopy* lines, std::int64_t columns, std::int64_t frameHeight)
{
    TPassRuns runs;
    runs.RowsTop = frameHeight;
    for (std::int64_t g = 0; g * Group < columns; ++g) {
        TGroupRun& group = runs.Groups[g];
        group.InnerTop = 0;
        group.InnerEnd = std::min(columns - g * Group, Group) == Group ? frameHeight : 0;
        for (std::int64_t k = g * Group; k < std::min(columns, (g + 1) * Group); ++k) {
            const std::int64_t first = DestinationFirst(lines[k]);
            const std::int64_t from = std::max<std::int64_t>(first, 0);
            const std::int64_t to = std::min(first + DestinationExtent(lines[k]), frameHeight);
            if (from >= to) {
                group.InnerEnd = 0;
                continue;
            }
            runs.Top[k] = static_cast<std::int32_t>(from);
            runs.End[k] = static_cast<std::int32_t>(to);
            group.Top = group.Top < group.End ? std::min(group.Top, from) : from;
            group.End = std::max(group.End, to);
            group.InnerTop = std::max(group.InnerTop, from);
            group.InnerEnd = std::min(group.InnerEnd, to);
            runs.RowsTop = std::min(runs.RowsTop, from);
            runs.RowsBottom = std::max(runs.RowsBottom, to);
        }
    }
    return runs;
}

// `size` pixels of `memory` from a cache line on: blocks of sixteen pixels written at
// multiples of sixteen from there are whole cache lines, never parts of two.
std::uint32_t* AlignedArea(std::vector<std::uint32_t>& memory, std::int64_t size)
{
    memory.resize(static_cast<std::size_t>(size + MaxVectorPixels));
    const auto misplaced = reinterpret_cast<std::uintptr_t>(memory.data()) % 64;
    return memory.data() + (misplaced == 0 ? 0 : (64 - misplaced) / sizeof(std::uint32_t));
}

// Working memory kept from paint to paint (per thread, as every paint runs on one).
struct TWorkspace {
    std::vector<std::uint32_t> Lines, Band;
    std::vector<TColumn> Columns = std::vector<TColumn>(PassWidth);
};

TWorkspace& Workspace()
{
    thread_local TWorkspace work;
    return work;
}

} // namespace
} // namespace trelvix::stretch
#endif // TRELVIX_LINE_STRETCH_VECTOR_SHARED

HWY_BEFORE_NAMESPACE();
namespace trelvix::stretch::HWY_NAMESPACE {
#if HWY_TARGET == HWY_SCALAR
// Highway's fallback of one lane never runs vector code (see VectorCodeRuns).
void StretchColumns(const TColumnStretch&) {}
#else
namespace {
namespace hn = hwy::HWY_NAMESPACE;

using DU = hn::ScalableTag<std::uint32_t>;  // pixels
using DI = hn::ScalableTag<std::int32_t>;   // positions along a line
using VU = hn::Vec<DU>;
using VI = hn::Vec<DI>;
using MU = hn::Mask<DU>;
using MI = hn::Mask<DI>;
constexpr std::int64_t Lanes = static_cast<std::int64_t>(hn::MaxLanes(DU()));
static_assert(Lanes % 4 == 0 && Lanes <= MaxVectorPixels && Group % Lanes == 0);
// The tiles of one group of columns.
constexpr std::int64_t Tiles = Group / Lanes;

// a >= b in each lane (Highway 1.0 compares integers by < and > only).
HWY_INLINE MI AtLeast(VI a, VI b) { return hn::Not(hn::Lt(a, b)); }

// Lanes of 128 bits each (four pixels), piece q from p + q * step.
template <class D>
HWY_INLINE hn::Vec<D> LoadPieces(D d, const std::uint32_t* p, std::int64_t step)
{
    if constexpr (hn::MaxLanes(D()) <= 4) {
        return hn::LoadU(d, p);
    } else {
        const hn::Half<D> half;
        constexpr auto pieces = static_cast<std::int64_t>(hn::MaxLanes(hn::Half<D>()) / 4);
        return hn::Combine(d, LoadPieces(half, p + pieces * step, step), LoadPieces(half, p, step));
    }
}

// Turns the 4 x 4 pixels in each 128-bit piece of a, b, c and e, one row in each, over.
HWY_INLINE void Transpose4(VU& a, VU& b, VU& c, VU& e)
{
    const DU d;
    const hn::Repartition<std::uint64_t, DU> d64;
    const auto ab = hn::BitCast(d64, hn::InterleaveLower(d, a, b)), ab2 = hn::BitCast(d64, hn::InterleaveUpper(d, a, b));
    const auto ce = hn::BitCast(d64, hn::InterleaveLower(d, c, e)), ce2 = hn::BitCast(d64, hn::InterleaveUpper(d, c, e));
    a = hn::BitCast(d, hn::InterleaveLower(d64, ab, ce));
    b = hn::BitCast(d, hn::InterleaveUpper(d64, ab, ce));
    c = hn::BitCast(d, hn::InterleaveLower(d64, ab2, ce2));
    e = hn::BitCast(d, hn::InterleaveUpper(d64, ab2, ce2));
}

// v[k] becomes column k of the Lanes x Lanes pixels whose row r is p[r * pitch .. + Lanes - 1].
// Four columns at a time: the vector of row m (m < 4) holds in its 128-bit piece q the four
// pixels of row 4q + m, so that turning each piece over leaves whole columns. (Placing the
// pieces as they are loaded costs far less than moving them between vectors.)
HWY_INLINE void LoadTransposed(const std::uint32_t* p, std::int64_t pitch, VU* v)
{
    const DU d;
    for (std::int64_t x = 0; x < Lanes; x += 4) {
        VU* w = v + x;
        for (std::int64_t m = 0; m < 4; ++m)
            w[m] = LoadPieces(d, p + m * pitch + x, 4 * pitch);
        Transpose4(w[0], w[1], w[2], w[3]);
    }
}

// Picture rows 0 to rows - 1 of `columns` columns from `picture` on, each made a line: line
// k starts at lines[k * pitch].
void GatherLines(const std::uint32_t* picture, std::int64_t pictureWidth, std::int64_t rows, std::int64_t columns,
                 std::uint32_t* lines, std::int64_t pitch)
{
    const DU d;
    for (std::int64_t r0 = 0; r0 < rows; r0 += Lanes) {
        const std::int64_t height = std::min(Lanes, rows - r0);
        for (std::int64_t x = 0; x < columns; x += Lanes) {
            VU v[Lanes];
            const std::uint32_t* row = picture + r0 * pictureWidth + x;
            const std::int64_t width = std::min(Lanes, columns - x);
            if (height == Lanes && width == Lanes) {
                LoadTransposed(row, pictureWidth, v);
            } else {
                // The last rows or columns: they are copied into a tile of their own first,
                // and pixels past them read nothing.
                alignas(64) std::uint32_t tile[Lanes * Lanes] = {};
                for (std::int64_t r = 0; r < height; ++r, row += pictureWidth)
                    std::copy_n(row, width, tile + Lanes * r);
                LoadTransposed(tile, Lanes, v);
            }
            std::uint32_t* line = lines + x * pitch + r0;
            for (std::int64_t k = 0; k < Lanes; ++k, line += pitch)
                hn::Store(v[k], d, line);
        }
    }
}

// windows[i] = AND of line[i .. i + p) for i <= s - p, p a power of two, by doubling the
// window in place. Positions past s - p end up with values that are never read.
void AndWindows(std::uint32_t* line, std::int32_t s, std::int32_t p)
{
    const DU d;
    for (std::int64_t q = 1; q < p; q *= 2)
        // Going up, each step reads only pixels that it has not overwritten yet.
        for (std::int64_t i = 0; i <= s - 2 * q; i += Lanes)
            hn::StoreU(hn::And(hn::LoadU(d, line + i), hn::LoadU(d, line + i + q)), d, line + i);
}

// A and R of the chunk's destination pixels from j on: lane k has a = a_j + k*whole + c and
// r = r_j + k*part - c*L with c = (r_j + k*part) div L, a number below Lanes + 1. c is
// estimated in single precision, which misses by at most one either way, and then corrected.
void StartSpans(TColumn& column, std::int32_t s, std::int64_t j)
{
    const DI d;
    const hn::RebindToFloat<DI> df;
    std::int64_t a0, r0;
    DivideDown(j, s, column.Length, a0, r0);
    const VI k = hn::Iota(d, 0), length = hn::Set(d, column.Length);
    const VI x = hn::Add(hn::Set(d, static_cast<std::int32_t>(r0)), hn::Mul(k, hn::Set(d, column.Part)));
    VI c = hn::ConvertTo(
        d, hn::Mul(hn::ConvertTo(df, x), hn::Set(df, 1.0f / static_cast<float>(column.Length))));
    VI r = hn::Sub(x, hn::Mul(c, length));
    const MI over = AtLeast(r, length), under = hn::Lt(r, hn::Zero(d));
    // A mask as a vector is -1 in its lanes.
    c = hn::Add(hn::Sub(c, hn::VecFromMask(d, over)), hn::VecFromMask(d, under));
    r = hn::Add(hn::Sub(r, hn::IfThenElseZero(over, length)), hn::IfThenElseZero(under, length));
    hn::Store(hn::Add(hn::Add(hn::Set(d, static_cast<std::int32_t>(a0)), c), hn::Mul(k, hn::Set(d, column.Whole))), d,
              column.A);
    hn::Store(r, d, column.R);
}

// What every chunk of a column uses, held in registers while its chunks are made.
struct TChunkSetup {
    const std::uint32_t* Line;
    std::int32_t S;
    bool Pairs;  // whole >= 1: a longer span is one more pixel, not just a further end
    VI Length, Rest, Wrap, Ahead, LongerFrom, Whole, Window;
};

HWY_INLINE TChunkSetup ChunkSetup(const TColumn& column, std::int32_t s)
{
    const DI d;
    return {column.Line, s, column.Whole >= 1, hn::Set(d, column.Length), hn::Set(d, column.Rest),
            hn::Set(d, column.Rest - column.Length), hn::Set(d, column.Ahead), hn::Set(d, column.Length - column.Part),
            hn::Set(d, column.Whole), hn::Set(d, column.Window)};
}

// The spans a chunk on. r + Rest is brought below L by the unsigned minimum with
// r + Rest - L, which wraps round to a large number while r + Rest < L: the chunks' chain
// through r is two instructions long.
HWY_INLINE void Advance(VI& A, VI& R, const TChunkSetup& c)
{
    const DI d;
    const hn::RebindToUnsigned<DI> du;
    const VI grown = hn::Add(R, c.Rest);
    const MI carry = AtLeast(grown, c.Length);
    R = hn::BitCast(d, hn::Min(hn::BitCast(du, grown), hn::BitCast(du, hn::Add(R, c.Wrap))));
    A = hn::Sub(hn::Add(A, c.Ahead), hn::VecFromMask(d, carry));
}

// The lanes whose span is one pixel longer: a_{j+1} = a_j + whole + 1 where r_j + part >= L.
HWY_INLINE MI Longer(VI R, const TChunkSetup& c) { return AtLeast(R, c.LongerFrom); }

// The number of pixels n of each span, for spans of at least two pixels.
HWY_INLINE VI SpanSize(VI R, const TChunkSetup& c) { return hn::Sub(c.Whole, hn::VecFromMask(DI(), Longer(R, c))); }

// The lowest source pixel of each span of n pixels: a_j, or s - a_j - n from the far end.
template <bool Mirrored>
HWY_INLINE VI SpanStart(const TChunkSetup& c, VI A, VI n)
{
    return Mirrored ? hn::Sub(hn::Sub(hn::Set(DI(), c.S), A), n) : A;
}

// Picks lanes 0 to 2 * Lanes - 1 of a window of pixels from p on. Highway 1.0 has no permute
// from two vectors (AVX-512's vpermt2d): each lane is picked from both vectors of the window,
// and the one its index lies in is kept.
struct TPick {
    decltype(hn::IndicesFromVec(DU(), VI())) Lane;
    MU Low;  // the index lies in the first vector
};

HWY_INLINE TPick PickFrom(VI index)
{
    const DI d;
    return {hn::IndicesFromVec(DU(), hn::And(index, hn::Set(d, Lanes - 1))),
            hn::RebindMask(DU(), hn::Lt(index, hn::Set(d, Lanes)))};
}

HWY_INLINE VU Pick(const TPick& pick, const std::uint32_t* p)
{
    const DU d;
    return hn::IfThenElse(pick.Low, hn::TableLookupLanes(hn::LoadU(d, p), pick.Lane),
                          hn::TableLookupLanes(hn::LoadU(d, p + Lanes), pick.Lane));
}

// Spans of one or two pixels (whole <= 1): a chunk takes at most 2 * Lanes consecutive
// source pixels, a window that two loads hold, from which each pixel's first source pixel is
// picked; for a two-pixel span the second is picked the same way from the window one pixel on
// (one pixel back, turned over).
template <bool Mirrored>
HWY_INLINE VU ChunkByPermutes(const TChunkSetup& c, VI A, VI R)
{
    const DI d;
    const std::int32_t base = hn::GetLane(A);
    const VI offset = hn::Sub(A, hn::Set(d, base));  // 0 to 2 * Lanes - 2
    // Source pixels s - 1 - a_j, from the window that ends at s - base.
    const std::uint32_t* window = Mirrored ? c.Line + (c.S - base - 2 * Lanes) : c.Line + base;
    const TPick pick = PickFrom(Mirrored ? hn::Sub(hn::Set(d, 2 * Lanes - 1), offset) : offset);
    const VU v = Pick(pick, window);
    if (!c.Pairs)
        return v;
    const VU second = Pick(pick, window + (Mirrored ? -1 : 1));
    return hn::IfThenElse(hn::RebindMask(DU(), Longer(R, c)), hn::And(v, second), v);
}

// Spans of two to four pixels (whole 2 or 3) over the AND windows of two pixels: a span of
// n pixels from x is windows[x] & windows[x + n - 2]. Half a chunk takes at most 2 * Lanes
// consecutive windows, so each half picks from its own window of 2 * Lanes.
template <bool Mirrored>
HWY_INLINE VU ChunkByHalves(const TChunkSetup& c, VI A, VI R)
{
    const DI d;
    const VI n = SpanSize(R, c);
    const VI from = SpanStart<Mirrored>(c, A, n);
    // The lowest start of each half: its first lane, or its last when turned over. A half
    // whose lanes all lie before the line's first pixel may start far past its end; it reads
    // from the end instead, as its pixels are never stored.
    alignas(64) std::int32_t starts[Lanes];
    hn::Store(from, d, starts);
    const std::int32_t low = std::min(starts[Mirrored ? Lanes / 2 - 1 : 0], c.S);
    const std::int32_t high = std::min(starts[Mirrored ? Lanes - 1 : Lanes / 2], c.S);
    const MI upper = AtLeast(hn::Iota(d, 0), hn::Set(d, Lanes / 2));
    const VI first = hn::Sub(from, hn::IfThenElse(upper, hn::Set(d, high), hn::Set(d, low)));  // 0 to 2 * Lanes - 4
    const VI second = hn::Add(first, hn::Sub(n, hn::Set(d, 2)));
    const MU upperPixels = hn::RebindMask(DU(), upper);
    auto pick = [&](VI index) {
        const TPick lanes = PickFrom(index);
        return hn::IfThenElse(upperPixels, Pick(lanes, c.Line + high), Pick(lanes, c.Line + low));
    };
    return hn::And(pick(first), pick(second));
}

// Longer spans over the AND windows of p pixels, p the largest power of two up to whole: a
// span of n pixels from x is windows[x] & windows[x + n - p], fetched by gathers. Lanes
// outside the line (`inside` false) read the line's first window instead: their pixels are
// never stored.
template <bool Mirrored>
HWY_INLINE VU ChunkByGathers(const TChunkSetup& c, VI A, VI R, MI inside)
{
    const DU d;
    const VI n = SpanSize(R, c);
    const VI from = hn::IfThenElseZero(inside, SpanStart<Mirrored>(c, A, n));
    const VI upper = hn::IfThenElseZero(inside, hn::Sub(hn::Add(from, n), c.Window));
    return hn::And(hn::GatherIndex(d, c.Line, from), hn::GatherIndex(d, c.Line, upper));
}

// The column's chunks from frame row Next up to `end` (a band's end), into out[y - outTop].
template <bool Mirrored>
void StretchChunks(TColumn& column, std::int32_t s, std::int32_t end, std::uint32_t* out, std::int32_t outTop)
{
    const DI d;
    const DU du;
    const TChunkSetup c = ChunkSetup(column, s);
    VI A = hn::Load(d, column.A), R = hn::Load(d, column.R);
    std::int32_t y = column.Next;
    const std::int32_t stop = std::min(end, column.End);
    // Every chunk the same way, its pixels made by `chunk`.
    auto run = [&](auto chunk) {
        for (; y < stop; y += Lanes, Advance(A, R, c))
            hn::Store(chunk(), du, out + (y - outTop));
    };
    // The chunk's pixels j = y - First + k, of which those in [Begin, End - First) lie inside
    // the line and the frame.
    const VI k = hn::Iota(d, 0), begin = hn::Set(d, column.Begin);
    const VI last = hn::Set(d, static_cast<std::int32_t>(column.End - column.First));
    auto inside = [&] {
        const VI j = hn::Add(hn::Set(d, static_cast<std::int32_t>(y - column.First)), k);
        return hn::And(AtLeast(j, begin), hn::Lt(j, last));
    };
    switch (column.Kind) {
    case TStretchKind::Permutes: run([&] { return ChunkByPermutes<Mirrored>(c, A, R); }); break;
    case TStretchKind::Halves: run([&] { return ChunkByHalves<Mirrored>(c, A, R); }); break;
    case TStretchKind::Gathers: run([&] { return ChunkByGathers<Mirrored>(c, A, R, inside()); }); break;
    }
    hn::Store(A, d, column.A);
    hn::Store(R, d, column.R);
    column.Next = y;
}

// Stores the first `count` lanes of v at p (all of them from `Lanes` on) where `store` holds,
// touching no pixel past them. Where the frame's rows are written whole (`whole`), whole
// vectors on aligned memory go past the cache: the frame is not read again here, and its old
// lines need not be fetched first.
HWY_INLINE void StoreLanes(VU v, MU store, std::uint32_t* p, std::int64_t count, bool whole)
{
    const DU d;
    if (count < Lanes) {
        alignas(64) std::uint32_t pixels[Lanes];
        std::copy_n(p, count, pixels);
        hn::Store(hn::IfThenElse(store, v, hn::Load(d, pixels)), d, pixels);
        std::copy_n(pixels, count, p);
    } else if (whole && reinterpret_cast<std::uintptr_t>(p) % (Lanes * sizeof(std::uint32_t)) == 0) {
        hn::Stream(v, d, p);
    } else if (whole) {
        hn::StoreU(v, d, p);
    } else {
        hn::BlendedStore(v, store, d, p);
    }
}

// Frame rows [top, bottom) of the first `columns` columns in the background colour.
void FillRows(std::uint32_t* frame, std::int64_t frameWidth, std::int64_t columns, std::int64_t top,
              std::int64_t bottom, std::uint32_t background)
{
    const DU d;
    for (std::int64_t y = top; y < bottom; ++y)
        for (std::int64_t x = 0; x < columns; x += Lanes)
            StoreLanes(hn::Set(d, background), hn::FirstN(d, Lanes), frame + y * frameWidth + x, columns - x, true);
}

// Frame rows [top, bottom) of `columns` columns from the band (line k holds column k, its
// row y at band[k * pitch + y - bandTop]), each pixel stored only when its row lies in its
// column's run [runTop[k], runEnd[k]). A group of columns (a cache line of a row) is done
// Lanes rows at a time. Rows that no column of a group covers are left alone altogether,
// rows that all of them cover are stored whole. With a background every pixel of the rows is
// stored, in the background colour where it lies outside its column's run.
void PutRows(const std::uint32_t* band, std::int64_t pitch, std::int64_t bandTop, std::int64_t columns,
             const std::int32_t* runTop, const std::int32_t* runEnd, const TGroupRun* groups, std::int64_t top,
             std::int64_t bottom, std::uint32_t* frame, std::int64_t frameWidth,
             const std::optional<std::uint32_t>& background)
{
    const DI di;
    const DU d;
    const VU colour = hn::Set(d, background.value_or(0));
    for (std::int64_t y0 = top; y0 < bottom; y0 += Lanes) {
        // Rows whose old pixels are kept are fetched ahead; rows written whole go past the cache.
        if (!background)
            for (std::int64_t y = y0 + Ahead; y < std::min(y0 + Ahead + Lanes, bottom); ++y)
                for (std::int64_t x = 0; x < columns; x += Group)
                    if (y >= groups[x / Group].Top && y < groups[x / Group].End)
                        PrefetchForWrite(frame + y * frameWidth + x);
        const std::int64_t rows = std::min(Lanes, bottom - y0);
        for (std::int64_t x = 0; x < columns; x += Group) {
            const TGroupRun& group = groups[x / Group];
            const std::int64_t from = std::max(y0, group.Top);
            const std::int64_t to = std::min({y0 + Lanes, bottom, group.End});
            const std::int64_t width = std::min(columns - x, Group);
            if (from >= to) {
                if (background)
                    FillRows(frame + y0 * frameWidth + x, frameWidth, width, 0, rows, *background);
                continue;
            }
            // v[t * Lanes + r]: frame row y0 + r of the group's tile t.
            VU v[Group];
            for (std::int64_t t = 0; t < Tiles; ++t)
                LoadTransposed(band + (x + t * Lanes) * pitch + (y0 - bandTop), pitch, v + t * Lanes);
            std::uint32_t* row = frame + y0 * frameWidth + x;
            if (y0 >= group.InnerTop && y0 + Lanes <= std::min(bottom, group.InnerEnd)) {
                for (std::int64_t r = 0; r < Lanes; ++r, row += frameWidth)
                    for (std::int64_t t = 0; t < Tiles; ++t) {
                        if (background)
                            StoreLanes(v[t * Lanes + r], hn::FirstN(d, Lanes), row + t * Lanes, Lanes, true);
                        else
                            hn::StoreU(v[t * Lanes + r], d, row + t * Lanes);
                    }
                continue;
            }
            for (std::int64_t r = 0; r < rows; ++r, row += frameWidth) {
                if (!background && (y0 + r < from || y0 + r >= to))
                    continue;
                const VI y = hn::Set(di, static_cast<std::int32_t>(y0 + r));
                for (std::int64_t t = 0; t * Lanes < width; ++t) {
                    const std::int64_t k = x + t * Lanes;
                    const MU run = hn::RebindMask(
                        d, hn::And(AtLeast(y, hn::Load(di, runTop + k)), hn::Lt(y, hn::Load(di, runEnd + k))));
                    StoreLanes(background ? hn::IfThenElse(run, v[t * Lanes + r], colour) : v[t * Lanes + r],
                               background ? hn::FirstN(d, Lanes) : run, row + t * Lanes, width - t * Lanes,
                               background.has_value());
                }
            }
        }
    }
}

} // namespace

void StretchColumns(const TColumnStretch& stretch)
{
    const std::int64_t FH = stretch.FrameHeight;
    const auto s = static_cast<std::int32_t>(stretch.Source);
    const std::int64_t linePitch = Margin + RoundUp(s) + Margin;
    TWorkspace& work = Workspace();
    std::uint32_t* const lines = AlignedArea(work.Lines, PassWidth * linePitch);
    std::uint32_t* const band = AlignedArea(work.Band, PassWidth * Band);

    for (std::int64_t i0 = 0; i0 < stretch.Columns; i0 += PassWidth) {
        const std::int64_t n = std::min(PassWidth, stretch.Columns - i0);
        const TPassRuns runs = PassRuns(stretch.Lines + i0, n, FH);
        const std::int64_t top = runs.RowsTop, bottom = runs.RowsBottom;
        if (top >= bottom) {
            if (stretch.Background)
                FillRows(stretch.Frame + i0, stretch.FrameWidth, n, 0, FH, *stretch.Background);
            continue;
        }
        if (stretch.Background) {
            // The rows above and below every line of the pass.
            FillRows(stretch.Frame + i0, stretch.FrameWidth, n, 0, top, *stretch.Background);
            FillRows(stretch.Frame + i0, stretch.FrameWidth, n, bottom, FH, *stretch.Background);
        }
        GatherLines(stretch.Picture + i0, stretch.PictureWidth, s, n, lines + Margin, linePitch);
        for (std::int64_t k = 0; k < n; ++k) {
            const TLineCopy& line = stretch.Lines[i0 + k];
            if (runs.Top[k] >= runs.End[k])
                continue;
            TColumn& column = work.Columns[k];
            PlanColumn(column, lines + k * linePitch + Margin, s, DestinationExtent(line), DestinationFirst(line),
                       (line.Dst2 < line.Dst1) != stretch.SourceReversed, runs.Top[k], runs.End[k],
                       static_cast<std::int32_t>(top), static_cast<std::int32_t>(Lanes));
            if (column.Window > 1)
                AndWindows(lines + k * linePitch + Margin, s, column.Window);
            StartSpans(column, s, column.Next - column.First);
        }
        for (std::int64_t bandTop = top; bandTop < bottom; bandTop += Band) {
            const std::int64_t bandEnd = std::min(bandTop + Band, bottom);
            for (std::int64_t k = 0; k < n; ++k) {
                TColumn& column = work.Columns[k];
                if (runs.Top[k] >= runs.End[k] || column.Next >= std::min<std::int64_t>(bandEnd, column.End))
                    continue;
                std::uint32_t* out = band + k * Band;
                if (column.Mirrored)
                    StretchChunks<true>(column, s, static_cast<std::int32_t>(bandEnd), out,
                                        static_cast<std::int32_t>(bandTop));
                else
                    StretchChunks<false>(column, s, static_cast<std::int32_t>(bandEnd), out,
                                         static_cast<std::int32_t>(bandTop));
            }
            PutRows(band, Band, bandTop, n, runs.Top, runs.End, runs.Groups, bandTop, bandEnd, stretch.Frame + i0,
                    stretch.FrameWidth, stretch.Background);
        }
    }
    hwy::FlushStream();  // streamed pixels are visible to every reader from here on
}
#endif // HWY_TARGET == HWY_SCALAR

} // namespace trelvix::stretch::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix::stretch {

HWY_EXPORT(StretchColumns);

bool VectorTakes(std::int64_t source, std::int64_t extent)
{
    return source > 0 && source <= MaxSource && extent <= MaxExtent;
}

void StretchColumnsVector(const TColumnStretch& stretch)
{
    HWY_DYNAMIC_DISPATCH(StretchColumns)(stretch);
}

} // namespace trelvix::stretch
#endif // HWY_ONCE
