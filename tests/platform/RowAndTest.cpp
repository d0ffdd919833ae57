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

} // namespace
} // namespace trelvix
