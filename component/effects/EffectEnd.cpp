#include "component/effects/EffectEnd.h"

#include <algorithm>

namespace trelvix {
namespace {

// An effect whose paint at E already finishes it.
constexpr TEffectEnd At(std::int64_t e) { return {e, e}; }

// An effect whose frame at E is still part of the animation: only a paint past E finishes.
constexpr TEffectEnd Past(std::int64_t e) { return {e, e + 1}; }

// An effect without frames before Progress 0: a paint below 0 draws and stores the frame at 0.
constexpr TEffectEnd FromZero(TEffectEnd end)
{
    end.Lowest = 0;
    return end;
}

bool Horizontal(const TEffectLayout& l) { return l.Modifier == amLeft || l.Modifier == amRight; }

// The smaller of the control's and the picture's extent along the motion.
std::int64_t SharedLength(const TEffectLayout& l)
{
    return Horizontal(l) ? std::min(l.ControlWidth, l.PictureWidth) : std::min(l.ControlHeight, l.PictureHeight);
}

// The picture's extent along the motion.
std::int64_t PictureLength(const TEffectLayout& l) { return Horizontal(l) ? l.PictureWidth : l.PictureHeight; }

// Delta as a pitch or a thickness: below one pixel nothing can be laid out, so it counts as 1.
std::int64_t Pitch(const TEffectLayout& l) { return std::max(l.Delta, 1); }

} // namespace

TEffectLayout LayoutOf(const TDrawContext& c)
{
    return {c.ControlWidth, c.ControlHeight, c.PictureWidth(), c.PictureHeight(), c.Delta, c.Modifier};
}

TEffectEnd EndOfMarquee(const TEffectLayout& l)
{
    // The picture enters and leaves across the control along the direction of travel, which
    // Reverse turns round: the axis stays.
    return Past(Horizontal(l) ? std::int64_t{l.PictureWidth} + l.ControlWidth
                              : std::int64_t{l.PictureHeight} + l.ControlHeight);
}

TEffectEnd EndOfBlinds(const TEffectLayout& l) { return At(Pitch(l)); }

TEffectEnd EndOfCheckerboard(const TEffectLayout&) { return At(4); }

TEffectEnd EndOfCrush(const TEffectLayout& l) { return At(SharedLength(l) / 2); }

TEffectEnd EndOfIris(const TEffectLayout& l) { return At(std::min(l.ControlWidth, l.ControlHeight) / 2); }

TEffectEnd EndOfPictureLength(const TEffectLayout& l) { return Past(PictureLength(l)); }

TEffectEnd EndOfZoom(const TEffectLayout& l)
{
    const std::int64_t w = std::min(l.ControlWidth, l.PictureWidth);
    const std::int64_t h = std::min(l.ControlHeight, l.PictureHeight);
    return At(std::min(w, h) / 2);
}

TEffectEnd EndOfFade(const TEffectLayout&) { return At(255); }

TEffectEnd EndOfMosaic(const TEffectLayout& l) { return At(l.Delta); }

TEffectEnd EndOfTurn(const TEffectLayout&) { return At(359); }

TEffectEnd EndOfMonoSlider(const TEffectLayout& l) { return Past(2 * PictureLength(l)); }

TEffectEnd EndOfBands(const TEffectLayout& l) { return Past(Pitch(l)); }

TEffectEnd EndOfMonoReveal(const TEffectLayout& l) { return At(SharedLength(l)); }

TEffectEnd EndOfRGB(const TEffectLayout&) { return FromZero(At(3)); }

TEffectEnd EndOfSpiral(const TEffectLayout& l) { return FromZero(At(Pitch(l) * Pitch(l))); }

TEffectEnd EndOfCheckerBlinds(const TEffectLayout& l) { return At(2 * Pitch(l)); }

} // namespace trelvix
