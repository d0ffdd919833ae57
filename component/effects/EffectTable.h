#pragma once
#include <array>
#include <string_view>

#include "component/DrawContext.h"

namespace trelvix {

using TEffectRoutine = void (*)(TDrawContext& context);

// One effect: its operation, its name as users see it, and the routines for either
// direction of play (the same routine where the effect reads Reverse itself).
struct TEffectInfo {
    TAnimationOperation Operation;
    const char* Name;
    TEffectRoutine Forward;
    TEffectRoutine Reverse;
};

constexpr int EffectCount = 19;

// Every effect, indexed by its operation's ordinal.
extern const std::array<TEffectInfo, EffectCount> Effects;

// The entry of `operation`, or nullptr for a value outside the table.
const TEffectInfo* FindEffect(int operation);

// The entry whose name matches `name` in any case, or nullptr.
const TEffectInfo* FindEffectByName(std::string_view name);

} // namespace trelvix
