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

// Rows of four-byte pixels of every length up to a few vectors and one of the demonstration
// program's width (so that the last, partial vector is met at every size), with weights that
// repeat every pixel: each byte is the plain arithmetic, as BlendRow gives it with the weights
// written out along the row. Bytes and weights reach the largest sums allowed; the pixels
// beside the row stay as they are.
TEST(BlendPixels, EveryLengthIsBlendRowWithTheWeightsRepeated)
{
    test::ForEachVectorCode([] {
        std::vector<std::size_t> counts;
        for (std::size_t count = 0; count <= 70; ++count)
            counts.push_back(count);
        counts.push_back(446);
        for (const std::uint16_t m : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{77}, std::uint16_t{255}}) {
            // The largest weight that keeps every byte's sum below 255 * 256, and smaller ones.
            const auto top = static_cast<std::uint16_t>(65279 - 255 * m);
            const std::uint16_t weights[4] = {top, static_cast<std::uint16_t>(top / 3), 127, 0};
            for (const std::size_t count : counts) {
                std::vector<std::uint32_t> pixels(count + 2);
                for (std::size_t i = 0; i < pixels.size(); ++i)
                    pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) | (i % 5 == 0 ? 0xFFFFFFFFu : 0u);
                std::vector<std::uint32_t> expected = pixels;
                std::vector<std::uint16_t> repeated(4 * count);
                for (std::size_t k = 0; k < repeated.size(); ++k)
                    repeated[k] = weights[k % 4];
                auto* bytes = reinterpret_cast<std::uint8_t*>(expected.data() + 1);
                for (std::size_t k = 0; k < repeated.size(); ++k)
                    bytes[k] = static_cast<std::uint8_t>((repeated[k] + bytes[k] * m) / 255);
                BlendPixels(pixels.data() + 1, weights, m, count);
                ASSERT_EQ(pixels, expected) << "m " << m << ", count " << count;
            }
        }
    });
}

} // namespace
} // namespace trelvix
