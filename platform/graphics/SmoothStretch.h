#pragma once
// What the filtered stretch's portable code (SmoothStretch.cpp, SmoothLineStretch.cpp) and its
// vector code (SmoothStretchVector.cpp) share: the rounded average of a span's pixels, worked
// out by multiplications instead of divisions, and the call into the vector code.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/graphics/AxisMap.h"

namespace trelvix::smooth {

// The rounded average (sum + count / 2) div count of `count` bytes whose sum is `sum`
// (so sum <= 255 * count), by one 64-bit multiplication and a shift where that is exact.
//
// With 2^(L-1) <= count < 2^L, S = 8 + 2L and M = ceil(2^S / count), M * count = 2^S + e with
// 0 <= e < count. For n = sum + count / 2 < 256 * count, n * M / 2^S = n / count +
// n * e / (count * 2^S), and n * e < 256 * count^2 < 2^S: the extra is below 1 / count, too
// little to reach the next multiple of 1 / count past n / count, so the floors agree.
// n * M < 2^(S+8) + 256 * count fits in 64 bits while S + 8 <= 63: counts below 2^23. Larger
// counts divide.
class TAverager {
public:
    explicit TAverager(std::uint64_t count) : FCount(count), FHalf(count / 2)
    {
        if (count < (std::uint64_t{1} << 23)) {
            FShift = 8 + 2 * static_cast<unsigned>(std::bit_width(count));
            FMultiplier = ((std::uint64_t{1} << FShift) + count - 1) / count;
        }
    }
    std::uint64_t Count() const { return FCount; }
    std::uint64_t operator()(std::uint64_t sum) const
    {
        const std::uint64_t n = sum + FHalf;
        return FShift != 0 ? (n * FMultiplier) >> FShift : n / FCount;
    }

private:
    std::uint64_t FCount, FHalf;
    std::uint64_t FMultiplier = 0;
    unsigned FShift = 0;  // 0: divide
};

// The averagers of the last two counts asked for: along an axis spans take one of two
// lengths, so a row of pixels asks for two counts over and over.
class TAveragers {
public:
    const TAverager& For(std::uint64_t count)
    {
        if (FLast[0].Count() == count)
            return FLast[0];
        if (FLast[1].Count() != count)
            FLast[1] = TAverager(count);
        std::swap(FLast[0], FLast[1]);
        return FLast[0];
    }

private:
    TAverager FLast[2] = {TAverager(1), TAverager(1)};
};

// The sums of the three channels of some pixels; 64-bit, as a span can hold any number of
// pixels of a 32-bit-sized bitmap.
struct TChannelSums {
    std::uint64_t R = 0, G = 0, B = 0;

    void Add(std::uint32_t pixel)
    {
        R += (pixel >> 16) & 0xFF;
        G += (pixel >> 8) & 0xFF;
        B += pixel & 0xFF;
    }
    void Add(const TChannelSums& other)
    {
        R += other.R;
        G += other.G;
        B += other.B;
    }
    // The average of the pixels, each channel rounded to the nearest value (halves up).
    std::uint32_t Average(const TAverager& average) const
    {
        return static_cast<std::uint32_t>(average(R) << 16 | average(G) << 8 | average(B));
    }
};

// The rounded average of up to 256 bytes in 16-bit arithmetic, as the vector code does it:
// ((sum + Add) * Multiplier) >> (16 + Shift), every value below 2^16 (see Average16).
struct TAverage16 {
    std::uint16_t Add = 0, Multiplier = 0, Shift = 0;

    std::uint32_t operator()(std::uint32_t sum) const { return ((sum + Add) * Multiplier) >> (16 + Shift); }
};

// Counts up to this many pixels have a 16-bit average: 255 * 256 + 129 < 2^16.
constexpr std::uint32_t MaxCount16 = 256;

// The 16-bit average of `count` pixels, 1 <= count <= MaxCount16 (see SmoothStretch.cpp).
TAverage16 Average16(std::uint32_t count);

// A filtered copy whose destination pixels [Columns.Begin, Columns.End) x [Rows.Begin,
// Rows.End) of Target each take the average of their spans of Source (see SmoothStretch.cpp).
struct TSmoothCopy {
    const std::uint32_t* Source;
    std::size_t SourceStride;
    std::uint32_t* Target;
    std::size_t TargetStride;
    const AxisMap& Columns;
    const AxisMap& Rows;
};

// Draws the copy with the vector code of the target chosen at run time, exactly as the
// portable code draws it; false, drawing nothing, where the vector code does not run or does
// not take spans that long.
bool SmoothStretchVector(const TSmoothCopy& copy);

// A line of the line stretch, its source pixels in the order of its destination pixels:
// destination pixel j of a line of Length pixels takes the average of Source[a_j] to
// Source[max(a_(j+1), a_j + 1) - 1], a_j = j * Width div Length (TSpanWalk). Drawn are pixels
// First to First + Count - 1 of the destination, into Out[0 ... Count - 1].
struct TSmoothLine {
    const std::uint32_t* Source;
    std::int64_t Width;
    std::int64_t Length;
    std::int64_t First;
    std::size_t Count;
    std::uint32_t* Out;
};

// The spans of the line's pixels: lo[i] and span[i] for its pixel First + i. Returns the
// longest span.
inline std::int32_t LineSpans(const TSmoothLine& line, std::int32_t* lo, std::int32_t* span)
{
    TSpanWalk walk(static_cast<std::uint64_t>(line.Width), static_cast<std::uint64_t>(line.Length),
                   static_cast<std::uint64_t>(line.First));
    std::int32_t longest = 1;
    for (std::size_t i = 0; i < line.Count; ++i) {
        const auto a = static_cast<std::int32_t>(walk.A);
        walk.Step();
        const std::int32_t length = std::max(static_cast<std::int32_t>(walk.A) - a, 1);
        lo[i] = a;
        span[i] = length;
        longest = std::max(longest, length);
    }
    return longest;
}

// Draws the line into Out[0 ... Count - 1] with the vector code, exactly as the portable code
// draws it; false, drawing nothing, where the vector code does not run.
bool SmoothLineVector(const TSmoothLine& line);

// The columns the line stretch reads together.
constexpr std::int64_t ColumnBlock = 16;

// ColumnBlock columns of Rows pixels from Picture (rows Stride pixels apart) read into lines:
// column x, row y into Lines[x * Pitch + y].
struct TColumnBlock {
    const std::uint32_t* Picture;
    std::size_t Stride;
    std::int64_t Rows;
    std::uint32_t* Lines;
    std::int64_t Pitch;
};

// Reads the block with the vector code; false, reading nothing, where it does not run.
bool GatherColumnsVector(const TColumnBlock& block);

// A block's lines put back into the frame: for each of its ColumnBlock columns x, rows
// Begin[x] <= y < End[x] of Frame (rows Stride pixels apart) become Lines[x * Pitch + y]; only
// rows [Top, Bottom) hold any, the rest of the frame keeps its pixels.
struct TColumnPut {
    const std::uint32_t* Lines;
    std::int64_t Pitch;
    const std::int32_t* Begin;
    const std::int32_t* End;
    std::uint32_t* Frame;
    std::size_t Stride;
    std::int64_t Top, Bottom;
};

// Puts the block back with the vector code; false, changing nothing, where it does not run.
bool PutColumnsVector(const TColumnPut& put);

} // namespace trelvix::smooth
