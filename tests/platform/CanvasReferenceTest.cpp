// The canvas against a deliberately slow, per-pixel reading of its rules (the one reference,
// tests/support/CanvasReference.h, which the canvas fuzz target uses too), on seeded random
// bitmaps and rectangles. The verbs that stand for a series of calls (areas, shifted columns,
// stretched lines) are read as that series of single calls. A failing case names its seed;
// TRELVIX_CANVAS_SEED=<seed> reruns that case alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/RunArea.h"
#include "platform/graphics/VectorCode.h"
#include "tests/support/CanvasReference.h"

namespace trelvix {
namespace {

using Pixels = std::vector<std::uint32_t>;

using Image = test::TReferenceImage;
using test::ReferenceCopy;
using test::ReferenceFill;

std::ostream& operator<<(std::ostream& os, const TRect64& r)
{
    return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

struct Case {
    std::mt19937 Rng;
    explicit Case(std::uint32_t seed) : Rng(seed) {}

    std::int32_t Int(std::int32_t lo, std::int32_t hi)
    {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(Rng);
    }
    std::int64_t Int64(std::int64_t lo, std::int64_t hi)
    {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(Rng);
    }

    // Mostly small coordinates around the bitmaps, sometimes far out or at the 32-bit limits.
    std::int32_t Coord()
    {
        switch (Int(0, 19)) {
        case 0: return INT32_MIN + Int(0, 3);
        case 1: return INT32_MAX - Int(0, 3);
        case 2: return Int(-2000000000, 2000000000);
        case 3: return Int(-1000, 1000);
        default: return Int(-12, 52);
        }
    }
    TRect RandomRect() { return TRect{Coord(), Coord(), Coord(), Coord()}; }

    Image RandomImage()
    {
        Image img;
        img.W = Int(0, 5) == 0 ? Int(0, 2) : Int(1, 40);
        img.H = Int(0, 5) == 0 ? Int(0, 2) : Int(1, 40);
        img.P.resize(static_cast<std::size_t>(img.W) * img.H);
        // Few distinct values, so that ANDs and colour matches happen often.
        for (auto& p : img.P)
            p = Int(0, 3) == 0 ? 0x00C0C0C0u : static_cast<std::uint32_t>(Int(0, 0xFFFFFF));
        return img;
    }

    // Runs along an axis of about `size` pixels: combs of slats (often dense enough for
    // the masked rows), single intervals, and edges far out or reversed.
    TAxisRuns RandomRuns(std::int32_t size, std::vector<std::pair<std::int64_t, std::int64_t>>& added)
    {
        TAxisRuns runs(Int(0, 3) == 0 ? size + Int(-3, 3) : size);
        auto add = [&](std::int64_t a, std::int64_t b) {
            runs.Add(a, b);
            added.emplace_back(a, b);
        };
        for (int k = Int(0, 3); k > 0; --k) {
            switch (Int(0, 3)) {
            case 0: {  // a comb, in either direction
                const std::int64_t step = Int(1, 6), width = Int(-2, 5), from = Int(-8, 8);
                const bool backwards = Int(0, 1) == 1;
                for (std::int64_t x = from; x < size + 8; x += step) {
                    const std::int64_t at = backwards ? size - x : x;
                    add(at, at + (backwards ? -width : width));
                }
                break;
            }
            case 1:
                add(Coord(), Coord());
                break;
            case 2:
                add(Int64(INT64_MIN / 2, INT64_MAX / 2), Int(-5, 45));
                break;
            default:
                add(Int(-5, 45), Int(-5, 45));
                break;
            }
        }
        return runs;
    }
};


Pixels Read(const TBitmap& bitmap)
{
    Pixels p;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y)
        p.insert(p.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return p;
}

// New operations go at the end: a seed's case depends on its operation's value.
enum class Op {
    Copy, Fill, Brush, Copy64, CopyArea, FillArea, BrushArea, ShiftedColumns, StretchColumns, StretchRows, SmoothCopy,
    SmoothColumns, SmoothRows
};

std::string Name(Op op)
{
    switch (op) {
    case Op::Copy: return "CopyRect";
    case Op::Fill: return "FillRect";
    case Op::Brush: return "BrushCopy";
    case Op::Copy64: return "CopyRect64";
    case Op::CopyArea: return "CopyArea";
    case Op::FillArea: return "FillArea";
    case Op::BrushArea: return "BrushCopyArea";
    case Op::ShiftedColumns: return "CopyShiftedColumns";
    case Op::StretchColumns: return "StretchColumns";
    case Op::SmoothCopy: return "SmoothCopyRect";
    case Op::SmoothColumns: return "SmoothStretchColumns";
    case Op::SmoothRows: return "SmoothStretchRows";
    default: return "StretchRows";
    }
}
void PrintTo(Op op, std::ostream* os) { *os << Name(op); }

bool IsVerb(Op op)
{
    return op != Op::Copy && op != Op::Fill && op != Op::Brush && op != Op::Copy64 && op != Op::SmoothCopy;
}

// Runs one seeded case of `op`; returns an empty string or a description of the mismatch.
std::string RunCase(Op op, std::uint32_t seed)
{
    Case c(seed);
    Image dst = c.RandomImage();
    // Now and then a target that is one colour throughout, which the bitmap keeps as a colour
    // until its pixels are used: often for the verbs, which draw such a target row by row.
    const bool uniform = c.Int(0, IsVerb(op) ? 2 : 4) == 0;
    const auto uniformColor = static_cast<std::uint32_t>(c.Int(0, 0xFFFFFF));
    if (uniform)
        std::fill(dst.P.begin(), dst.P.end(), uniformColor);
    const Image start = dst;
    const bool self = op != Op::Fill && op != Op::FillArea && c.Int(0, 9) == 0;
    const Image src = self ? dst : c.RandomImage();
    const std::uint32_t brush = static_cast<std::uint32_t>(c.Int(0, 0xFFFFFF));
    const bool clear = c.Int(0, 4) == 0;
    const std::uint32_t match = c.Int(0, 1) ? 0x00C0C0C0u : (src.P.empty() ? 0 : src.P[0]);
    // Fills now and then with a picture in the brush. It is drawn from a generator of its own,
    // so that every other part of a seed's case stays as it was before brushes had pictures.
    std::optional<Image> brushPicture;
    if (Case extra(seed ^ 0x9E3779B9u); (op == Op::Fill || op == Op::FillArea) && extra.Int(0, 2) == 0)
        brushPicture = extra.RandomImage();
    // The reference, drawn into dst: the series of single calls.
    const Image& from = self ? dst : src;
    auto copy = [&](const TRect64& d, const TRect64& s) { ReferenceCopy(dst, from, d, s, std::nullopt, std::nullopt); };
    auto fill = [&](const TRect64& d) {
        if (!clear)
            ReferenceFill(dst, d, brush, brushPicture ? &*brushPicture : nullptr);
    };
    auto brushCopy = [&](const TRect64& d, const TRect64& s) {
        ReferenceCopy(dst, from, d, s, match, clear ? std::nullopt : std::optional(brush));
    };
    std::ostringstream geometry;
    // The call under test, made on a bitmap loaded from the images above.
    std::function<void(TBitmap& target, const TBitmap& source)> call;

    switch (op) {
    case Op::Copy:
    case Op::Fill:
    case Op::Brush:
    case Op::Copy64:
    case Op::SmoothCopy: {
        // Scaled copies: pick a source rect of a different size now and then.
        TRect d = c.RandomRect();
        // Near the destination rect, so that scales close to 1 come up often.
        auto near = [&](std::int32_t v) {
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(std::int64_t{v} - c.Int(-5, 5), INT32_MIN, INT32_MAX));
        };
        TRect s = c.Int(0, 2) == 0 ? TRect{near(d.Left), near(d.Top), d.Right, d.Bottom} : c.RandomRect();
        if (c.Int(0, 3) == 0)  // small, nearby rectangles: most of the interesting geometry
            d = TRect{c.Int(-5, 45), c.Int(-5, 45), c.Int(-5, 45), c.Int(-5, 45)},
            s = TRect{c.Int(-5, 45), c.Int(-5, 45), c.Int(-5, 45), c.Int(-5, 45)};
        if (op == Op::Copy64 || op == Op::SmoothCopy) {
            // 64-bit rectangles: now and then an edge moved by a multiple of 2^32, beyond any
            // TRect.
            auto widen = [&](std::int32_t v) -> std::int64_t {
                return c.Int(0, 2) != 0 ? v : std::int64_t{v} + std::int64_t{c.Int(-4, 4)} * (std::int64_t{1} << 32);
            };
            const TRect64 d64{widen(d.Left), widen(d.Top), widen(d.Right), widen(d.Bottom)};
            const TRect64 s64{widen(s.Left), widen(s.Top), widen(s.Right), widen(s.Bottom)};
            geometry << "rect " << d64 << " src rect " << s64;
            if (op == Op::SmoothCopy) {
                ReferenceSmoothCopy(dst, from, d64, s64);
                call = [=](TBitmap& t, const TBitmap& f) { t.Canvas().SmoothCopyRect(d64, f.Canvas(), s64); };
                break;
            }
            copy(d64, s64);
            call = [=](TBitmap& t, const TBitmap& f) { t.Canvas().CopyRect(d64, f.Canvas(), s64); };
            break;
        }
        geometry << "rect " << TRect64(d) << " src rect " << TRect64(s);
        if (op == Op::Copy) {
            copy(TRect64(d), TRect64(s));
            call = [=](TBitmap& t, const TBitmap& f) { t.Canvas().CopyRect(d, f.Canvas(), s); };
        } else if (op == Op::Fill) {
            fill(TRect64(d));
            call = [=](TBitmap& t, const TBitmap&) { t.Canvas().FillRect(d); };
        } else {
            brushCopy(TRect64(d), TRect64(s));
            call = [=](TBitmap& t, const TBitmap& f) { t.Canvas().BrushCopy(d, f, s, static_cast<TColor>(match)); };
        }
        break;
    }
    case Op::CopyArea:
    case Op::FillArea:
    case Op::BrushArea: {
        TRunArea area;
        for (int k = c.Int(1, 3); k > 0; --k) {
            std::vector<std::pair<std::int64_t, std::int64_t>> columnEdges, rowEdges;
            TAxisRuns columns = c.RandomRuns(dst.W, columnEdges), rows = c.RandomRuns(dst.H, rowEdges);
            geometry << " columns";
            for (auto [a, b] : columnEdges)
                geometry << " " << a << ":" << b;
            geometry << " rows";
            for (auto [a, b] : rowEdges)
                geometry << " " << a << ":" << b;
            for (const TAxisRuns::TRun& column : columns.Runs())
                for (const TAxisRuns::TRun& row : rows.Runs()) {
                    const TRect64 r{column.Begin, row.Begin, column.End, row.End};
                    op == Op::CopyArea ? copy(r, r) : op == Op::FillArea ? fill(r) : brushCopy(r, r);
                }
            area.Add(std::move(columns), std::move(rows));
        }
        call = [=](TBitmap& t, const TBitmap& f) {
            if (op == Op::CopyArea)
                t.Canvas().CopyArea(area, f.Canvas());
            else if (op == Op::FillArea)
                t.Canvas().FillArea(area);
            else
                t.Canvas().BrushCopyArea(area, f, static_cast<TColor>(match));
        };
        break;
    }
    case Op::ShiftedColumns: {
        const std::int64_t left = c.Int(0, 9) == 0 ? c.Coord() : c.Int(-10, 40);
        const std::int32_t top = c.Int(0, 5) == 0 ? c.Coord() : c.Int(-5, 45);
        const std::int32_t bottom = c.Int(0, 5) == 0 ? c.Coord() : c.Int(-5, 45);
        // Runs of equal shifts, as a wave gives them, now and then far out.
        std::vector<std::int64_t> shifts;
        for (std::int32_t n = c.Int(0, 60); static_cast<std::int32_t>(shifts.size()) < n;) {
            std::int64_t shift = c.Int(-45, 45);
            if (c.Int(0, 9) == 0)
                shift = c.Int(0, 1) ? c.Int64(INT64_MIN / 4, INT64_MAX / 4) : c.Coord();
            shifts.insert(shifts.end(), static_cast<std::size_t>(c.Int(1, 20)), shift);
        }
        geometry << "left " << left << " rows " << top << ":" << bottom << " shifts";
        for (std::size_t i = 0; i < shifts.size(); ++i) {
            const std::int64_t x = left + static_cast<std::int64_t>(i), b = shifts[i];
            geometry << " " << b;
            copy(TRect64{x, top + b, x + 1, bottom + b}, TRect64{x, top, x + 1, bottom});
        }
        call = [=](TBitmap& t, const TBitmap& f) {
            t.Canvas().CopyShiftedColumns(f.Canvas(), left, top, bottom, shifts);
        };
        break;
    }
    case Op::StretchColumns:
    case Op::StretchRows:
    case Op::SmoothColumns:
    case Op::SmoothRows: {
        const bool columns = op == Op::StretchColumns || op == Op::SmoothColumns;
        const bool smooth = op == Op::SmoothColumns || op == Op::SmoothRows;
        const std::int64_t first = c.Int(0, 9) == 0 ? c.Coord() : c.Int(-10, 40);
        // Mostly one source span for all lines, as the twisted ribbon has it; sometimes one
        // per line.
        const bool shared = c.Int(0, 2) != 0;
        const std::int32_t src1 = c.Int(0, 1) ? 0 : c.Int(-5, 45), src2 = c.Int(0, 5) == 0 ? c.Coord() : c.Int(-5, 45);
        std::vector<TLineCopy> lines(static_cast<std::size_t>(c.Int(0, 50)));
        geometry << "first " << first << " lines";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            TLineCopy& line = lines[i];
            line.Src1 = shared ? src1 : c.Int(-5, 45);
            line.Src2 = shared ? src2 : c.Int(-5, 45);
            const std::int32_t t = c.Int(-20, 50), length = c.Int(-60, 60);
            line.Dst1 = c.Int(0, 19) == 0 ? c.Coord() : t;
            line.Dst2 = c.Int(0, 19) == 0 ? c.Coord() : t + length;
            geometry << " " << line.Src1 << ":" << line.Src2 << ">" << line.Dst1 << ":" << line.Dst2;
            const std::int64_t at = first + static_cast<std::int64_t>(i);
            const TRect64 d =
                columns ? TRect64{at, line.Dst1, at + 1, line.Dst2} : TRect64{line.Dst1, at, line.Dst2, at + 1};
            const TRect64 s =
                columns ? TRect64{at, line.Src1, at + 1, line.Src2} : TRect64{line.Src1, at, line.Src2, at + 1};
            if (smooth)
                ReferenceSmoothCopy(dst, from, d, s);
            else
                copy(d, s);
        }
        call = [=](TBitmap& t, const TBitmap& f) {
            if (smooth && columns)
                t.Canvas().SmoothStretchColumns(f.Canvas(), first, lines);
            else if (smooth)
                t.Canvas().SmoothStretchRows(f.Canvas(), first, lines);
            else if (columns)
                t.Canvas().StretchColumns(f.Canvas(), first, lines);
            else
                t.Canvas().StretchRows(f.Canvas(), first, lines);
        };
        break;
    }
    }

