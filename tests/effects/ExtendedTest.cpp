#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "component/effects/Extended.h"
#include "tests/support/HardwareExtended.h"

namespace trelvix {
namespace {

using test::FromHardware;
using test::HardwareExtended;
using test::SameBits;
using test::ToHardware;

// Operands whose sums, differences and products meet every case of the rounding: exponents
// close together (cancellation) and far apart (bits pushed out), mantissas with long runs of
// ones and zeros (carries, ties), and neighbours of each other.
class TOperands {
public:
    explicit TOperands(std::uint32_t seed) : FRandom(seed) {}

    TExtended Next()
    {
        std::uint64_t mantissa = FRandom();
        switch (FRandom() % 4) {
        case 0: mantissa = ~std::uint64_t{0} << (FRandom() % 64); break;           // ones, then zeros
        case 1: mantissa = (std::uint64_t{1} << 63) | (FRandom() % 4); break;      // just above a power of 2
        case 2: mantissa = ~std::uint64_t{0} - FRandom() % 4; break;              // just below one
        default: break;
        }
        mantissa |= std::uint64_t{1} << 63;
        const int exponent = static_cast<int>(FRandom() % 160) - 80;
        return TExtended((FRandom() & 1) != 0, exponent, mantissa);
    }

    // b near a: the same exponent or a few apart, the mantissa a few units off.
    TExtended Near(const TExtended& a)
    {
        std::uint64_t mantissa = a.Mantissa() + FRandom() % 8 - 4;
        mantissa |= std::uint64_t{1} << 63;
        const int exponent = a.Exponent() + static_cast<int>(FRandom() % 5) - 2;
        return TExtended((FRandom() & 1) != 0, exponent, mantissa);
    }

private:
    std::mt19937_64 FRandom;
};

// Sums, differences and products rounded to 64 bits, bit for bit as the x87 rounds them.
TEST(Extended, ArithmeticIsTheX87s)
{
    if (!HardwareExtended)
        GTEST_SKIP() << "no x87 here";
    TOperands operands(27);
    int differ = 0;
    for (int i = 0; i < 2000000; ++i) {
        const TExtended a = operands.Next();
        const TExtended b = i % 2 == 0 ? operands.Next() : operands.Near(a);
        const long double x = ToHardware(a), y = ToHardware(b);
        const struct {
            const char* name;
            TExtended soft;
            long double hard;
        } results[] = {{"+", a + b, x + y}, {"-", a - b, x - y}, {"*", a * b, x * y}};
        for (const auto& r : results)
            if (!SameBits(r.soft, FromHardware(r.hard)) && ++differ <= 10)
                ADD_FAILURE() << std::hexfloat << x << " " << r.name << " " << y << " = " << r.hard << ", not "
                              << ToHardware(r.soft);
    }
    EXPECT_EQ(differ, 0);
}

// The steps taken in double precision round to 53 bits as a double operation does, on every
// processor (a single IEEE operation is the same everywhere).
TEST(Extended, DoubleStepsAreIeeeDoubles)
{
    std::mt19937_64 random(53);
    auto next = [&] {
        const double mantissa = std::ldexp(static_cast<double>(random() >> 11), -53) + 0.5;  // [0.5, 1)
        const int exponent = static_cast<int>(random() % 120) - 60;
        return std::ldexp((random() & 1) != 0 ? -mantissa : mantissa, exponent);
    };
    int differ = 0;
    for (int i = 0; i < 1000000; ++i) {
        const double x = next();
        const double y = i % 2 == 0 ? next() : std::nextafter(x, 0.0) * ((random() & 1) != 0 ? -1 : 1);
        const TExtended a = TExtended::FromDouble(x), b = TExtended::FromDouble(y);
        const double sum = x + y, difference = x - y, product = x * y;
        if ((!SameBits(TExtended::Add(a, b, TExtended::DoubleDigits), TExtended::FromDouble(sum)) ||
             !SameBits(TExtended::Subtract(a, b, TExtended::DoubleDigits), TExtended::FromDouble(difference)) ||
             !SameBits(TExtended::Multiply(a, b, TExtended::DoubleDigits), TExtended::FromDouble(product))) &&
            ++differ <= 10)
            ADD_FAILURE() << std::hexfloat << x << " and " << y;
    }
    EXPECT_EQ(differ, 0);
}

TEST(Extended, ConversionsAreExact)
{
    const struct {
        std::int64_t value;
        bool negative;
        int exponent;
        std::uint64_t mantissa;
    } integers[] = {
        {1, false, 0, 0x8000000000000000},
        {-3, true, 1, 0xC000000000000000},
        {INT64_MAX, false, 62, 0xFFFFFFFFFFFFFFFE},
        {INT64_MIN, true, 63, 0x8000000000000000},
    };
    for (const auto& c : integers)
        EXPECT_TRUE(SameBits(TExtended::FromInteger(c.value), TExtended(c.negative, c.exponent, c.mantissa))) << c.value;
    EXPECT_TRUE(TExtended::FromInteger(0).IsZero());

    const struct {
        double value;
        bool negative;
        int exponent;
        std::uint64_t mantissa;
    } doubles[] = {
        {0.5, false, -1, 0x8000000000000000},
        {-0.1, true, -4, 0xCCCCCCCCCCCCD000},
        {std::numeric_limits<double>::denorm_min(), false, -1074, 0x8000000000000000},
        {std::numeric_limits<double>::max(), false, 1023, 0xFFFFFFFFFFFFF800},
    };
    for (const auto& c : doubles)
        EXPECT_TRUE(SameBits(TExtended::FromDouble(c.value), TExtended(c.negative, c.exponent, c.mantissa)))
            << c.value;
    const TExtended negativeZero = TExtended::FromDouble(-0.0);
    EXPECT_TRUE(negativeZero.IsZero());
    EXPECT_TRUE(negativeZero.Negative());
}

// The nearest integer with ties to the even one, and the integer towards zero.
TEST(Extended, RoundingToIntegers)
{
    const struct {
        double value;
        std::int64_t nearest, truncated;
    } cases[] = {
        {0.0, 0, 0},       {0.25, 0, 0},     {0.5, 0, 0},      {0.75, 1, 0},    {1.5, 2, 1},
        {2.5, 2, 2},       {3.5, 4, 3},      {-0.5, 0, 0},     {-1.5, -2, -1},  {-2.5, -2, -2},
        {-2.75, -3, -2},   {1e18 + 0.0, 1000000000000000000, 1000000000000000000},
        {4503599627370495.5, 4503599627370496, 4503599627370495},
        {std::ldexp(1.0, -70), 0, 0},
        {std::ldexp(1.0, 70), INT64_MAX, INT64_MAX},  // beyond the range: the nearest end
        {-std::ldexp(1.0, 70), INT64_MIN, INT64_MIN},
    };
    for (const auto& c : cases) {
        const TExtended v = TExtended::FromDouble(c.value);
        EXPECT_EQ(v.RoundedHalfEven(), c.nearest) << c.value;
        EXPECT_EQ(v.Truncated(), c.truncated) << c.value;
    }
    // A tie that only 64 bits hold: 2^62 + 1/2 is not a double.
    const TExtended tie = TExtended::FromInteger(std::int64_t{1} << 61) + TExtended::FromDouble(0.5);
    EXPECT_EQ(tie.RoundedHalfEven(), std::int64_t{1} << 61);
}

TEST(Extended, Comparisons)
{
    const TExtended minusTwo = TExtended::FromInteger(-2), minusOne = TExtended::FromInteger(-1);
    const TExtended zero, negativeZero = -zero, half = TExtended::FromDouble(0.5), three = TExtended::FromInteger(3);
    const TExtended ordered[] = {minusTwo, minusOne, zero, half, three};
    for (std::size_t i = 0; i < std::size(ordered); ++i)
        for (std::size_t j = 0; j < std::size(ordered); ++j)
            EXPECT_EQ(ordered[i] <=> ordered[j], i <=> j) << i << " " << j;
    EXPECT_EQ(zero, negativeZero);
    EXPECT_TRUE((TExtended::FromInteger(5) - TExtended::FromInteger(5)).IsZero());
    EXPECT_FALSE((TExtended::FromInteger(5) - TExtended::FromInteger(5)).Negative());  // x - x is +0
}

} // namespace
} // namespace trelvix
