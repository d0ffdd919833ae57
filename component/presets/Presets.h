#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "component/Types.h"
#include "component/effects/EffectTable.h"

namespace trelvix {

// The parameters the demonstration program loads when an effect is chosen. Bands also
// resets Color to black and RGB takes its channel order from the order list; the form does
// those itself.
struct TEffectPreset {
    TAnimationOperation Operation;
    std::uint32_t Interval;
    std::int32_t Steps;
    std::optional<std::int32_t> Delta;  // empty: the shown Delta is kept
    bool ReverseOnDone;
};

const TEffectPreset& PresetFor(TAnimationOperation operation);

// The effects in the order the demonstration program lists them.
extern const std::array<TAnimationOperation, EffectCount> EffectListOrder;

// Whether the Delta edit is enabled for the effect at `listIndex` of that list.
bool DeltaEnabled(int listIndex);

} // namespace trelvix
