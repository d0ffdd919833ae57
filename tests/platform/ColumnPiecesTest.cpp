#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/ColumnPieces.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

// A row of pieces written out: each piece's width in columns, then 'c' where it moves a whole
// chunk (the pieces after it cover the chunk's columns past its own) or 'e' where it copies
// exactly its columns; each piece reads the source from its own offset.
struct TPieceRow {
    const char* Name;
    std::vector<std::pair<std::int32_t, char>> Pieces;
};

// Rows of pieces as the copy of shifted columns makes them: chains of narrow chunk moves
// (one to sixteen columns each, so that a chunk's vectors reach the next piece's left column
// or pass it), a chain that ends in an exact piece, a last piece that moves its whole chunk,
// and a gap between two chains. Each code's rows, one at a time and two at a time, are those
// of the plain rule (every chunk moved whole, in order), pixels past the pieces included.
TEST(ColumnPieces, EveryCodeWritesThePlainRule)
{
    const TPieceRow rows[] = {
        {"narrow chunks, then an exact end",
         {{3, 'c'}, {5, 'c'}, {1, 'c'}, {7, 'c'}, {4, 'c'}, {8, 'c'}, {2, 'c'}, {16, 'e'}, {3, 'e'}}},
        {"chunks of every width from 1 to 16", {{1, 'c'}, {2, 'c'}, {3, 'c'}, {4, 'c'}, {5, 'c'}, {6, 'c'},
                                                {7, 'c'}, {8, 'c'}, {9, 'c'}, {10, 'c'}, {11, 'c'}, {12, 'c'},
                                                {13, 'c'}, {14, 'c'}, {15, 'c'}, {16, 'c'}, {16, 'e'}}},
        {"a last piece that moves its whole chunk", {{6, 'c'}, {16, 'c'}, {9, 'c'}}},
        {"two chains with a gap", {{5, 'c'}, {9, 'c'}, {12, 'e'}, {0, 'g'}, {4, 'c'}, {13, 'e'}}},
        {"exact pieces only", {{1, 'e'}, {4, 'e'}, {9, 'e'}, {16, 'e'}, {2, 'e'}}},
    };
    constexpr std::size_t Stride = 256, SourceStride = 300;
    std::vector<std::uint32_t> source(2 * SourceStride);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203u);
    test::ForEachVectorCode([&] {
        for (const TPieceRow& row : rows) {
            std::vector<TColumnPiece> pieces;
            std::int32_t left = 0;
            for (const auto& [width, kind] : row.Pieces) {
                if (kind == 'g') {
                    left += 3;
                    continue;
                }
                // Each piece reads from its own place, a few pixels right of its columns.
                pieces.push_back({left, kind == 'c' ? 0 : width, left + 7 * static_cast<std::int64_t>(pieces.size() % 5)});
                left += width;
            }
            std::vector<std::uint32_t> expected(2 * Stride, 0x5A5A5A5Au);
            for (std::size_t r = 0; r < 2; ++r)
                for (const TColumnPiece& piece : pieces)
                    std::memcpy(expected.data() + r * Stride + piece.Left,
                                source.data() + r * SourceStride + piece.Source,
                                (piece.Width == 0 ? ChunkPixels : piece.Width) * sizeof(std::uint32_t));
            std::vector<std::uint32_t> one(2 * Stride, 0x5A5A5A5Au), two(one);
            CopyColumnPieces(one.data(), source.data(), pieces.data(), pieces.size());
            CopyColumnPieces(one.data() + Stride, source.data() + SourceStride, pieces.data(), pieces.size());
            CopyColumnPiecesTwoRows(two.data(), Stride, source.data(), SourceStride, pieces.data(), pieces.size());
            EXPECT_EQ(one, expected) << row.Name << ", a row at a time";
            EXPECT_EQ(two, expected) << row.Name << ", two rows at a time";
        }
    });
}

} // namespace
} // namespace trelvix
