// Stretched columns with AVX-512 (TCanvas::StretchColumns). A pass takes a strip of adjacent
// columns: their picture columns are turned into contiguous lines by 16 x 16 transposes, then
// the frame is walked down in bands of rows. For each band every column's line is stretched
// sixteen destination pixels at a time, and the band is turned back into frame rows, stored
// only where each column's run lies, so the background elsewhere stays.
//
// The stretching is the canvas's (TSpanWalk in AxisMap.h): destination pixel j of a line of L
// pixels takes the source span [a_j, a_{j+1}) with a_j = j*s div L (one pixel, a_j, when that
// is empty), counted from the far end when the line is turned over, and ANDs its pixels. Here
// every span lies inside the picture.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/CpuFeatures.h"
#include "platform/graphics/LineStretch.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TRELVIX_LINE_STRETCH_AVX512 1
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
// GCC 12's AVX-512 intrinsics fill their unused operand with a variable initialised from
// itself, which its own uninitialised-use warnings then report wherever they are inlined.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#else
#define TRELVIX_LINE_STRETCH_AVX512 0
#endif

namespace trelvix::stretch {

#if TRELVIX_LINE_STRETCH_AVX512

#define TRELVIX_AVX512 __attribute__((target("avx512f")))

namespace {

constexpr std::int64_t Lanes = 16;
// Columns per pass: a picture or frame row is visited four cache lines at a time, while the
// pass's lines stay within the second-level cache. (Measured: 64 columns with bands of 256
// rows took about 12% less time at 1920 x 1080 than 128 with bands of 64.)
constexpr std::int64_t PassWidth = 4 * Lanes;
// Frame rows stretched before they are stored: few enough that the band of all the pass's
// columns is read back from the near caches, many enough that each column's stretching
// runs on for a while once it has been set going.
constexpr std::int64_t Band = 16 * Lanes;
// Room before and after each line: the sixteen destination pixels of a chunk may reach up
// to 62 pixels past either end of it. What is read there is never used.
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

const bool HasAvx512 = CpuFeatures().Avx512f;

constexpr std::int64_t RoundUp(std::int64_t n) { return (n + Lanes - 1) / Lanes * Lanes; }

TRELVIX_AVX512 inline __m512i Load(const std::uint32_t* p)
{
    return _mm512_loadu_si512(p);
}

TRELVIX_AVX512 inline void Store(std::uint32_t* p, __m512i v)
{
    _mm512_storeu_si512(p, v);
}

// Lane `lane` (a constant) of v.
TRELVIX_AVX512 inline std::int32_t Lane(__m512i v, int lane)
{
    const __m128i quarter = lane < 4    ? _mm512_castsi512_si128(v)
                            : lane < 8  ? _mm512_extracti32x4_epi32(v, 1)
                            : lane < 12 ? _mm512_extracti32x4_epi32(v, 2)
                                        : _mm512_extracti32x4_epi32(v, 3);
    switch (lane % 4) {
    case 0: return _mm_cvtsi128_si32(quarter);
    case 1: return _mm_extract_epi32(quarter, 1);
    case 2: return _mm_extract_epi32(quarter, 2);
    default: return _mm_extract_epi32(quarter, 3);
    }
}

// Eight pixels from p on.
TRELVIX_AVX512 inline __m256i LoadHalf(const std::uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// v[k] becomes column k of the 16 x 16 pixels whose row r is p[r * pitch .. + 15]. Each half
// of the columns (h = 0, 1) is done alone: the vector of row r holds columns 8h to 8h + 7 of
// rows r and r + 8 in its 256-bit halves, so that moving data only within 128-bit lanes and
// one joining permute finish the work. (Placing the halves as they are loaded costs the
// processor far less than moving them between registers.)
TRELVIX_AVX512 inline void LoadTransposed(const std::uint32_t* p, std::int64_t pitch, __m512i v[16])
{
    // The 64-bit pieces of w[m] and w[4 + m] (numbered 0 to 7 and 8 to 15) that make a column:
    // their 128-bit lanes 0 and 2, or 1 and 3 (see below).
    const __m512i firstColumns = _mm512_setr_epi64(0, 1, 8, 9, 4, 5, 12, 13);
    const __m512i secondColumns = _mm512_setr_epi64(2, 3, 10, 11, 6, 7, 14, 15);
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
        const std::uint32_t* columns = p + 8 * h;
        // w[r], 128-bit lane q: columns 8h + 4(q mod 2) to + 3 of row r (q < 2) or r + 8.
        __m512i w[8], t[8];
#pragma GCC unroll 8
        for (int r = 0; r < 8; ++r)
            w[r] = _mm512_inserti64x4(_mm512_castsi256_si512(LoadHalf(columns + r * pitch)),
                                      LoadHalf(columns + (r + 8) * pitch), 1);
        // The 4 x 4 blocks of rows 0 to 3 and of rows 4 to 7 turned within each lane: w[4i + m],
        // lane q, holds column 8h + 4(q mod 2) + m of rows 4i to 4i + 3 (q < 2) or 4i + 8 on.
#pragma GCC unroll 4
        for (int r = 0; r < 8; r += 2) {
            t[r] = _mm512_unpacklo_epi32(w[r], w[r + 1]);
            t[r + 1] = _mm512_unpackhi_epi32(w[r], w[r + 1]);
        }
#pragma GCC unroll 2
        for (int r = 0; r < 8; r += 4) {
            w[r] = _mm512_unpacklo_epi64(t[r], t[r + 2]);
            w[r + 1] = _mm512_unpackhi_epi64(t[r], t[r + 2]);
            w[r + 2] = _mm512_unpacklo_epi64(t[r + 1], t[r + 3]);
            w[r + 3] = _mm512_unpackhi_epi64(t[r + 1], t[r + 3]);
        }
        // Column 8h + m: lanes 0 and 2 of w[m] and w[4 + m], in row order; column 8h + 4 + m:
        // lanes 1 and 3.
#pragma GCC unroll 4
        for (int m = 0; m < 4; ++m) {
            v[8 * h + m] = _mm512_permutex2var_epi64(w[m], firstColumns, w[4 + m]);
            v[8 * h + 4 + m] = _mm512_permutex2var_epi64(w[m], secondColumns, w[4 + m]);
        }
    }
}

// The lanes of the sixteen columns from `x` on that are among the first `columns`.
TRELVIX_AVX512 inline __mmask16 ColumnLanes(std::int64_t x, std::int64_t columns)
{
    return columns - x >= Lanes ? static_cast<__mmask16>(0xFFFF)
                                : static_cast<__mmask16>((1u << (columns - x)) - 1);
}

// Picture rows 0 to rows - 1 of `columns` columns from `picture` on, each made a line: line
// k starts at lines[k * pitch].
TRELVIX_AVX512 void GatherLines(const std::uint32_t* picture, std::int64_t pictureWidth, std::int64_t rows,
                                std::int64_t columns, std::uint32_t* lines, std::int64_t pitch)
{
    for (std::int64_t r0 = 0; r0 < rows; r0 += Lanes) {
        const std::int64_t height = std::min(Lanes, rows - r0);
        for (std::int64_t x = 0; x < columns; x += Lanes) {
            __m512i v[16];
            const std::uint32_t* row = picture + r0 * pictureWidth + x;
            if (height == Lanes && columns - x >= Lanes) {
                LoadTransposed(row, pictureWidth, v);
            } else {
                // The last rows or columns: they are copied into a block of their own first,
                // and lanes past them read nothing.
                const __mmask16 lanes = ColumnLanes(x, columns);
                alignas(64) std::uint32_t block[Lanes * Lanes];
                for (int r = 0; r < 16; ++r, row += pictureWidth)
                    Store(block + Lanes * r,
                          r < height ? _mm512_maskz_loadu_epi32(lanes, row) : _mm512_setzero_si512());
                LoadTransposed(block, Lanes, v);
            }
            std::uint32_t* line = lines + x * pitch + r0;
#pragma GCC unroll 16
            for (int k = 0; k < 16; ++k, line += pitch)
                Store(line, v[k]);
        }
    }
}

// windows[i] = AND of line[i .. i + p) for i <= s - p, p a power of two, by doubling the
// window in place. Positions past s - p end up with values that are never read.
TRELVIX_AVX512 void AndWindows(std::uint32_t* line, std::int32_t s, std::int32_t p)
{
    for (std::int64_t q = 1; q < p; q *= 2)
        // Going up, each step reads only pixels that it has not overwritten yet.
        for (std::int64_t i = 0; i <= s - 2 * q; i += Lanes)
            Store(line + i, _mm512_and_si512(Load(line + i), Load(line + i + q)));
}

// How a column's line is stretched: which chunk code serves it.
enum class TStretchKind : std::uint8_t {
    Permutes,  // spans of one or two pixels
    Halves,    // spans of two to four pixels
    Gathers,   // longer spans
};

// One column's stretching, carried from band to band. Its destination pixels are made
// sixteen at a time, in chunks that start at frame rows Top + 16m, Top being the pass's.
struct TColumn {
    // a_j = j*s div L and r_j = j*s mod L of the chunk's pixels j, in lanes; a chunk on,
    // a grows by Ahead and r by Rest, plus one to a where r reaches L (16*s = Ahead*L + Rest).
    // (Plain arrays: outside the functions built for AVX-512, a vector type is aligned to
    // 16 bytes only, which a vector member would wrongly be assumed to have.)
    std::int32_t A[16], R[16];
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
TRELVIX_AVX512 inline void DivideDown(std::int64_t j, std::int32_t s, std::int32_t length, std::int64_t& quotient,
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

// A and R of the sixteen destination pixels from j on: lane k has a = a_j + k*whole + c and
// r = r_j + k*part - c*L with c = (r_j + k*part) div L, a number below 17. c is estimated in
// single precision, which misses by at most one either way, and then corrected.
TRELVIX_AVX512 void StartSpans(TColumn& column, std::int32_t s, std::int64_t j)
{
    std::int64_t a0, r0;
    DivideDown(j, s, column.Length, a0, r0);
    const __m512i k = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i length = _mm512_set1_epi32(column.Length), one = _mm512_set1_epi32(1);
    const __m512i x = _mm512_add_epi32(_mm512_set1_epi32(static_cast<std::int32_t>(r0)),
                                       _mm512_mullo_epi32(k, _mm512_set1_epi32(column.Part)));
    __m512i c = _mm512_cvttps_epi32(
        _mm512_mul_ps(_mm512_cvtepi32_ps(x), _mm512_set1_ps(1.0f / static_cast<float>(column.Length))));
    __m512i r = _mm512_sub_epi32(x, _mm512_mullo_epi32(c, length));
    const __mmask16 over = _mm512_cmpge_epi32_mask(r, length);
    const __mmask16 under = _mm512_cmplt_epi32_mask(r, _mm512_setzero_si512());
    c = _mm512_mask_sub_epi32(_mm512_mask_add_epi32(c, over, c, one), under, c, one);
    r = _mm512_mask_add_epi32(_mm512_mask_sub_epi32(r, over, r, length), under, r, length);
    Store(reinterpret_cast<std::uint32_t*>(column.A),
          _mm512_add_epi32(_mm512_add_epi32(_mm512_set1_epi32(static_cast<std::int32_t>(a0)), c),
                           _mm512_mullo_epi32(k, _mm512_set1_epi32(column.Whole))));
    Store(reinterpret_cast<std::uint32_t*>(column.R), r);
}

// What every chunk of a column uses, held in registers while its chunks are made.
struct TChunkSetup {
    const std::uint32_t* Line;
    std::int32_t S;
    bool Pairs;  // whole >= 1: a longer span is one more pixel, not just a further end
    __m512i Length, Rest, Wrap, Ahead, AheadAndOne, LongerFrom, Whole, Window;
};

TRELVIX_AVX512 inline TChunkSetup ChunkSetup(const TColumn& column, std::int32_t s)
{
    return {column.Line,
            s,
            column.Whole >= 1,
            _mm512_set1_epi32(column.Length),
            _mm512_set1_epi32(column.Rest),
            _mm512_set1_epi32(column.Rest - column.Length),
            _mm512_set1_epi32(column.Ahead),
            _mm512_set1_epi32(column.Ahead + 1),
            _mm512_set1_epi32(column.Length - column.Part),
            _mm512_set1_epi32(column.Whole),
            _mm512_set1_epi32(column.Window)};
}

// The spans sixteen destination pixels on. r + Rest is brought below L by the unsigned
// minimum with r + Rest - L, which wraps round to a large number while r + Rest < L: the
// chunks' chain through r is two instructions long.
TRELVIX_AVX512 inline void Advance(__m512i& A, __m512i& R, const TChunkSetup& c)
{
    const __m512i grown = _mm512_add_epi32(R, c.Rest);
    const __mmask16 carry = _mm512_cmpge_epi32_mask(grown, c.Length);
    R = _mm512_min_epu32(grown, _mm512_add_epi32(R, c.Wrap));
    A = _mm512_mask_add_epi32(_mm512_add_epi32(A, c.Ahead), carry, A, c.AheadAndOne);
}

// The lanes whose span is one pixel longer: a_{j+1} = a_j + whole + 1 where r_j + part >= L.
TRELVIX_AVX512 inline __mmask16 Longer(__m512i R, const TChunkSetup& c)
{
    return _mm512_cmpge_epi32_mask(R, c.LongerFrom);
}

// The number of pixels n of each span, for spans of at least two pixels.
TRELVIX_AVX512 inline __m512i SpanSize(__m512i R, const TChunkSetup& c)
{
    return _mm512_mask_add_epi32(c.Whole, Longer(R, c), c.Whole, _mm512_set1_epi32(1));
}

// The lowest source pixel of each span of n pixels: a_j, or s - a_j - n from the far end.
template <bool Mirrored>
TRELVIX_AVX512 inline __m512i SpanStart(const TChunkSetup& c, __m512i A, __m512i n)
{
    return Mirrored ? _mm512_sub_epi32(_mm512_sub_epi32(_mm512_set1_epi32(c.S), A), n) : A;
}

// Spans of one or two pixels (whole <= 1): sixteen destination pixels take at most 32
// consecutive source pixels, a window that two loads hold, and two permutes pick each
// pixel's first and (for a two-pixel span) second source pixel from it.
template <bool Mirrored>
TRELVIX_AVX512 inline __m512i ChunkByPermutes(const TChunkSetup& c, __m512i A, __m512i R)
{
    const __mmask16 two = c.Pairs ? Longer(R, c) : 0;
    const std::int32_t base = _mm_cvtsi128_si32(_mm512_castsi512_si128(A));
    __m512i first = _mm512_sub_epi32(A, _mm512_set1_epi32(base));  // 0 to 30
    __m512i second;
    const std::uint32_t* window;
    if constexpr (Mirrored) {
        // Source pixels s - 1 - a_j and s - 2 - a_j, from the window that ends at s - base.
        window = c.Line + (c.S - base - 32);
        first = _mm512_sub_epi32(_mm512_set1_epi32(31), first);
        second = _mm512_sub_epi32(first, _mm512_set1_epi32(1));
    } else {
        window = c.Line + base;
        second = _mm512_add_epi32(first, _mm512_set1_epi32(1));
    }
    const __m512i lo = Load(window), hi = Load(window + 16);
    const __m512i v = _mm512_permutex2var_epi32(lo, first, hi);
    return _mm512_mask_and_epi32(v, two, v, _mm512_permutex2var_epi32(lo, second, hi));
}

// Spans of two to four pixels (whole 2 or 3) over the AND windows of two pixels: a span of
// n pixels from x is windows[x] & windows[x + n - 2]. Eight destination pixels take at most
// 32 consecutive windows, so each half of the chunk permutes from its own window of 32.
template <bool Mirrored>
TRELVIX_AVX512 inline __m512i ChunkByHalves(const TChunkSetup& c, __m512i A, __m512i R)
{
    const __m512i n = SpanSize(R, c);
    const __m512i from = SpanStart<Mirrored>(c, A, n);
    // The lowest start of each half: its first lane, or its last when turned over. A half
    // whose lanes all lie before the line's first pixel may start far past its end; it reads
    // from the end instead, as its pixels are never stored.
    const std::int32_t low = std::min(Lane(from, Mirrored ? 7 : 0), c.S);
    const std::int32_t high = std::min(Lane(from, Mirrored ? 15 : 8), c.S);
    const __m512i base = _mm512_mask_blend_epi32(0xFF00, _mm512_set1_epi32(low), _mm512_set1_epi32(high));
    const __m512i first = _mm512_sub_epi32(from, base);  // 0 to 28
    const __m512i second = _mm512_add_epi32(first, _mm512_sub_epi32(n, _mm512_set1_epi32(2)));
    const __m512i lo0 = Load(c.Line + low), hi0 = Load(c.Line + low + 16);
    const __m512i lo1 = Load(c.Line + high), hi1 = Load(c.Line + high + 16);
    const __m512i v = _mm512_mask_blend_epi32(0xFF00, _mm512_permutex2var_epi32(lo0, first, hi0),
                                              _mm512_permutex2var_epi32(lo1, first, hi1));
    const __m512i w = _mm512_mask_blend_epi32(0xFF00, _mm512_permutex2var_epi32(lo0, second, hi0),
                                              _mm512_permutex2var_epi32(lo1, second, hi1));
    return _mm512_and_si512(v, w);
}

// Longer spans over the AND windows of p pixels, p the largest power of two up to whole: a
// span of n pixels from x is windows[x] & windows[x + n - p], fetched by gathers, of the
// lanes `inside` the line only.
template <bool Mirrored>
TRELVIX_AVX512 inline __m512i ChunkByGathers(const TChunkSetup& c, __m512i A, __m512i R, __mmask16 inside)
{
    const __m512i n = SpanSize(R, c);
    const __m512i from = SpanStart<Mirrored>(c, A, n);
    const __m512i upper = _mm512_sub_epi32(_mm512_add_epi32(from, n), c.Window);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i v = _mm512_mask_i32gather_epi32(zero, inside, from, c.Line, 4);
    const __m512i w = _mm512_mask_i32gather_epi32(zero, inside, upper, c.Line, 4);
    return _mm512_and_si512(v, w);
}

// The column's chunks from frame row Next up to `end` (a band's end), into out[y - outTop].
template <bool Mirrored>
TRELVIX_AVX512 void StretchChunks(TColumn& column, std::int32_t s, std::int32_t end, std::uint32_t* out,
                                  std::int32_t outTop)
{
    const TChunkSetup c = ChunkSetup(column, s);
    __m512i A = _mm512_loadu_si512(column.A), R = _mm512_loadu_si512(column.R);
    std::int32_t y = column.Next;
    const std::int32_t stop = std::min(end, column.End);
    switch (column.Kind) {
    case TStretchKind::Permutes:
        for (; y < stop; y += Lanes) {
            Store(out + (y - outTop), ChunkByPermutes<Mirrored>(c, A, R));
            Advance(A, R, c);
        }
        break;
    case TStretchKind::Halves:
        for (; y < stop; y += Lanes) {
            Store(out + (y - outTop), ChunkByHalves<Mirrored>(c, A, R));
            Advance(A, R, c);
        }
        break;
    case TStretchKind::Gathers: {
        // The chunk's pixels j = y - First + k, of which those in [Begin, End - First) lie
        // inside the line and the frame.
        const __m512i k = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m512i begin = _mm512_set1_epi32(column.Begin);
        const __m512i last = _mm512_set1_epi32(static_cast<std::int32_t>(column.End - column.First));
        for (; y < stop; y += Lanes) {
            const __m512i j = _mm512_add_epi32(_mm512_set1_epi32(static_cast<std::int32_t>(y - column.First)), k);
            const __mmask16 inside = _mm512_mask_cmplt_epi32_mask(_mm512_cmpge_epi32_mask(j, begin), j, last);
            Store(out + (y - outTop), ChunkByGathers<Mirrored>(c, A, R, inside));
            Advance(A, R, c);
        }
        break;
    }
    }
    _mm512_storeu_si512(column.A, A);
    _mm512_storeu_si512(column.R, R);
    column.Next = y;
}

// Sets up the stretching of a column that covers frame rows [top, end) (top >= passTop)
// with destination pixel 0 at frame row `first`.
TRELVIX_AVX512 void PlanColumn(TColumn& column, std::uint32_t* line, std::int32_t s, std::int64_t length,
                               std::int64_t first, bool mirrored, std::int32_t top, std::int32_t end,
                               std::int32_t passTop)
{
    column.Line = line;
    column.First = first;
    column.End = end;
    column.Begin = static_cast<std::int32_t>(top - first);
    column.Length = static_cast<std::int32_t>(length);
    column.Whole = s / column.Length;
    column.Part = s % column.Length;
    const std::int32_t sixteenParts = 16 * column.Part;  // below 16*L
    column.Ahead = 16 * column.Whole + sixteenParts / column.Length;
    column.Rest = sixteenParts % column.Length;
    column.Mirrored = mirrored;
    column.Kind = column.Whole <= 1 ? TStretchKind::Permutes
                  : column.Whole <= 3 ? TStretchKind::Halves
                                      : TStretchKind::Gathers;
    column.Window = column.Whole <= 1 ? 1 : static_cast<std::int32_t>(std::bit_floor(static_cast<std::uint32_t>(column.Whole)));
    if (column.Kind == TStretchKind::Halves)
        column.Window = 2;
    if (column.Window > 1)
        AndWindows(line, s, column.Window);
    // The first chunk is the one that holds the column's top row.
    column.Next = passTop + (top - passTop) / Lanes * Lanes;
    StartSpans(column, s, column.Next - first);
}

// The frame rows [Top, End) that some column of a group of sixteen covers, and [InnerTop,
// InnerEnd) that all of them do.
struct TGroupRun {
    std::int64_t Top = 0, End = 0;
    std::int64_t InnerTop = 0, InnerEnd = 0;
};


// Stores the `lanes` of v at p. Sixteen pixels on one cache line go to memory past the
// cache: the frame is not read again here, and its old line need not be fetched first.
TRELVIX_AVX512 inline void StoreLanes(std::uint32_t* p, __mmask16 lanes, __m512i v)
{
    if (lanes == 0xFFFF && reinterpret_cast<std::uintptr_t>(p) % 64 == 0)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(p), v);
    else
        _mm512_mask_storeu_epi32(p, lanes, v);
}

// Frame rows [top, bottom) of the first `columns` columns in the background colour.
TRELVIX_AVX512 void FillRows(std::uint32_t* frame, std::int64_t frameWidth, std::int64_t columns, std::int64_t top,
                             std::int64_t bottom, std::uint32_t background)
{
    const __m512i colour = _mm512_set1_epi32(static_cast<std::int32_t>(background));
    for (std::int64_t y = top; y < bottom; ++y) {
        std::uint32_t* row = frame + y * frameWidth;
        for (std::int64_t x = 0; x < columns; x += Lanes)
            StoreLanes(row + x, ColumnLanes(x, columns), colour);
    }
}

// Frame rows [top, bottom) of `columns` columns from the band (line k holds column k, its
// row y at band[k * pitch + y - bandTop]), each pixel stored only when its row lies in its
// column's run [runTop[k], runEnd[k]). Rows that no column of a group covers are left alone
// altogether, rows that all of them cover are stored whole. With a background every pixel
// of the rows is stored, in the background colour where it lies outside its column's run.
TRELVIX_AVX512 void PutRows(const std::uint32_t* band, std::int64_t pitch, std::int64_t bandTop, std::int64_t columns,
                            const std::int32_t* runTop, const std::int32_t* runEnd, const TGroupRun* groups,
                            std::int64_t top, std::int64_t bottom, std::uint32_t* frame, std::int64_t frameWidth,
                            const std::optional<std::uint32_t>& background)
{
    const __m512i colour = _mm512_set1_epi32(static_cast<std::int32_t>(background.value_or(0)));
    for (std::int64_t y0 = top; y0 < bottom; y0 += Lanes) {
        // Rows whose old pixels are kept are fetched ahead; rows written whole go past the cache.
        if (!background)
            for (std::int64_t y = y0 + Ahead; y < std::min(y0 + Ahead + Lanes, bottom); ++y)
                for (std::int64_t x = 0; x < columns; x += Lanes)
                    if (y >= groups[x / Lanes].Top && y < groups[x / Lanes].End)
                        __builtin_prefetch(frame + y * frameWidth + x, 1);
        for (std::int64_t x = 0; x < columns; x += Lanes) {
            const TGroupRun& group = groups[x / Lanes];
            const std::int64_t from = std::max(y0, group.Top);
            const std::int64_t to = std::min({y0 + Lanes, bottom, group.End});
            if (from >= to) {
                if (background)
                    FillRows(frame + y0 * frameWidth + x, frameWidth, std::min(columns - x, Lanes), 0,
                             std::min(Lanes, bottom - y0), *background);
                continue;
            }
            __m512i v[16];
            LoadTransposed(band + x * pitch + (y0 - bandTop), pitch, v);
            std::uint32_t* row = frame + y0 * frameWidth + x;
            if (y0 >= group.InnerTop && y0 + Lanes <= std::min(bottom, group.InnerEnd)) {
#pragma GCC unroll 16
                for (int r = 0; r < 16; ++r, row += frameWidth) {
                    if (background)
                        StoreLanes(row, 0xFFFF, v[r]);
                    else
                        Store(row, v[r]);
                }
                continue;
            }
            const __m512i runFrom = _mm512_load_si512(runTop + x), runTo = _mm512_load_si512(runEnd + x);
            if (background) {
                const __mmask16 lanes = ColumnLanes(x, columns);
                const std::int64_t rows = std::min(Lanes, bottom - y0);
#pragma GCC unroll 16
                for (int r = 0; r < 16; ++r, row += frameWidth) {
                    if (r < rows) {
                        const __m512i y = _mm512_set1_epi32(static_cast<std::int32_t>(y0 + r));
                        const __mmask16 run =
                            _mm512_mask_cmplt_epi32_mask(_mm512_cmple_epi32_mask(runFrom, y), y, runTo);
                        StoreLanes(row, lanes, _mm512_mask_blend_epi32(run, colour, v[r]));
                    }
                }
                continue;
            }
#pragma GCC unroll 16
            for (int r = 0; r < 16; ++r, row += frameWidth) {
                if (y0 + r >= from && y0 + r < to) {
                    const __m512i y = _mm512_set1_epi32(static_cast<std::int32_t>(y0 + r));
                    const __mmask16 run = _mm512_mask_cmplt_epi32_mask(_mm512_cmple_epi32_mask(runFrom, y), y, runTo);
                    _mm512_mask_storeu_epi32(row, run, v[r]);
                }
            }
        }
    }
}

// Where the columns of a pass draw: each column's run of frame rows (none for an empty
// line), each group's, and all of them together.
struct TPassRuns {
    alignas(64) std::int32_t Top[PassWidth] = {};
    alignas(64) std::int32_t End[PassWidth] = {};
    TGroupRun Groups[PassWidth / Lanes];
    std::int64_t RowsTop = 0, RowsBottom = 0;
};

TPassRuns PassRuns(const TLineCopy* lines, std::int64_t columns, std::int64_t frameHeight)
{
    TPassRuns runs;
    runs.RowsTop = frameHeight;
    for (std::int64_t g = 0; g * Lanes < columns; ++g) {
        TGroupRun& group = runs.Groups[g];
        group.InnerTop = 0;
        group.InnerEnd = std::min(columns - g * Lanes, Lanes) == Lanes ? frameHeight : 0;
        for (std::int64_t k = g * Lanes; k < std::min(columns, (g + 1) * Lanes); ++k) {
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
    memory.resize(static_cast<std::size_t>(size + Lanes));
    const auto misplaced = reinterpret_cast<std::uintptr_t>(memory.data()) % 64;
    return memory.data() + (misplaced == 0 ? 0 : (64 - misplaced) / sizeof(std::uint32_t));
}

// Working memory kept from paint to paint (per thread, as every paint runs on one).
struct TWorkspace {
    std::vector<std::uint32_t> Lines, Band;
    std::vector<TColumn> Columns = std::vector<TColumn>(PassWidth);
};

} // namespace

bool Avx512Takes(std::int64_t source, std::int64_t extent)
{
    return HasAvx512 && source > 0 && source <= MaxSource && extent <= MaxExtent;
}

TRELVIX_AVX512 void StretchColumnsAvx512(const TColumnStretch& stretch)
{
    const std::int64_t FH = stretch.FrameHeight;
    const auto s = static_cast<std::int32_t>(stretch.Source);
    const std::int64_t linePitch = Margin + RoundUp(s) + Margin;
    thread_local TWorkspace work;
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
            if (runs.Top[k] < runs.End[k])
                PlanColumn(work.Columns[k], lines + k * linePitch + Margin, s, DestinationExtent(line),
                           DestinationFirst(line), (line.Dst2 < line.Dst1) != stretch.SourceReversed, runs.Top[k],
                           runs.End[k], static_cast<std::int32_t>(top));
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
            PutRows(band, Band, bandTop, n, runs.Top, runs.End, runs.Groups, bandTop, bandEnd,
                    stretch.Frame + i0, stretch.FrameWidth, stretch.Background);
        }
    }
    _mm_sfence();  // streamed pixels are visible to every reader from here on
}

#else

bool Avx512Takes(std::int64_t, std::int64_t) { return false; }

void StretchColumnsAvx512(const TColumnStretch&) {}

#endif

} // namespace trelvix::stretch
