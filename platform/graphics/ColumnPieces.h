#pragma once
// The inner loop of the canvas's copy of shifted columns (TCanvas::CopyShiftedColumns): the
// pieces of one frame row, each a few neighbouring columns moved by the same amount.
#include <cstddef>
#include <cstdint>

namespace trelvix {

// Columns [Left, Left + Width) of a frame row take the source row's pixels from Source on
// (Source = Left - shift × the source's width, counted from the frame row's own source row).
// A piece of Width 0 moves a whole chunk of ChunkPixels pixels, of which the pieces after it
// in the row overwrite those past its own columns (it lies left of the next piece, by at most
// a chunk); the vector code may leave out the vectors of the chunk that lie wholly at or past
// the next piece's Left.
struct TColumnPiece {
    std::int32_t Left = 0;
    std::int32_t Width = 0;
    std::int64_t Source = 0;
};
inline constexpr std::int64_t ChunkPixels = 16;

// Copies the pieces in their order into `row` from `sourceRow`. Vector code where the
// processor has it; every target writes the portable loop's pixels.
void CopyColumnPieces(std::uint32_t* row, const std::uint32_t* sourceRow, const TColumnPiece* pieces,
                      std::size_t count);

// The same into two rows, `row` and the row `rowStride` pixels below it, from `sourceRow` and
// the source row `sourceStride` pixels below it: the vector code reads each piece once for
// both.
void CopyColumnPiecesTwoRows(std::uint32_t* row, std::size_t rowStride, const std::uint32_t* sourceRow,
                             std::size_t sourceStride, const TColumnPiece* pieces, std::size_t count);

// Whether the running code copies two rows at a time faster than one also on bitmaps large
// enough that their rows wait on memory (vector code of four lanes); on small bitmaps all the
// vector code does.
bool ColumnPiecesPairedOnLargeBitmaps();

} // namespace trelvix
