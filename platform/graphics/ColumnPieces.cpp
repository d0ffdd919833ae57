// CopyColumnPieces: the portable loop, and vector code written once with Highway and compiled
// for each target by foreach_target.h, which includes this file once per target. A chunk of
// sixteen pixels is one to four vector moves, however wide the target's vectors are; with
// four lanes the vector code leaves out those that the next piece overwrites whole. Two rows
// at a time share the work of reading each piece.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/graphics/ColumnPieces.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <cstring>

#include "platform/graphics/ColumnPieces.h"
#include "platform/graphics/PixelCopy.h"
#include "platform/graphics/VectorCode.h"

HWY_BEFORE_NAMESPACE();
namespace trelvix::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The pieces into `Rows` rows (one or two) from the first on, `rowStride` pixels apart, from
// source rows `sourceStride` pixels apart.
template <int Rows>
void CopyPieces(std::uint32_t* row, std::size_t rowStride, const std::uint32_t* sourceRow, std::size_t sourceStride,
                const TColumnPiece* pieces, std::size_t count)
{
    const hn::CappedTag<std::uint32_t, ChunkPixels> d;
    const auto lanes = static_cast<std::int64_t>(hn::Lanes(d));
    auto move = [&](std::uint32_t* to, const std::uint32_t* from, std::int64_t x) {
        hn::StoreU(hn::LoadU(d, from + x), d, to + x);
        if constexpr (Rows == 2)
            hn::StoreU(hn::LoadU(d, from + sourceStride + x), d, to + rowStride + x);
    };
    for (std::size_t k = 0; k < count; ++k) {
        const TColumnPiece& piece = pieces[k];
        std::uint32_t* to = row + piece.Left;
        const std::uint32_t* from = sourceRow + piece.Source;
        if (piece.Width != 0) {
            CopyPixels(to, from, piece.Width);
            if constexpr (Rows == 2)
                CopyPixels(to + rowStride, from + sourceStride, piece.Width);
            continue;
        }
        move(to, from, 0);
        if (hn::MaxLanes(d) >= ChunkPixels)
            continue;
        // With four lanes, the vectors that reach the next piece's left column, which
        // overwrites the rest of the chunk (a whole chunk for the last piece); with eight, the
        // whole chunk, which costs less than the choice.
        const std::int64_t reach =
            hn::MaxLanes(d) <= 4 && k + 1 < count ? pieces[k + 1].Left - piece.Left : ChunkPixels;
        for (std::int64_t x = lanes; x < reach; x += lanes)
            move(to, from, x);
    }
}

// Four lanes: chunks of several vector moves, whose work per piece two rows share even where
// the rows wait on memory; wider vectors then go faster a row at a time.
bool ColumnPiecesPairedOnLargeBitmapsVector()
{
    return hn::MaxLanes(hn::CappedTag<std::uint32_t, ChunkPixels>()) <= 4;
}

void CopyColumnPiecesVector(std::uint32_t* row, const std::uint32_t* sourceRow, const TColumnPiece* pieces,
                            std::size_t count)
{
    CopyPieces<1>(row, 0, sourceRow, 0, pieces, count);
}

void CopyColumnPiecesTwoRowsVector(std::uint32_t* row, std::size_t rowStride, const std::uint32_t* sourceRow,
                                   std::size_t sourceStride, const TColumnPiece* pieces, std::size_t count)
{
    CopyPieces<2>(row, rowStride, sourceRow, sourceStride, pieces, count);
}

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {

HWY_EXPORT(CopyColumnPiecesVector);
HWY_EXPORT(CopyColumnPiecesTwoRowsVector);
HWY_EXPORT(ColumnPiecesPairedOnLargeBitmapsVector);

bool ColumnPiecesPairedOnLargeBitmaps()
{
    return VectorCodeRuns() && HWY_DYNAMIC_DISPATCH(ColumnPiecesPairedOnLargeBitmapsVector)();
}

void CopyColumnPieces(std::uint32_t* row, const std::uint32_t* sourceRow, const TColumnPiece* pieces,
                      std::size_t count)
{
    if (VectorCodeRuns()) {
        HWY_DYNAMIC_DISPATCH(CopyColumnPiecesVector)(row, sourceRow, pieces, count);
        return;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const TColumnPiece& piece = pieces[k];
        if (piece.Width != 0)
            CopyPixels(row + piece.Left, sourceRow + piece.Source, piece.Width);
        else
            std::memcpy(row + piece.Left, sourceRow + piece.Source, ChunkPixels * sizeof(std::uint32_t));
    }
}

void CopyColumnPiecesTwoRows(std::uint32_t* row, std::size_t rowStride, const std::uint32_t* sourceRow,
                             std::size_t sourceStride, const TColumnPiece* pieces, std::size_t count)
{
    if (VectorCodeRuns()) {
        HWY_DYNAMIC_DISPATCH(CopyColumnPiecesTwoRowsVector)(row, rowStride, sourceRow, sourceStride, pieces,
                                                            count);
        return;
    }
    CopyColumnPieces(row, sourceRow, pieces, count);
    CopyColumnPieces(row + rowStride, sourceRow + sourceStride, pieces, count);
}

} // namespace trelvix
#endif // HWY_ONCE
