#include "platform/graphics/RunArea.h"

#include <algorithm>

namespace trelvix {

void TAxisRuns::Add(std::int64_t edge1, std::int64_t edge2)
{
    const std::int64_t begin = std::max<std::int64_t>(std::min(edge1, edge2), 0);
    const std::int64_t end = std::min<std::int64_t>(std::max(edge1, edge2), FLimit);
    if (begin >= end)
        return;
    const TRun run{static_cast<std::int32_t>(begin), static_cast<std::int32_t>(end)};
    if (FRuns.empty()) {
        // Room for many slats or tiles at once, rather than growing step by step.
        FRuns.reserve(64);
    } else {
        // Slats arrive in order along the axis; join the last interval at once where they
        // touch, so that a series of touching slats stays one interval.
        TRun& last = FRuns.back();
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

} // namespace trelvix
