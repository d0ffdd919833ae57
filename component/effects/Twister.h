#pragma once
// Twister's pieces shared by its portable code and its vector code, and the choice between
// the two that tests make to compare them.
#include <cstdint>
#include <optional>

namespace trelvix {

// The code that draws twisted columns (amLeft, amRight): the fastest this processor runs,
// or the portable code alone. Both draw the same pixels.
enum class TTwisterCode { Fastest, Portable };

// Chooses the code of the paints from now on and returns the choice it replaces. For tests.
TTwisterCode SetTwisterCode(TTwisterCode code);

// Whether the fastest code on this processor is vector code, not the portable code.
bool TwisterHasVectorCode();

namespace twister {

// The signed squeezed length c of a line at its angle out of a full extent (negative: turned
// over), and where it starts: t = (extent - c) div 2 centres it.
struct TTwistedLine {
    std::int64_t Length = 0;
    std::int64_t Start = 0;
    std::int64_t First() const { return Length < 0 ? Start + Length : Start; }  // lowest pixel
    std::int64_t Extent() const { return Length < 0 ? -Length : Length; }
};

// Frame column i (i < Columns) takes picture column i, rows 0 to Source - 1, all of them
// inside the picture, stretched along Lines[i]; frame pixels outside the lines keep theirs.
// With a Background, the frame's pixels are that colour and need not be read or kept: every
// pixel of columns 0 to Columns - 1 is written, the background where no line lies.
struct TColumnTwist {
    std::uint32_t* Frame;
    std::int64_t FrameWidth, FrameHeight;
    const std::uint32_t* Picture;
    std::int64_t PictureWidth;
    std::int64_t Columns;
    std::int64_t Source;
    const TTwistedLine* Lines;
    std::optional<std::uint32_t> Background;
};

// Whether TwistColumnsAvx512 runs on this processor and takes lines of `source` pixels.
bool Avx512Takes(std::int64_t source);

// Draws the twist with AVX-512 instructions, exactly as the portable code draws it.
void TwistColumnsAvx512(const TColumnTwist& twist);

} // namespace twister
} // namespace trelvix
