// Every effect takes any Progress, Delta and size without a crash, a hang, an overflow or a
// sanitizer report, and one with a slow reference draws its frame. TRELVIX_EFFECT_SEED=<seed>
// reruns one case of every effect alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "component/effects/EffectTable.h"
#include "tests/support/CanvasReference.h"
#include "tests/support/EffectReferences.h"

namespace trelvix {
namespace {

// Three draws in five land in -20 to 700, one is any 32-bit pattern and one comes from the
// extremes, where a sum or a negation of the value could overflow.
std::int32_t AnyInt(std::mt19937& rng)
{
    static constexpr std::int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -2, -1, 0, 1, 2,
                                                INT32_MAX - 1, INT32_MAX, 1 << 30, -(1 << 30)};
    std::uniform_int_distribution<int> kind(0, 4);
    switch (kind(rng)) {
    case 0: return extremes[std::uniform_int_distribution<std::size_t>(0, std::size(extremes) - 1)(rng)];
    case 1: return static_cast<std::int32_t>(rng());
    default: return std::uniform_int_distribution<std::int32_t>(-20, 700)(rng);
    }
}

// Out of ten draws one is 0, two are 1 to 3, six are 1 to 60 and one is 61 to 300, so tiny sizes
// come up often and the frames stay quick to draw.
std::int32_t AnySize(std::mt19937& rng)
{
    std::uniform_int_distribution<int> kind(0, 9);
    const int k = kind(rng);
    if (k == 0)
        return 0;
    if (k < 3)
        return std::uniform_int_distribution<std::int32_t>(1, 3)(rng);
    if (k < 9)
        return std::uniform_int_distribution<std::int32_t>(1, 60)(rng);
    return std::uniform_int_distribution<std::int32_t>(61, 300)(rng);
}

void RunCase(const TEffectInfo& effect, std::uint32_t seed)
{
    // The seed alone fixes the case through the sequence of draws below; adding or moving one
    // gives old seeds a different case.
    std::mt19937 rng(seed);
    auto picture = test::DistinctPicture(AnySize(rng), AnySize(rng));
    test::TFrameSetup setup;
    setup.Operation = effect.Operation;
    setup.Width = AnySize(rng);
    setup.Height = AnySize(rng);
    setup.Modifier = static_cast<TAnimationModifier>(rng() % 4);
    setup.Reverse = rng() % 2;
    setup.Delta = AnyInt(rng);
    setup.Color = static_cast<TColor>(rng() & 0xFFFFFF);
    setup.RGBOrder = static_cast<TRGBOrder>(rng() % 6);
    const std::int32_t progress = AnyInt(rng);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun alone with TRELVIX_EFFECT_SEED=" +
                 std::to_string(seed) + ")");
    const test::TFrameResult r = test::RenderFrame(*picture, setup, progress);
    ASSERT_EQ(r.Surface->Width(), setup.Width);
    ASSERT_EQ(r.Surface->Height(), setup.Height);
    // An effect that draws straight into the pixels makes the frame of its slow reference.
    if (const auto expected = test::ReferenceSurface(*picture, setup, progress)) {
        // Effects without a slow reference get a null result here and are checked for frame size
        // only.
        EXPECT_EQ(test::ImageOf(*r.Surface).P, test::ImageOf(*expected).P);
    }
}

class EffectRobustness : public ::testing::TestWithParam<TEffectInfo> {};

TEST_P(EffectRobustness, AnyProgressDeltaAndSize)
{
    if (const char* one = std::getenv("TRELVIX_EFFECT_SEED")) {
        RunCase(GetParam(), static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10)));
        return;
    }
    // Operations 1 and 2 take seeds 7919 to 8318 and 15838 to 16237, so different effects get
    // different cases. A failed ASSERT leaves only RunCase, and the loop goes on with the next
    // seed.
    for (std::uint32_t i = 0; i < 400; ++i)
        RunCase(GetParam(), 7919u * static_cast<std::uint32_t>(GetParam().Operation) + i);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectRobustness, ::testing::ValuesIn(Effects),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

// Kept outside the unnamed namespace, beside the type, so that gtest finds it by
// argument-dependent lookup and prints the name instead of raw bytes.
void PrintTo(const TEffectInfo& effect, std::ostream* os) { *os << effect.Name; }

} // namespace trelvix
