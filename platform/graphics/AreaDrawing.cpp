// The canvas's area verbs: in-place copies, fills and brush copies over a union of
// rectangles given as runs (see RunArea.h), drawn row by row.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PixelCopy.h"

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

TRowPattern MakePattern(const TAxisRuns& columns, std::int32_t width, bool masks)
{
    TRowPattern pattern;
    bool single = true;
    for (const TAxisRuns::TRun& run : columns.Runs()) {
        if (run.Begin >= width)
            break;
        pattern.Spans.push_back({run.Begin, std::min(run.End, width)});
        single = single && pattern.Spans.back().End - run.Begin == 1;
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

// The rows of the area within [0, height), each band with the columns of every product whose
// rows hold it, cut to [0, width).
TAreaRows PlanRows(const TRunArea& area, std::int32_t width, std::int32_t height, bool masks)
{
    TAreaRows plan;
    const std::vector<TRunArea::TProduct>& products = area.Products();
    if (products.size() == 1) {
        plan.Patterns.push_back(MakePattern(products.front().Columns, width, masks));
        if (plan.Patterns.front().Spans.empty())
            return plan;
        for (const TAxisRuns::TRun& run : products.front().Rows.Runs()) {
            if (run.Begin >= height)
                break;
            plan.Bands.push_back({run.Begin, std::min(run.End, height), 0});
        }
        return plan;
    }

    // Cut the rows where the rows of any product begin or end: each piece lies wholly inside
    // or wholly outside the rows of each product, and takes the columns of those it lies in.
    std::vector<std::int32_t> cuts;
    for (const TRunArea::TProduct& product : products)
        for (const TAxisRuns::TRun& run : product.Rows.Runs()) {
            cuts.push_back(std::min(run.Begin, height));
            cuts.push_back(std::min(run.End, height));
        }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<std::size_t> next(products.size(), 0);  // each product's first row run not yet passed
    std::vector<bool> inside(products.size());
    std::vector<std::pair<std::vector<bool>, std::size_t>> known;  // which products -> pattern
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const std::int32_t top = cuts[i], bottom = cuts[i + 1];
        bool any = false;
        for (std::size_t k = 0; k < products.size(); ++k) {
            const std::vector<TAxisRuns::TRun>& runs = products[k].Rows.Runs();
            while (next[k] < runs.size() && runs[next[k]].End <= top)
                ++next[k];
            inside[k] = next[k] < runs.size() && runs[next[k]].Begin <= top;
            any = any || inside[k];
        }
        if (!any)
            continue;
        auto found = std::find_if(known.begin(), known.end(), [&](const auto& entry) { return entry.first == inside; });
        if (found == known.end()) {
            TAxisRuns columns(width);
            for (std::size_t k = 0; k < products.size(); ++k)
                if (inside[k])
                    columns.Add(products[k].Columns);
            plan.Patterns.push_back(MakePattern(columns, width, masks));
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

// Draws a pattern onto one row. `span(out, begin, end)` draws a span, `masked(out, first, last,
// mask)` the masked pass. With a background (a target kept as one colour, whose memory holds
// nothing yet) every other pixel of [0, width) takes the background, so that each pixel is
// written once; otherwise the other pixels are left alone.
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
    std::int32_t x = 0;
    for (const TAxisRuns::TRun& s : p.Spans) {
        if (background)
            std::fill(out + x, out + s.Begin, *background);
        span(out, s.Begin, s.End);
        x = s.End;
    }
    if (background)
        std::fill(out + x, out + width, *background);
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

// The target's colour when it is kept as one colour and the plan draws something: the rows
// are then written whole.
std::optional<std::uint32_t> Background(const TBitmap& target, const TAreaRows& plan)
{
    return plan.Bands.empty() ? std::nullopt : TBitmapPixels::UniformColor(target);
}

} // namespace

void TCanvas::CopyArea(const TRunArea& area, const TCanvas& source)
{
    const TBitmap& picture = source.Bitmap();
    // An in-place copy within one bitmap changes nothing.
    if (&picture != &FBitmap && !FBitmap.Empty() && !picture.Empty()) {
        // A pixel whose source lies outside the source bitmap is left alone.
        const std::int32_t width = std::min(FBitmap.Width(), picture.Width());
        const TAreaRows plan = PlanRows(area, width, std::min(FBitmap.Height(), picture.Height()), true);
        const std::uint32_t* in = plan.Bands.empty() ? nullptr : picture.Bits();
        const auto inStride = static_cast<std::size_t>(picture.Width());
        const std::optional<std::uint32_t> background = Background(FBitmap, plan);
        DrawRows(FBitmap, plan, background, [&](std::uint32_t* out, std::int32_t y, const TRowPattern& p) {
            const std::uint32_t* row = in + y * inStride;
            DrawRow(
                out, p, background, FBitmap.Width(),
                [row](std::uint32_t* o, std::int32_t begin, std::int32_t end) {
                    CopyPixels(o + begin, row + begin, end - begin);
                },
                [row, &background](std::uint32_t* o, std::int32_t first, std::int32_t last, const std::uint32_t* mask) {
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
    if (!FBitmap.Empty() && Brush.Style != bsClear) {
        const TAreaRows plan = PlanRows(area, FBitmap.Width(), FBitmap.Height(), true);
        const std::uint32_t colour = ColorToRGB(Brush.Color);
        const std::optional<std::uint32_t> background = Background(FBitmap, plan);
        DrawRows(FBitmap, plan, background, [&](std::uint32_t* out, std::int32_t, const TRowPattern& p) {
            DrawRow(
                out, p, background, FBitmap.Width(),
                [colour](std::uint32_t* o, std::int32_t begin, std::int32_t end) { std::fill(o + begin, o + end, colour); },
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
    if (!FBitmap.Empty() && !source.Empty()) {
        const std::int32_t width = std::min(FBitmap.Width(), source.Width());
        const TAreaRows plan = PlanRows(area, width, std::min(FBitmap.Height(), source.Height()), false);
        // Read first: a brush copy within one bitmap reads what it writes, pixel by pixel.
        const std::uint32_t* in = plan.Bands.empty() ? nullptr : source.Bits();
        const auto inStride = static_cast<std::size_t>(source.Width());
        const std::optional<std::uint32_t> background = Background(FBitmap, plan);
        const std::uint32_t from = static_cast<std::uint32_t>(color);
        const std::uint32_t brush = ColorToRGB(Brush.Color);
        // A pixel of the colour takes the brush's, or with a clear brush keeps the target's.
        const bool keep = Brush.Style == bsClear;
        auto pixel = [&](std::uint32_t v, std::uint32_t old) { return v != from ? v : keep ? old : brush; };
        DrawRows(FBitmap, plan, background, [&](std::uint32_t* out, std::int32_t y, const TRowPattern& p) {
            const std::uint32_t* row = in + y * inStride;
            if (!p.Pixels.empty() && !background) {
                for (const std::int32_t x : p.Pixels)
                    out[x] = pixel(row[x], out[x]);
                return;
            }
            DrawRow(
                out, p, background, FBitmap.Width(),
                [&](std::uint32_t* o, std::int32_t begin, std::int32_t end) {
                    for (std::int32_t x = begin; x < end; ++x)
                        o[x] = pixel(row[x], background ? *background : o[x]);
                },
                [](std::uint32_t*, std::int32_t, std::int32_t, const std::uint32_t*) {});
        });
    }
    FBitmap.Changed();
}

} // namespace trelvix
