#include "platform/graphics/VectorCode.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "hwy/targets.h"

namespace trelvix {
namespace {

// The targets the vector code is compiled for (HWY_DISABLED_TARGETS, set in CMakeLists.txt,
// leaves out the rest), less Highway's emulated vectors, for which the portable code runs.
constexpr std::int64_t VectorTargets = HWY_TARGETS & ~(HWY_EMU128 | HWY_SCALAR);

// The targets the processor has within the cap. Asking Highway (1.0) for them sets its
// dispatch to every target the processor has, cap or not, as a step of finding them; the
// dispatch is set back to the capped ones here, or the cap would choose nothing.
std::int64_t CappedTargets()
{
    const std::int64_t targets = hwy::SupportedTargets();
    hwy::GetChosenTarget().Update(targets);
    return targets;
}

struct TChoice {
    std::atomic<TVectorCode> Code;
    std::atomic<bool> Runs;
};

// Caps Highway's choice of target: every target better than the cap is left out. (This is
// Highway's own setting, shared by everything in the process that uses Highway.) Returns
// whether the vector code then runs. Finding the targets asks the processor, which is slow:
// it is done here, once per choice, never per call.
bool Cap(TVectorCode code)
{
    const auto target = static_cast<std::int64_t>(code);
    hwy::DisableTargets(target > 0 ? target - 1 : 0);
    return code != TVectorCode::Portable && (CappedTargets() & VectorTargets) != 0;
}

TChoice& Choice()
{
    static TChoice choice = [] {
        const TVectorCode code = VectorCodeOfSetting(std::getenv("TRELVIX_SIMD"));
        const bool runs = Cap(code);
        return TChoice{code, runs};
    }();
    return choice;
}

} // namespace

TVectorCode VectorCodeOfSetting(const char* value)
{
    if (value == nullptr)
        return TVectorCode::Fastest;
    const std::string_view name = value;
    if (name == "best" || name.empty())
        return TVectorCode::Fastest;
    if (name == "scalar")
        return TVectorCode::Portable;
    if (name == "sse4")
        return static_cast<TVectorCode>(HWY_SSE4);
    if (name == "avx2")
        return static_cast<TVectorCode>(HWY_AVX2);
    if (name == "avx512")
        return static_cast<TVectorCode>(HWY_AVX3_DL);
    std::cerr << "trelvix: TRELVIX_SIMD=" << name
              << " is none of scalar, sse4, avx2, avx512, best; the best vector code runs\n";
    return TVectorCode::Fastest;
}

TVectorCode SetVectorCode(TVectorCode code)
{
    TChoice& choice = Choice();
    const TVectorCode before = choice.Code.exchange(code);
    choice.Runs.store(Cap(code));
    return before;
}

TVectorCode ChosenVectorCode()
{
    return Choice().Code.load(std::memory_order_relaxed);
}

bool VectorCodeRuns()
{
    return Choice().Runs.load(std::memory_order_relaxed);
}

std::vector<TVectorCode> VectorCodes()
{
    // The targets the processor has, whatever the cap.
    const TVectorCode before = SetVectorCode(TVectorCode::Fastest);
    const std::int64_t targets = CappedTargets() & VectorTargets;
    SetVectorCode(before);
    std::vector<TVectorCode> codes = {TVectorCode::Portable};
    // Better targets have lower bits.
    for (int bit = 62; bit >= 0; --bit)
        if (targets & (std::int64_t{1} << bit))
            codes.push_back(static_cast<TVectorCode>(std::int64_t{1} << bit));
    return codes;
}

std::string VectorCodeName(TVectorCode code)
{
    if (code == TVectorCode::Portable)
        return "portable";
    if (code == TVectorCode::Fastest)
        return "fastest";
    return hwy::TargetName(static_cast<std::int64_t>(code));
}

} // namespace trelvix
