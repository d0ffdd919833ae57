#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/BlendRow.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

// Rows of every length up to a few vectors, at every offset from an aligned start (so that the
// vector code's last, partial vector is met at every size), each byte against the plain
// arithmetic: (weight + byte * m) / 255 rounded down. The bytes and weights cover their
// ranges with sums up to 255 * 256 - 1; bytes beside the row stay as they are.
TEST(BlendRow, EveryLengthAndOffsetIsThePlainArithmetic)
{
    test::ForEachVectorCode([] {
        for (const std::uint16_t m : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{128}, std::uint16_t{255}}) {
            for (std::size_t offset = 0; offset < 4; ++offset) {
                for (std::size_t count = 0; count <= 130; ++count) {
                    std::vector<std::uint8_t> row(count + 8), expected;
                    std::vector<std::uint16_t> weights(count + 8);
                    for (std::size_t i = 0; i < row.size(); ++i) {
                        row[i] = static_cast<std::uint8_t>(i * 37 + count);
                        const std::uint32_t room = 65279u - row[i] * m;  // the largest weight allowed
                        weights[i] = static_cast<std::uint16_t>((i * 7919u + count * 104729u) % (room + 1));
                    }
                    expected = row;
                    for (std::size_t i = offset; i < offset + count; ++i)
                        expected[i] = static_cast<std::uint8_t>((weights[i] + expected[i] * m) / 255);
                    BlendRow(row.data() + offset, weights.data() + offset, m, count);
                    ASSERT_EQ(row, expected) << "m " << m << ", offset " << offset << ", count " << count;
                }
            }
        }
    });
}

// The largest sums: every byte with the weight that brings its sum to 255 * 256 - 1.
TEST(BlendRow, SumsUpTo65279)
{
    test::ForEachVectorCode([] {
        std::vector<std::uint8_t> row(256);
        std::vector<std::uint16_t> weights(256);
        for (int b = 0; b < 256; ++b) {
            row[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
            weights[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(65279 - b * 255);
        }
        BlendRow(row.data(), weights.data(), 255, row.size());
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(row[static_cast<std::size_t>(b)], 255) << b;
    });
}

} // namespace
} // namespace trelvix
