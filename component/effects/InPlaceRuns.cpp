/*
 * Collects intervals along each axis and paints their product into the frame row by row. TAxisRuns
 * clips intervals as they are added and puts off any sorting until Runs() is read. TRunPainter
 * settles at construction which pixels its action can reach and which colour a fill uses;
 * Pattern() then cuts a column set to that reach, and Draw() applies the result to ranges of rows.
 * The frame is notified once, when the painter is destroyed, so the painter must end before
 * anything relies on that notice.
 */
#include "component/effects/InPlaceRuns.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/Bitmap.h"

namespace trelvix {

void TAxisRuns::Add(std::int64_t edge1, std::int64_t edge2)
{
    // Clipping happens in 64 bits, before the narrowing below, so edges far outside the axis
    // cannot wrap. With a limit of 100, edges 120 and -5 give [0, 100); equal edges, or an
    // interval wholly outside, add nothing.
    const std::int64_t begin = std::max<std::int64_t>(std::min(edge1, edge2), 0);
    const std::int64_t end = std::min<std::int64_t>(std::max(edge1, edge2), FLimit);
    if (begin >= end)
        return;
    const TRun run{static_cast<std::int32_t>(begin), static_cast<std::int32_t>(end)};
    // Slats arrive in order along the axis; join the last interval at once where they touch,
    // so that a series of touching slats stays one interval.
    if (!FRuns.empty()) {
        TRun& last = FRuns.back();
        // This is needed even when the run is joined below, because the widened interval can reach
        // back over earlier ones: adding [3, 11) to [0, 4), [10, 12) leaves [0, 4), [3, 12).
        if (run.Begin < last.Begin)
            FMerged = false;  // out of order: sort and merge before use
        if (run.Begin <= last.End && run.End >= last.Begin) {
            last.Begin = std::min(last.Begin, run.Begin);
            last.End = std::max(last.End, run.End);
            return;
        }
    }
    FRuns.push_back(run);
}

void TAxisRuns::Add(const TAxisRuns& other)
{
    for (const TRun& run : other.Runs())
        Add(run.Begin, run.End);
}

const std::vector<TAxisRuns::TRun>& TAxisRuns::Runs() const
{
    if (!FMerged) {
        // After sorting by Begin, a run can only join the last one kept. `kept` never passes the
        // element being read, so compacting in place overwrites nothing still unread.
        std::sort(FRuns.begin(), FRuns.end(), [](const TRun& a, const TRun& b) { return a.Begin < b.Begin; });
        std::size_t kept = 0;
        for (const TRun& run : FRuns) {
            if (kept > 0 && run.Begin <= FRuns[kept - 1].End)
                FRuns[kept - 1].End = std::max(FRuns[kept - 1].End, run.End);
            else
                FRuns[kept++] = run;
        }
        FRuns.resize(kept);
        FMerged = true;
    }
    return FRuns;
}

TRunPainter::TRunPainter(TDrawContext& context, TRunAction action)
    : FFrame(context.Frame), FPicture(context.Picture), FCopy(action == TRunAction::CopyPicture)
{
    const TCanvas& canvas = FFrame.Canvas();
    // The brush style and colour are read only here, so a brush changed later does not affect this
    // painter.
    FActive = !FFrame.Empty() && (FCopy ? !FPicture.Empty() : canvas.Brush.Style != bsClear);
    if (!FActive)
        return;
    // An in-place copy reaches the frame pixels that lie inside both bitmaps (a pixel whose
    // source is outside the picture keeps what it has); a fill reaches every frame pixel.
    FWidth = FCopy ? std::min(FFrame.Width(), FPicture.Width()) : FFrame.Width();
    FHeight = FCopy ? std::min(FFrame.Height(), FPicture.Height()) : FFrame.Height();
    FColour = FCopy ? 0 : ColorToRGB(canvas.Brush.Color);
}

TRunPainter::~TRunPainter()
{
    if (FDrawn)
        FFrame.Changed();
}

// The spans are cut to this painter's FWidth and Draw() does not check columns again, so a pattern
// must not go to a painter with a smaller reach.
TRunPainter::TRowPattern TRunPainter::Pattern(const TAxisRuns& columns) const
{
    TRowPattern pattern;
    if (!FActive)
        return pattern;
    for (const TAxisRuns::TRun& run : columns.Runs()) {
        // Runs are in increasing order, so no later one can begin inside the reach either.
        if (run.Begin >= FWidth)
            break;
        pattern.Spans.push_back({run.Begin, std::min(run.End, FWidth)});
    }
    if (pattern.Spans.empty())
        return pattern;
    pattern.First = pattern.Spans.front().Begin;
    pattern.Last = pattern.Spans.back().End;
    // Many short runs (a fine comb of slats) cost more one by one than one masked pass over
    // the row, which the compiler vectorises.
    if (pattern.Spans.size() * 8 > static_cast<std::size_t>(pattern.Last - pattern.First)) {
        // The mask is chosen when there is more than one span per eight pixels of extent: [0, 2),
        // [4, 6), [8, 10) gives 24 > 10. Its index 0 stands for column First, not column 0.
        pattern.Mask.assign(static_cast<std::size_t>(pattern.Last - pattern.First), 0);
        for (const TAxisRuns::TRun& s : pattern.Spans)
            std::fill(pattern.Mask.begin() + (s.Begin - pattern.First), pattern.Mask.begin() + (s.End - pattern.First),
                      ~0u);
    }
    return pattern;
}

void TRunPainter::Draw(const TRowPattern& pattern, std::int64_t top, std::int64_t bottom)
{
    if (!FActive || pattern.Spans.empty())
        return;
    const std::int32_t begin = static_cast<std::int32_t>(std::max<std::int64_t>(top, 0));
    const std::int32_t end = static_cast<std::int32_t>(std::min<std::int64_t>(bottom, FHeight));
    const std::uint32_t* mask = pattern.Mask.data();
    const std::int32_t n = pattern.Last - pattern.First;
    for (std::int32_t y = begin; y < end; ++y) {
        std::uint32_t* out = FFrame.ScanLine(y);
        if (FCopy) {
            const std::uint32_t* in = FPicture.ScanLine(y);
            if (mask) {
                // Both pointers are shifted by First to line up with the mask. All-ones words take
                // the picture's pixel and zero words write the frame's own pixel back.
                std::uint32_t* o = out + pattern.First;
                const std::uint32_t* i = in + pattern.First;
                for (std::int32_t k = 0; k < n; ++k)
                    o[k] = (i[k] & mask[k]) | (o[k] & ~mask[k]);
            } else {
                for (const TAxisRuns::TRun& s : pattern.Spans)
                    std::memcpy(out + s.Begin, in + s.Begin,
                                static_cast<std::size_t>(s.End - s.Begin) * sizeof(std::uint32_t));
            }
        } else {
            if (mask) {
                std::uint32_t* o = out + pattern.First;
                const std::uint32_t colour = FColour;
                for (std::int32_t k = 0; k < n; ++k)
                    o[k] = (colour & mask[k]) | (o[k] & ~mask[k]);
            } else {
                for (const TAxisRuns::TRun& s : pattern.Spans)
                    std::fill(out + s.Begin, out + s.End, FColour);
            }
        }
        // Set inside the loop, so a call whose clipped row range is empty does not cause a
        // notification.
        FDrawn = true;
    }
}

void TRunPainter::Draw(const TAxisRuns& columns, const TAxisRuns& rows)
{
    // The column work is done once and reused for every row run.
    const TRowPattern pattern = Pattern(columns);
    for (const TAxisRuns::TRun& run : rows.Runs())
        Draw(pattern, run.Begin, run.End);
}

} // namespace trelvix
