#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/RowAnd.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

// The AND of two rows, into a third and onto the first, at every length up to a few vectors.
TEST(AndRows, EveryLengthIsThePlainLoop)
{
    test::ForEachVectorCode([] {
        for (std::size_t count = 0; count <= 70; ++count) {
            std::vector<std::uint32_t> a(count), b(count);
            std::vector<std::uint32_t> out(count + 1, 0xDEADBEEFu), expected(count + 1, 0xDEADBEEFu);
            for (std::size_t i = 0; i < count; ++i) {
                a[i] = static_cast<std::uint32_t>(i * 2654435761u);
                b[i] = ~static_cast<std::uint32_t>(i * 40503u);
                expected[i] = a[i] & b[i];
            }
            AndRows(out.data(), a.data(), b.data(), count);
            ASSERT_EQ(out, expected) << count;
            AndRows(a.data(), a.data(), b.data(), count);
            ASSERT_TRUE(std::equal(a.begin(), a.end(), expected.begin())) << count;
        }
    });
}

// The AND of a run of rows of a small picture (rows of a few vectors and a few pixels more,
// a stride wider than the run, each pixel with bits of its own cleared), for every count of
// rows and of columns from every starting column: each code's row is the plain loop's, and the
// pixel after the row is left as it was.
TEST(AndRowRun, EveryRunIsThePlainLoop)
{
    constexpr std::size_t Stride = 75, Height = 9;
    std::vector<std::uint32_t> picture(Stride * Height);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = ~((1u << (i % 29)) | (1u << ((i * 7) % 31))) ^ static_cast<std::uint32_t>((i / Stride) << 24);
    test::ForEachVectorCode([&] {
        for (std::size_t rows = 1; rows <= Height; ++rows)
            for (const std::size_t start : {std::size_t{0}, std::size_t{3}})
                for (std::size_t count = 0; start + count <= Stride; ++count) {
                    std::vector<std::uint32_t> out(count + 1, 0xDEADBEEFu), expected(out);
                    for (std::size_t i = 0; i < count; ++i) {
                        std::uint32_t v = ~0u;
                        for (std::size_t r = 0; r < rows; ++r)
                            v &= picture[r * Stride + start + i];
                        expected[i] = v;
                    }
                    AndRowRun(out.data(), picture.data() + start, Stride, rows, count);
                    ASSERT_EQ(out, expected) << rows << " rows, " << count << " columns from " << start;
                }
    });
}

} // namespace
} // namespace trelvix
