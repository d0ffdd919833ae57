#pragma once
// Drawing many small rectangles that copy the picture in place (or fill with the frame's
// brush) as a few runs.
//
// Effects that open slats make one copy or fill per slat; with thin slats that is one call
// per column (or per pixel of a fine checkerboard) of a large frame, and column-wise calls
// walk memory with a stride. An in-place copy puts every pixel it touches at its own
// position, and fills of one colour all write the same value, so the calls of one such series
// neither move nor mix pixels: their order does not matter and their result is the union of
// their rectangles. Where that union is a product of column runs and row runs, it is drawn
// here row by row, with exactly the pixels that the separate calls would give.
#include <cstdint>
#include <vector>

#include "component/DrawContext.h"

namespace trelvix {

// A set of intervals [Begin, End) along one axis, given by pairs of edges in any order (the
// area between the two edges), clipped to [0, limit), sorted and merged, where overlapping or
// touching intervals become one.
class TAxisRuns {
public:
    struct TRun {
        std::int32_t Begin;
        std::int32_t End;
    };

    explicit TAxisRuns(std::int64_t limit) : FLimit(limit < 0 ? 0 : limit) {}

    // Adds the area between `edge1` and `edge2`.
    void Add(std::int64_t edge1, std::int64_t edge2);
    // Adds every interval of `other`.
    void Add(const TAxisRuns& other);

    // The merged intervals, in increasing order.
    const std::vector<TRun>& Runs() const;

private:
    std::int64_t FLimit;
    mutable std::vector<TRun> FRuns;
    mutable bool FMerged = true;
};

enum class TRunAction {
    CopyPicture,  // copy picture rect R to frame rect R
    FillFrame,    // fill frame rect R with the frame's brush
};

// Draws rectangles (column runs) x (row runs) into the frame by one action. Column sets are
// prepared once (TRowPattern) and then drawn over any rows.
class TRunPainter {
public:
    // The columns of a row that the action draws, cut to what the action can reach.
    class TRowPattern {
        friend class TRunPainter;
        std::vector<TAxisRuns::TRun> Spans;
        std::vector<std::uint32_t> Mask;  // for many short runs: ~0 where drawn, over [First, Last)
        std::int32_t First = 0, Last = 0;
    };

    TRunPainter(TDrawContext& context, TRunAction action);
    ~TRunPainter();
    TRunPainter(const TRunPainter&) = delete;
    TRunPainter& operator=(const TRunPainter&) = delete;

    TRowPattern Pattern(const TAxisRuns& columns) const;
    // Draws rows [top, bottom) with the columns of `pattern`.
    void Draw(const TRowPattern& pattern, std::int64_t top, std::int64_t bottom);
    // Draws every (column run) x (row run).
    void Draw(const TAxisRuns& columns, const TAxisRuns& rows);

private:
    TBitmap& FFrame;
    const TBitmap& FPicture;
    bool FCopy;
    bool FActive;  // false when the action can draw nothing (empty bitmaps, clear brush)
    std::int32_t FWidth = 0, FHeight = 0;  // the frame pixels that the action can reach
    std::uint32_t FColour = 0;
    bool FDrawn = false;
};

} // namespace trelvix
