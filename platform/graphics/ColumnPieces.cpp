// CopyColumnPieces: the portable loop, and vector code written once with Highway and compiled
// for each target by foreach_target.h, which includes this file once per target. A chunk of
// sixteen pixels is one to four vector moves, however wide the target's vectors are.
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

void CopyColumnPiecesVector(std::uint32_t* row, const std::uint32_t* sourceRow, const TColumnPiece* pieces,
                            std::size_t count)
{
    const hn::CappedTag<std::uint32_t, ChunkPixels> d;
    const auto lanes = static_cast<std::int64_t>(hn::Lanes(d));
    for (std::size_t k = 0; k < count; ++k) {
        const TColumnPiece& piece = pieces[k];
        std::uint32_t* to = row + piece.Left;
        const std::uint32_t* from = sourceRow + piece.Source;
        if (piece.Width != 0) {
            CopyPixels(to, from, piece.Width);
            continue;
        }
        for (std::int64_t x = 0; x < ChunkPixels; x += lanes)
            hn::StoreU(hn::LoadU(d, from + x), d, to + x);
    }
}

} // namespace trelvix::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace trelvix {

HWY_EXPORT(CopyColumnPiecesVector);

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

} // namespace trelvix
#endif // HWY_ONCE
