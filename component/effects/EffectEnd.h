#pragma once
// How long each effect runs, known without painting: its end value, the first Progress whose
// paint finishes it and the lowest Progress it draws, from the sizes and properties of a paint
// alone. Frame composition settles every paint's Progress and end with them (ComposeFrame).
#include <climits>
#include <cstdint>

#include "../DrawContext.h"

namespace trelvix {

// What an effect's end depends on (never Reverse: it plays the same length backwards).
struct TEffectLayout {
    std::int32_t ControlWidth = 0;   // CW
    std::int32_t ControlHeight = 0;  // CH
    std::int32_t PictureWidth = 0;   // BW
    std::int32_t PictureHeight = 0;  // BH
    std::int32_t Delta = 0;
    TAnimationModifier Modifier = amLeft;
};

// The layout of the paint that `context` describes.
TEffectLayout LayoutOf(const TDrawContext& context);

// An effect's end. A paint at any Progress >= Finishing reports the end and stores Value;
// every paint below Finishing is an ordinary frame. Finishing is Value for most effects and
// Value + 1 for those whose frame at Value is still part of the animation (Marquee, Slider,
// Strip, MonoSlider, Bands). Both are 64-bit: when Finishing lies beyond the 32-bit range of
// Progress (Marquee, MonoSlider, Spiral and CheckerBlinds with huge sizes or Deltas), no paint
// ever finishes the effect. Lowest is the lowest Progress the effect draws, always below
// Finishing: a paint below it draws and stores Lowest (0 for RGB and Spiral, which have no
// frame before their first); the other effects draw any Progress as it is.
struct TEffectEnd {
    std::int64_t Value = 0;           // E
    std::int64_t Finishing = 0;       // E or E + 1
    std::int64_t Lowest = INT64_MIN;  // 0 or none
    bool Reachable() const { return Finishing <= INT32_MAX; }
    // Whether a paint at `progress` finishes the effect.
    bool Finishes(std::int32_t progress) const { return progress >= Finishing; }
    // The Progress that a paint at `progress` draws and stores.
    std::int32_t Clamp(std::int32_t progress) const
    {
        // Value fits the 32-bit range whenever a Progress reaches Finishing, Lowest whenever
        // one lies below it.
        if (Finishes(progress))
            return static_cast<std::int32_t>(Value);
        if (progress < Lowest)
            return static_cast<std::int32_t>(Lowest);
        return progress;
    }
};

using TEffectEndFunction = TEffectEnd (*)(const TEffectLayout& layout);

// The end of each effect (the table of effects names the one of every operation).
TEffectEnd EndOfMarquee(const TEffectLayout& layout);         // BW + CW (BH + CH), strict
TEffectEnd EndOfBlinds(const TEffectLayout& layout);          // D = max(Delta, 1)
TEffectEnd EndOfCheckerboard(const TEffectLayout& layout);    // 4 stages
TEffectEnd EndOfCrush(const TEffectLayout& layout);           // min(CW, BW) div 2 (CH, BH), also CrushReveal
TEffectEnd EndOfIris(const TEffectLayout& layout);            // min(CW, CH) div 2
TEffectEnd EndOfPictureLength(const TEffectLayout& layout);   // BW (BH), strict: Slider and Strip
TEffectEnd EndOfZoom(const TEffectLayout& layout);            // half the smaller side of the picture area
TEffectEnd EndOfFade(const TEffectLayout& layout);            // 255
TEffectEnd EndOfMosaic(const TEffectLayout& layout);          // Delta as it is, also 0 or below
TEffectEnd EndOfTurn(const TEffectLayout& layout);            // 359 degrees: Twister and Wave
TEffectEnd EndOfMonoSlider(const TEffectLayout& layout);      // 2 BW (2 BH), strict
TEffectEnd EndOfBands(const TEffectLayout& layout);           // max(Delta, 1), strict
TEffectEnd EndOfMonoReveal(const TEffectLayout& layout);      // min(CW, BW) (CH, BH)
TEffectEnd EndOfRGB(const TEffectLayout& layout);             // 3 phases, from 0
TEffectEnd EndOfSpiral(const TEffectLayout& layout);          // D * D, D = max(Delta, 1), from 0
TEffectEnd EndOfCheckerBlinds(const TEffectLayout& layout);   // 2 D, D = max(Delta, 1)

} // namespace trelvix
