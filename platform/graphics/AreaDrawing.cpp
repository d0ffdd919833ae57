// The canvas's area verbs: in-place copies, fills and brush copies over a union of
// rectangles given as runs (see RunArea.h), drawn row by row.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PixelCopy.h"
#include "platform/graphics/RunArea.h"

namespace trelvix {
namespace {

// The columns of a row that an area draws, cut to the columns the verb can reach.
struct TRowPattern {
    std::vector<TAxisRuns::TRun> Spans;
    // Many short spans (a fine comb of slats, a grid of dots) cost more one by one than one
    // masked pass over the row, which the compiler vectorises: ~0 where drawn, over
    // [First, Last). Only for copies and fills.
    std::vector<std::uint32_t> Mask;
    // For brush copies whose spans are all one pixel wide (thin lines): their columns.
    std::vector<std::int32_t> Pixels;
    std::int32_t First = 0, Last = 0;
};

using TRuns = std::vector<TAxisRuns::TRun>;

// The columns of one or more products together, cut to [0, width). Each product's runs are
// sorted and apart already, so they are merged, not sorted.
TRowPattern MakePattern(const TRuns* const* columns, std::size_t count, std::int32_t width, bool masks)
{
    TRowPattern pattern;
    TRuns merged, scratch;
    const TRuns* runs = columns[0];
    for (std::size_t k = 1; k < count; ++k) {
        scratch.resize(runs->size() + columns[k]->size());
        std::merge(runs->begin(), runs->end(), columns[k]->begin(), columns[k]->end(), scratch.begin(),
                   [](const TAxisRuns::TRun& a, const TAxisRuns::TRun& b) { return a.Begin < b.Begin; });
        merged.swap(scratch);
        runs = &merged;
    }
    pattern.Spans.reserve(runs->size());
    bool single = true;
    for (const TAxisRuns::TRun& run : *runs) {
        if (run.Begin >= width)
            break;
        const std::int32_t end = std::min(run.End, width);
        if (!pattern.Spans.empty() && run.Begin <= pattern.Spans.back().End) {
            pattern.Spans.back().End = std::max(pattern.Spans.back().End, end);
        } else {
            pattern.Spans.push_back({run.Begin, end});
        }
        single = single && pattern.Spans.back().End - pattern.Spans.back().Begin == 1;
    }
    if (pattern.Spans.empty())
        return pattern;
    pattern.First = pattern.Spans.front().Begin;
    pattern.Last = pattern.Spans.back().End;
    if (masks && pattern.Spans.size() * 8 > static_cast<std::size_t>(pattern.Last - pattern.First)) {
        pattern.Mask.assign(static_cast<std::size_t>(pattern.Last - pattern.First), 0);
        for (const TAxisRuns::TRun& s : pattern.Spans)
            std::fill(pattern.Mask.begin() + (s.Begin - pattern.First), pattern.Mask.begin() + (s.End - pattern.First),
                      ~0u);
    } else if (!masks && single && pattern.Spans.size() > 1) {
        pattern.Pixels.reserve(pattern.Spans.size());
        for (const TAxisRuns::TRun& s : pattern.Spans)
            pattern.Pixels.push_back(s.Begin);
    }
    return pattern;
}

// Rows [Top, Bottom) that take the columns of pattern Pattern.
struct TRowBand {
    std::int32_t Top, Bottom;
    std::size_t Pattern;
};

struct TAreaRows {
    std::vector<TRowPattern> Patterns;
    std::vector<TRowBand> Bands;  // in increasing order, apart
};

// Products planned together: which of them hold a row is a bit mask.
constexpr std::size_t PlanProducts = 64;

// The rows of products [first, first + count) of the area within [0, height), each band with
// the columns of every product whose rows hold it, cut to [0, width).
TAreaRows PlanRows(const TRunArea& area, std::size_t first, std::size_t count, std::int32_t width,
                   std::int32_t height, bool masks)
{
    TAreaRows plan;
    const TRunArea::TProduct* products = area.Products().data() + first;
    if (count == 1) {
        const TRuns* columns = &products[0].Columns.Runs();
        plan.Patterns.push_back(MakePattern(&columns, 1, width, masks));
        if (plan.Patterns.front().Spans.empty())
            return plan;
        const TRuns& rows = products[0].Rows.Runs();
        plan.Bands.reserve(rows.size());
        for (const TAxisRuns::TRun& run : rows) {
            if (run.Begin >= height)
                break;
            plan.Bands.push_back({run.Begin, std::min(run.End, height), 0});
        }
        return plan;
    }

    // Cut the rows where the rows of any product begin or end: each piece lies wholly inside
    // or wholly outside the rows of each product, and takes the columns of those it lies in.
    std::vector<std::int32_t> cuts;
    std::size_t rowRuns = 0;
    for (std::size_t k = 0; k < count; ++k)
        rowRuns += products[k].Rows.Runs().size();
    cuts.reserve(2 * rowRuns);
    plan.Bands.reserve(2 * rowRuns);
    for (std::size_t k = 0; k < count; ++k)
        for (const TAxisRuns::TRun& run : products[k].Rows.Runs()) {
            cuts.push_back(std::min(run.Begin, height));
            cuts.push_back(std::min(run.End, height));
        }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::size_t next[PlanProducts] = {};  // each product's first row run not yet passed
    std::vector<std::pair<std::uint64_t, std::size_t>> known;  // which products -> pattern
    known.reserve(8);
    plan.Patterns.reserve(8);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const std::int32_t top = cuts[i], bottom = cuts[i + 1];
        std::uint64_t inside = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const TRuns& runs = products[k].Rows.Runs();
            while (next[k] < runs.size() && runs[next[k]].End <= top)
                ++next[k];
            if (next[k] < runs.size() && runs[next[k]].Begin <= top)
                inside |= std::uint64_t{1} << k;
        }
        if (inside == 0)
            continue;
        auto found = std::find_if(known.begin(), known.end(), [&](const auto& entry) { return entry.first == inside; });
        if (found == known.end()) {
            const TRuns* columns[PlanProducts];
            std::size_t n = 0;
            for (std::size_t k = 0; k < count; ++k)
                if (inside >> k & 1)
                    columns[n++] = &products[k].Columns.Runs();
            plan.Patterns.push_back(MakePattern(columns, n, width, masks));
            found = known.insert(known.end(), {inside, plan.Patterns.size() - 1});
        }
        const std::size_t pattern = found->second;
        if (plan.Patterns[pattern].Spans.empty())
            continue;
        if (!plan.Bands.empty() && plan.Bands.back().Bottom == top && plan.Bands.back().Pattern == pattern)
            plan.Bands.back().Bottom = bottom;
        else
            plan.Bands.push_back({top, bottom, pattern});
    }
    return plan;
}

