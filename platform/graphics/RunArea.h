#pragma once
// Areas given as runs: the geometry of the canvas's area verbs (CopyArea, FillArea,
// BrushCopyArea).
//
// Effects that open slats, dots or tile cells draw many small rectangles, each an in-place
// copy of the picture (or a fill with the brush, or a brush copy). Such a call puts every
// pixel it touches at its own position, and calls of one colour all write the same value, so
// the calls of one such series neither move nor mix pixels: their order does not matter and
// their result is the union of their rectangles. Where that union is a product of column runs
// and row runs, or a union of a few such products, the canvas draws it row by row, with
// exactly the pixels that the separate calls would give.
#include <cstdint>
#include <utility>
#include <vector>

namespace trelvix {

// A set of intervals [Begin, End) along one axis, given by pairs of edges in any order (the
// area between the two edges), clipped to [0, limit), sorted and merged, where overlapping or
// touching intervals become one. Edges are 64-bit, so far-out edges clip without wrapping.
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

// A union of rectangles, each (a column run) x (a row run) of one of its products.
class TRunArea {
public:
    struct TProduct {
        TAxisRuns Columns;
        TAxisRuns Rows;
    };

    TRunArea() = default;
    TRunArea(TAxisRuns columns, TAxisRuns rows) { Add(std::move(columns), std::move(rows)); }

    // Adds every rectangle (column run) x (row run).
    void Add(TAxisRuns columns, TAxisRuns rows) { FProducts.push_back({std::move(columns), std::move(rows)}); }

    const std::vector<TProduct>& Products() const { return FProducts; }

private:
    std::vector<TProduct> FProducts;
};

} // namespace trelvix
