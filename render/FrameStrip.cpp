/*
 * Picks an evenly spread subset of recorded paints and stacks bitmaps into one tall picture. The
 * two functions share no state: choosing looks only at paint indexes and relies on the kept frames
 * standing in ascending order of Index, while composing reads the bitmaps through pointers and
 * writes only to the strip.
 */
#include "render/FrameStrip.h"

#include <algorithm>
#include <cstdlib>

namespace trelvix::render {

std::vector<TKeptFrame> ChooseStripFrames(const std::vector<TKeptFrame>& kept, std::size_t count)
{
    if (kept.size() <= count)
        return kept;
    std::vector<TKeptFrame> chosen;
    if (count == 0)
        return chosen;
    const std::int64_t first = kept.front().Index, last = kept.back().Index;
    std::size_t from = 0;  // frames before `from` are taken or passed
    for (std::size_t i = 0; i < count; ++i) {
        // The ideal paint of slot i, and the nearest kept frame at or after `from` that still
        // leaves one frame for every later slot.
        const std::int64_t ideal = count == 1 ? first : first + (last - first) * static_cast<std::int64_t>(i) / static_cast<std::int64_t>(count - 1);
        // Without this limit a slot could use up frames that later slots need. With kept indexes
        // 0, 1, 2, 3, 100 and a count of 4, slot 1 aims at 33 but may go no further than 2; taking
        // 3 would leave only 100 for two slots. On a tie the earlier frame stays.
        const std::size_t limit = kept.size() - (count - i);
        std::size_t best = from;
        for (std::size_t j = from; j <= limit; ++j)
            if (std::abs(kept[j].Index - ideal) < std::abs(kept[best].Index - ideal))
                best = j;
        chosen.push_back(kept[best]);
        from = best + 1;
    }
    return chosen;
}

void ComposeStrip(TBitmap& strip, const std::vector<const TBitmap*>& frames, std::int32_t gap, TColor gapColor)
{
    std::int32_t width = 0, height = 0;
    for (const TBitmap* frame : frames) {
        width = std::max(width, frame->Width());
        height += frame->Height();
    }
    // An empty list has no gaps, and size() - 1 would wrap around there.
    if (!frames.empty())
        height += gap * static_cast<std::int32_t>(frames.size() - 1);
    strip.SetSize(0, 0);
    strip.Canvas().Brush.Style = bsSolid;
    strip.Canvas().Brush.Color = gapColor;
    strip.SetSize(width, height);
    // Filled before the copying, so that the gap rows and the space right of a narrower frame keep
    // this colour.
    strip.Canvas().FillRect(Rect(0, 0, width, height));
    std::int32_t top = 0;
    for (const TBitmap* frame : frames) {
        const TRect area = Rect(0, 0, frame->Width(), frame->Height());
        strip.Canvas().CopyRect(Rect(0, top, frame->Width(), top + frame->Height()), frame->Canvas(), area);
        top += frame->Height() + gap;
    }
}

} // namespace trelvix::render