// Draws a pattern onto one row: `span(out, begin, end)` draws a span, `masked(out, first,
// last, mask)` the masked pass. With a background (a target kept as one colour, whose memory
// holds nothing yet) every other pixel of [0, width) takes the background: the masked pass
// blends it in, spans are drawn over a row filled with it (one fill of the row costs less
// than filling the gaps between many short spans). Otherwise the other pixels are left alone.
template <class Span, class Masked>
void DrawRow(std::uint32_t* out, const TRowPattern& p, const std::optional<std::uint32_t>& background,
             std::int32_t width, Span span, Masked masked)
{
    if (!p.Mask.empty()) {
        if (background)
            std::fill(out, out + p.First, *background);
        masked(out, p.First, p.Last, p.Mask.data());
        if (background)
            std::fill(out + p.Last, out + width, *background);
        return;
    }
    const bool wholeRow = p.Spans.size() == 1 && p.First == 0 && p.Last == width;
    if (background && !wholeRow)
        std::fill(out, out + width, *background);
    if (!p.Pixels.empty()) {
        for (const std::int32_t x : p.Pixels)
            span(out, x, x + 1);
        return;
    }
    for (const TAxisRuns::TRun& s : p.Spans)
        span(out, s.Begin, s.End);
}

// Calls draw(row, y, pattern) for every row of the plan. On a target kept as one colour the
// target's memory is taken for overwriting and every row is drawn, the rows outside the
// area as the background only.
template <class Draw>
void DrawRows(TBitmap& target, const TAreaRows& plan, const std::optional<std::uint32_t>& background, Draw draw)
{
    if (plan.Bands.empty())
        return;
    const auto stride = static_cast<std::size_t>(target.Width());
    if (!background) {
        std::uint32_t* bits = target.Bits();
        for (const TRowBand& band : plan.Bands)
            for (std::int32_t y = band.Top; y < band.Bottom; ++y)
                draw(bits + y * stride, y, plan.Patterns[band.Pattern]);
        return;
    }
    std::uint32_t* bits = TBitmapPixels::BitsForOverwrite(target);
    const TRowPattern none;
    std::int32_t y = 0;
    for (const TRowBand& band : plan.Bands) {
        for (; y < band.Top; ++y)
            draw(bits + y * stride, y, none);
        for (; y < band.Bottom; ++y)
            draw(bits + y * stride, y, plan.Patterns[band.Pattern]);
    }
    for (; y < target.Height(); ++y)
        draw(bits + y * stride, y, none);
}

// Draws the area onto `target` within its first `width` x `height` pixels, planned in groups
// of products (in-place calls neither move nor mix pixels, so the groups may follow each
// other): draw(out, y, pattern, background) draws a row.
template <class Draw>
void DrawArea(TBitmap& target, const TRunArea& area, std::int32_t width, std::int32_t height, bool masks, Draw draw)
{
    const std::size_t products = area.Products().size();
    for (std::size_t first = 0; first < products; first += PlanProducts) {
        const TAreaRows plan = PlanRows(area, first, std::min(PlanProducts, products - first), width, height, masks);
        if (plan.Bands.empty())
            continue;
        const std::optional<std::uint32_t> background = target.UniformColor();
        DrawRows(target, plan, background,
                 [&](std::uint32_t* out, std::int32_t y, const TRowPattern& p) { draw(out, y, p, background); });
    }
}

} // namespace