    // The verbs with vector code are checked with each code this processor has in turn.
    static const std::vector<TVectorCode> all = VectorCodes();
    const bool vector =
        op == Op::StretchColumns || op == Op::SmoothCopy || op == Op::SmoothColumns || op == Op::SmoothRows;
    const std::vector<TVectorCode> codes = vector ? all : std::vector{TVectorCode::Fastest};
    for (TVectorCode code : codes) {
        TBitmap target, source;
        if (uniform) {
            // Other pixels first: the memory of a bitmap kept as one colour holds stale
            // pixels, which a verb must not leave showing.
            Image stale = start;
            for (std::size_t i = 0; i < stale.P.size(); ++i)
                stale.P[i] = static_cast<std::uint32_t>(i * 0x9E3779u) & 0xFFFFFFu;
            test::LoadImage(target, stale);
            TBitmapPixels::FillAll(target, uniformColor);
        } else {
            test::LoadImage(target, start);
        }
        test::LoadImage(source, src);
        TBitmap picture;
        if (brushPicture) {
            test::LoadImage(picture, *brushPicture);
            target.Canvas().Brush.Bitmap = &picture;
        }
        target.Canvas().Brush.Color = static_cast<TColor>(brush);
        target.Canvas().Brush.Style = clear ? bsClear : bsSolid;
        const TVectorCode before = SetVectorCode(code);
        call(target, self ? target : source);
        SetVectorCode(before);
        if (Read(target) != dst.P) {
            std::ostringstream mismatch;
            mismatch << "seed " << seed << ": " << Name(op) << " (" << VectorCodeName(code) << " code)"
                     << " dst " << start.W << "x" << start.H << (uniform ? " one colour" : "") << " src " << src.W
                     << "x" << src.H << (self ? " same bitmap" : "") << (clear ? " clear brush" : "")
                     << (brushPicture ? " brush picture " + std::to_string(brushPicture->W) + "x" +
                                            std::to_string(brushPicture->H)
                                      : "")
                     << " "
                     << geometry.str() << " (rerun alone with TRELVIX_CANVAS_SEED=" << seed << ")";
            return mismatch.str();
        }
    }
    return {};
}

class CanvasReference : public ::testing::TestWithParam<Op> {};

TEST_P(CanvasReference, AgreesOnSeededRandomCases)
{
    std::vector<std::uint32_t> seeds;
    if (const char* one = std::getenv("TRELVIX_CANVAS_SEED")) {
        seeds.push_back(static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10)));
    } else {
        for (std::uint32_t i = 0; i < 10000; ++i)
            seeds.push_back(static_cast<std::uint32_t>(GetParam()) * 1000003u + i);
    }
    int failures = 0;
    for (std::uint32_t seed : seeds) {
        const std::string mismatch = RunCase(GetParam(), seed);
        if (!mismatch.empty() && ++failures <= 5)
            ADD_FAILURE() << mismatch;
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, CanvasReference,
                         ::testing::Values(Op::Copy, Op::Fill, Op::Brush, Op::Copy64, Op::CopyArea, Op::FillArea,
                                           Op::BrushArea, Op::ShiftedColumns, Op::StretchColumns, Op::StretchRows,
                                           Op::SmoothCopy, Op::SmoothColumns, Op::SmoothRows),
                         [](const auto& info) { return Name(info.param); });

} // namespace
} // namespace trelvix
