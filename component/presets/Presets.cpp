/*
 * Keeps the demonstration's effect order and starting parameters in constant tables. The order
 * list gives list positions their meaning, and DeltaEnabled answers by such a position, while
 * PresetFor searches by operation, so its tables may stand in any order.
 */
#include "component/presets/Presets.h"

namespace trelvix {

const std::array<TAnimationOperation, EffectCount> EffectListOrder = {
    aoMonoSlider, aoSlider, aoStrip, aoCrush, aoCrushReveal, aoMarquee, aoBlinds,
    aoCheckerboard, aoIris, aoZoom, aoFade, aoMosaic, aoTwister, aoWave,
    aoBands, aoRGB, aoMonoReveal, aoSpiral, aoCheckerBlinds,
};

bool DeltaEnabled(int listIndex)
{
    // The cases are positions in EffectListOrder, not operation values: 6 is aoBlinds, 11 is
    // aoMosaic. Reordering that list means renumbering them. An index outside the list gives
    // false.
    switch (listIndex) {
    case 0: case 1: case 2: case 6: case 11: case 12: case 13: case 14: case 17: case 18:
        return true;
    default:
        return false;
    }
}

const TEffectPreset& PresetFor(TAnimationOperation operation)
{
    // Static storage keeps the returned reference valid after the call.
    static const TEffectPreset presets[] = {
        {aoMarquee, 10, 5, 1, false},
        {aoBlinds, 50, 1, 15, false},
        {aoCheckerboard, 200, 1, 1, false},
        {aoIris, 10, 1, 1, false},
        {aoZoom, 10, 2, 1, true},
        {aoMosaic, 75, 1, 8, false},
        {aoTwister, 10, 10, 1, true},
        {aoWave, 10, 10, 10, true},
        {aoBands, 10, 1, 10, true},
        {aoMonoReveal, 10, 10, std::nullopt, true},
        {aoRGB, 1000, 1, std::nullopt, true},
        {aoSpiral, 10, 1, 10, false},
        {aoCheckerBlinds, 50, 1, 5, true},
    };
    // Crush, CrushReveal, Slider, Strip, Fade and MonoSlider.
    static const TEffectPreset others[] = {
        {aoCrush, 10, 5, 1, true}, {aoCrushReveal, 10, 5, 1, true}, {aoSlider, 10, 5, 1, true},
        {aoStrip, 10, 5, 1, true}, {aoFade, 10, 5, 1, true}, {aoMonoSlider, 10, 5, 1, true},
    };
    for (const TEffectPreset& preset : presets)
        if (preset.Operation == operation)
            return preset;
    for (const TEffectPreset& preset : others)
        if (preset.Operation == operation)
            return preset;
    // An operation found in neither table gets the aoCrush preset, whose Operation then differs
    // from the one asked for.
    return others[0];
}

} // namespace trelvix