void TCanvas::CopyArea(const TRunArea& area, const TCanvas& source)
{
    const TBitmap& picture = source.Bitmap();
    // An in-place copy within one bitmap changes nothing; a pixel whose source lies outside
    // the source bitmap is left alone.
    if (&picture != &FBitmap && !FBitmap.Empty() && !picture.Empty() && !area.Products().empty()) {
        const std::uint32_t* in = picture.Bits();
        const auto inStride = static_cast<std::size_t>(picture.Width());
        DrawArea(FBitmap, area, std::min(FBitmap.Width(), picture.Width()), std::min(FBitmap.Height(), picture.Height()),
                 true, [&](std::uint32_t* out, std::int32_t y, const TRowPattern& p, const auto& background) {
                     const std::uint32_t* row = in + y * inStride;
                     DrawRow(
                         out, p, background, FBitmap.Width(),
                         [row](std::uint32_t* o, std::int32_t begin, std::int32_t end) {
                             CopyPixels(o + begin, row + begin, end - begin);
                         },
                         [row, &background](std::uint32_t* o, std::int32_t first, std::int32_t last,
                                            const std::uint32_t* mask) {
                             const std::int32_t n = last - first;
                             std::uint32_t* to = o + first;
                             const std::uint32_t* from = row + first;
                             if (background) {
                                 const std::uint32_t rest = *background;
                                 for (std::int32_t k = 0; k < n; ++k)
                                     to[k] = (from[k] & mask[k]) | (rest & ~mask[k]);
                             } else {
                                 for (std::int32_t k = 0; k < n; ++k)
                                     to[k] = (from[k] & mask[k]) | (to[k] & ~mask[k]);
                             }
                         });
                 });
    }
    FBitmap.Changed();
}

void TCanvas::FillArea(const TRunArea& area)
{
    if (const TBitmap* picture = BrushPicture(); picture && Brush.Style != bsClear) {
        // The colour everywhere, then the picture over it: the copy leaves alone what lies
        // beyond the picture.
        const TBitmap* const kept = std::exchange(Brush.Bitmap, nullptr);
        FillArea(area);
        Brush.Bitmap = kept;
        CopyArea(area, picture->Canvas());
        return;
    }
    if (!FBitmap.Empty() && Brush.Style != bsClear) {
        const std::uint32_t colour = ColorToRGB(Brush.Color);
        DrawArea(FBitmap, area, FBitmap.Width(), FBitmap.Height(), true,
                 [&](std::uint32_t* out, std::int32_t, const TRowPattern& p, const auto& background) {
                     DrawRow(
                         out, p, background, FBitmap.Width(),
                         [colour](std::uint32_t* o, std::int32_t begin, std::int32_t end) {
                             std::fill(o + begin, o + end, colour);
                         },
                         [colour, &background](std::uint32_t* o, std::int32_t first, std::int32_t last,
                                               const std::uint32_t* mask) {
                             const std::int32_t n = last - first;
                             std::uint32_t* to = o + first;
                             if (background) {
                                 const std::uint32_t rest = *background;
                                 for (std::int32_t k = 0; k < n; ++k)
                                     to[k] = (colour & mask[k]) | (rest & ~mask[k]);
                             } else {
                                 for (std::int32_t k = 0; k < n; ++k)
                                     to[k] = (colour & mask[k]) | (to[k] & ~mask[k]);
                             }
                         });
                 });
    }
    FBitmap.Changed();
}

void TCanvas::BrushCopyArea(const TRunArea& area, const TBitmap& source, TColor color)
{
    if (!FBitmap.Empty() && !source.Empty() && !area.Products().empty()) {
        // Read first: a brush copy within one bitmap reads what it writes, pixel by pixel.
        const std::uint32_t* in = source.Bits();
        const auto inStride = static_cast<std::size_t>(source.Width());
        const std::uint32_t from = static_cast<std::uint32_t>(color);
        const std::uint32_t brush = ColorToRGB(Brush.Color);
        // A pixel of the colour takes the brush's, or with a clear brush keeps the target's.
        const bool keep = Brush.Style == bsClear;
        auto pixel = [&](std::uint32_t v, std::uint32_t old) { return v != from ? v : keep ? old : brush; };
        DrawArea(FBitmap, area, std::min(FBitmap.Width(), source.Width()), std::min(FBitmap.Height(), source.Height()),
                 false, [&](std::uint32_t* out, std::int32_t y, const TRowPattern& p, const auto& background) {
                     const std::uint32_t* row = in + y * inStride;
                     DrawRow(
                         out, p, background, FBitmap.Width(),
                         [&](std::uint32_t* o, std::int32_t begin, std::int32_t end) {
                             // (A span over the whole row of a target kept as one colour finds
                             // no colour filled in first.)
                             for (std::int32_t x = begin; x < end; ++x)
                                 o[x] = pixel(row[x], background ? *background : o[x]);
                         },
                         [](std::uint32_t*, std::int32_t, std::int32_t, const std::uint32_t*) {});
                 });
    }
    FBitmap.Changed();
}

} // namespace trelvix
