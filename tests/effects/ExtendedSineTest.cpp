#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "component/effects/DegreeSine.h"
#include "component/effects/Extended.h"
#include "tests/support/HardwareExtended.h"

namespace trelvix {
namespace {

using test::FromHardware;
using test::HardwareExtended;
using test::HardwareRadians;
using test::SameBits;

::testing::Message& operator<<(::testing::Message& m, const TExtended& v)
{
    return m << (v.Negative() ? "-" : "+") << "0x" << std::hex << v.Mantissa() << std::dec << "p" << v.Exponent();
}

// Compares the software's radians and sine of each angle with the hardware's, bit for bit;
// reports the first few angles that differ and how many do.
void ExpectHardwareSines(const std::vector<std::int32_t>& angles)
{
    int differ = 0;
    for (const std::int32_t angle : angles) {
        const long double radians = HardwareRadians(angle);
        const TExtended softRadians = DegreeRadians(angle);
        const TExtended softSine = ExtendedSine(softRadians);
        const TExtended hardSine = FromHardware(std::sin(radians));
        if (SameBits(softRadians, FromHardware(radians)) && SameBits(softSine, hardSine))
            continue;
        if (++differ <= 10)
            ADD_FAILURE() << (::testing::Message() << "angle " << angle << ": sine " << softSine << ", the x87's "
                                                   << hardSine);
    }
    EXPECT_EQ(differ, 0) << "of " << angles.size() << " angles";
}

std::vector<std::int32_t> AnglesWithin(std::int32_t limit, std::int32_t step = 1)
{
    std::vector<std::int32_t> angles;
    for (std::int32_t a = -limit; a <= limit; a += step)
        angles.push_back(a);
    return angles;
}

// A million angles over the whole 32-bit range, from a fixed seed.
std::vector<std::int32_t> SampledAngles()
{
    std::mt19937 random(20260527);
    std::vector<std::int32_t> angles(1000000);
    for (std::int32_t& a : angles)
        a = static_cast<std::int32_t>(random());
    angles.insert(angles.end(), {INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX});
    return angles;
}

// The multiples of 30 degrees (sine near ±1/2: the scaled values nearest a tie) within
// 100 000 degrees, and the first and last ones of the 32-bit range.
std::vector<std::int32_t> AnglesNearTies()
{
    std::vector<std::int32_t> angles = AnglesWithin(99990, 30);
    for (std::int32_t i = 0; i < 200; ++i) {
        angles.push_back(INT32_MAX - 7 - 30 * i);  // INT32_MAX - 7 is a multiple of 30
        angles.push_back(INT32_MIN + 8 + 30 * i);
    }
    return angles;
}

TEST(ExtendedSine, EveryAngleWithinAHundredThousandDegreesIsTheX87Sine)
{
    if (!HardwareExtended)
        GTEST_SKIP() << "no x87 here: the digests below hold the x87's values";
    ExpectHardwareSines(AnglesWithin(100000));
}

TEST(ExtendedSine, AMillionSampledAnglesAreTheX87Sines)
{
    if (!HardwareExtended)
        GTEST_SKIP() << "no x87 here: the digests below hold the x87's values";
    ExpectHardwareSines(SampledAngles());
}

// Scale × sine rounded to 64 bits, then to the nearest integer (ties to even), for every
// scale from 1 to 20 000 at the angles nearest a tie.
TEST(ExtendedSine, ScaledValuesNearTiesAreTheX87s)
{
    if (!HardwareExtended)
        GTEST_SKIP() << "no x87 here: the digests below hold the x87's values";
    int differ = 0;
    for (const std::int32_t angle : AnglesNearTies()) {
        const long double hard = std::sin(HardwareRadians(angle));
        const TExtended soft = ExtendedDegreeSine(angle);
        for (std::int64_t scale = 1; scale <= 20000; ++scale) {
            const auto expected = static_cast<std::int64_t>(std::rint(static_cast<long double>(scale) * hard));
            if (ScaleDegreeSine(scale, soft) != expected && ++differ <= 10)
                ADD_FAILURE() << "angle " << angle << " scale " << scale << ": the x87 gives " << expected;
        }
    }
    EXPECT_EQ(differ, 0);
}

// The same sines on every processor: digests of the bits of every sine above (and of the
// scaled values near ties), taken where the tests above compare them with the x87.
std::uint64_t Digest(std::uint64_t hash, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 0x100000001B3u;  // FNV-1a
    }
    return hash;
}

std::uint64_t Digest(std::uint64_t hash, const TExtended& v)
{
    hash = Digest(hash, v.Mantissa());
    return Digest(hash, static_cast<std::uint64_t>(static_cast<std::int64_t>(v.Exponent()) * 2 + (v.Negative() ? 1 : 0)));
}

constexpr std::uint64_t DigestStart = 0xCBF29CE484222325u;

TEST(ExtendedSine, DigestsOfTheX87SinesHoldOnEveryProcessor)
{
    std::uint64_t within = DigestStart;
    for (const std::int32_t angle : AnglesWithin(100000))
        within = Digest(within, ExtendedDegreeSine(angle));
    std::uint64_t sampled = DigestStart;
    for (const std::int32_t angle : SampledAngles())
        sampled = Digest(sampled, ExtendedDegreeSine(angle));
    std::uint64_t scaled = DigestStart;
    for (const std::int32_t angle : AnglesNearTies()) {
        const TExtended sine = ExtendedDegreeSine(angle);
        for (std::int64_t scale = 1; scale <= 20000; scale += 1)
            scaled = Digest(scaled, static_cast<std::uint64_t>(ScaleDegreeSine(scale, sine)));
    }
    EXPECT_EQ(within, 0xE843DBB7BB47E585u) << std::hex << within;
    EXPECT_EQ(sampled, 0x1FCEC35F82032278u) << std::hex << sampled;
    EXPECT_EQ(scaled, 0x43068525B5B3EC6Du) << std::hex << scaled;
}

// Hand-picked angles whose sines the frames show plainly: whole turns and half turns give a
// hair off 0 (never 0 but at 0°), quarter turns exactly ±1, and 30° a hair off 1/2, which
// decides the rounding of odd scales.
TEST(ExtendedSine, QuarterAndHalfTurns)
{
    EXPECT_TRUE(ExtendedDegreeSine(0).IsZero());
    EXPECT_EQ(ExtendedDegreeSine(90), TExtended::FromInteger(1));
    EXPECT_EQ(ExtendedDegreeSine(-90), TExtended::FromInteger(-1));
    EXPECT_EQ(ExtendedDegreeSine(270), TExtended::FromInteger(-1));
    for (const std::int32_t angle : {180, 360, -180, 720, 1800000}) {
        const TExtended sine = ExtendedDegreeSine(angle);
        EXPECT_FALSE(sine.IsZero()) << angle;
        EXPECT_LT(sine.Exponent(), -50) << angle;
    }
    for (const std::int32_t scale : {1, 3, 75, 19999})
        EXPECT_EQ(ScaledDegreeSine(scale, 30), ScaleDegreeSine(scale, ExtendedDegreeSine(30)));
}

} // namespace
} // namespace trelvix
