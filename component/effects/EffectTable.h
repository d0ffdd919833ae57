#pragma once
#include <array>
#include <string_view>

#include "component/DrawContext.h"
#include "component/effects/EffectEnd.h"
#include "platform/graphics/Export.h"

namespace trelvix {

using TEffectRoutine = void (*)(const TDrawContext& context);

// One effect: its operation, its name as users see it, the routines for either direction of
// play (the same routine where the effect reads Reverse itself), and its end, with which frame
// composition settles the Progress a paint draws and whether it finishes (see EffectEnd.h).
// The routines only draw the frame of the Progress they are given.
struct TEffectInfo {
    TAnimationOperation Operation;
    const char* Name;
    TEffectRoutine Forward;
    TEffectRoutine Reverse;
    TEffectEndFunction End;
};

constexpr int EffectCount = 19;

// Every effect, indexed by its operation's ordinal.
extern const std::array<TEffectInfo, EffectCount> Effects;

// The entry of `operation`, or nullptr for a value outside the table.
TRELVIX_EXPORT const TEffectInfo* FindEffect(int operation);

// The entry whose name matches `name` in any case, or nullptr.
const TEffectInfo* FindEffectByName(std::string_view name);

} // namespace trelvix
