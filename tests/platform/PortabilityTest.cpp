#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/graphics/Portability.h"

namespace trelvix {
namespace {

// The portable 128-bit products and quotients, which compilers without a 128-bit type use,
// give what the compiler's type gives (here, where it has one), at the edges and on a seeded
// sample.
TEST(Portability, WideArithmeticFallbackMatchesTheCompilers)
{
    constexpr std::uint64_t Max = UINT64_MAX;
    EXPECT_EQ(portable::MultiplyWide(Max, Max), (TUint128{Max - 1, 1}));
    EXPECT_EQ(portable::MultiplyWide(std::uint64_t{1} << 32, std::uint64_t{1} << 32), (TUint128{1, 0}));
    EXPECT_EQ(portable::DivideWide({Max - 1, 1}, Max), (TQuotient{Max, 0}));
    EXPECT_EQ(portable::DivideWide({0, 10}, 3), (TQuotient{3, 1}));
    EXPECT_EQ(portable::DivideWide({1, 0}, 3), (TQuotient{0x5555555555555555, 1}));

    std::mt19937_64 random(128);
    const std::uint64_t edges[] = {0, 1, 2, 3, 0xFFFFFFFF, 0x100000000, Max / 2, Max - 1, Max};
    auto operand = [&](int i) { return i % 3 == 0 ? edges[random() % std::size(edges)] : random() >> (random() % 64); };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = operand(i), b = operand(i + 1);
        const TUint128 product = MultiplyWide(a, b);
        ASSERT_EQ(portable::MultiplyWide(a, b), product) << a << " " << b;
        if (product.High >= Max - 16)
            continue;
        std::uint64_t d = operand(i + 2);
        if (d <= product.High)  // the quotient must fit in 64 bits
            d = product.High + 1 + (random() % 16);
        if (d == 0)
            continue;
        ASSERT_EQ(portable::DivideWide(product, d), DivideWide(product, d)) << a << " " << b << " " << d;
        const TQuotient q = DivideWide(product, d);
        // q × d + r = a × b, r < d
        TUint128 back = MultiplyWide(q.Quotient, d);
        back.Low += q.Remainder;
        back.High += back.Low < q.Remainder ? 1 : 0;
        ASSERT_EQ(back, product);
        ASSERT_LT(q.Remainder, d);
    }
}

} // namespace
} // namespace trelvix
