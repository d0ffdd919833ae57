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

// Rows of pixels of every length up to a few vectors and one of the demonstration program's
// width (so that the last, partial vector is met at every size), with the weights of one
// pixel's colour: each colour byte is the plain arithmetic, as BlendRow gives it with the
// weights written out along the row, and each fourth byte 0, also where the pixel had one.
// Bytes and weights reach the largest sums allowed; into another row and in place, and the
// pixels beside the row stay as they are.
TEST(BlendPixels, EveryLengthIsThePlainArithmeticOfEachColourByte)
{
    test::ForEachVectorCode([] {
        std::vector<std::size_t> counts;
        for (std::size_t count = 0; count <= 70; ++count)
            counts.push_back(count);
        counts.push_back(446);
        for (const std::uint16_t m : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{77}, std::uint16_t{255}}) {
            // The largest weight that keeps every byte's sum below 255 * 256, and smaller ones.
            const auto top = static_cast<std::uint16_t>(65279 - 255 * m);
            const std::uint16_t weights[3] = {top, static_cast<std::uint16_t>(top / 3), 127};
            for (const std::size_t count : counts) {
                std::vector<std::uint32_t> in(count + 2);
                for (std::size_t i = 0; i < in.size(); ++i)
                    in[i] = static_cast<std::uint32_t>(i * 2654435761u) | (i % 5 == 0 ? 0xFFFFFFFFu : 0u);
                std::vector<std::uint32_t> expected = in;
                for (std::size_t i = 1; i <= count; ++i) {
                    std::uint32_t pixel = 0;
                    for (int k = 0; k < 3; ++k)
                        pixel |= ((weights[k] + (in[i] >> (8 * k) & 0xFFu) * m) / 255) << (8 * k);
                    expected[i] = pixel;
                }
                std::vector<std::uint32_t> out(in.size(), 0xA5A5A5A5u);
                out.front() = in.front();
                out.back() = in.back();
                BlendPixels(out.data() + 1, in.data() + 1, weights, m, count);
                ASSERT_EQ(out, expected) << "m " << m << ", count " << count;
                BlendPixels(in.data() + 1, in.data() + 1, weights, m, count);
                ASSERT_EQ(in, expected) << "in place, m " << m << ", count " << count;
            }
        }
    });
}

// Every sum below 255 * 256 in every colour byte, each divided exactly: with m = 1 a row of
// every byte value takes each weight that is a multiple of 256, with m = 255 each weight below
// 255, so that weight + byte * m meets every sum once.
TEST(BlendPixels, EverySumDividesExactly)
{
    struct TCase {
        std::uint16_t M;
        std::uint32_t WeightStep, Weights;
    };
    const TCase cases[] = {{1, 256, 255}, {255, 1, 255}};
    test::ForEachVectorCode([&] {
        std::vector<std::uint32_t> in(256), out(256);
        for (std::uint32_t b = 0; b < 256; ++b)
            in[b] = b * 0x00010101u | 0xFF000000u;
        for (const TCase& c : cases) {
            for (std::uint32_t k = 0; k < c.Weights; ++k) {
                const auto w = static_cast<std::uint16_t>(k * c.WeightStep);
                const std::uint16_t weights[3] = {w, w, w};
                BlendPixels(out.data(), in.data(), weights, c.M, in.size());
                for (std::uint32_t b = 0; b < 256; ++b)
                    ASSERT_EQ(out[b], (w + b * c.M) / 255 * 0x00010101u)
                        << "m " << c.M << ", weight " << w << ", byte " << b;
            }
        }
    });
}

} // namespace
} // namespace trelvix
