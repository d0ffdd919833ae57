// The canvas's verbs that stand for a series of calls (areas, shifted columns, stretched
// lines): small hand-worked frames, and, at sizes beyond the per-pixel reference's reach
// (CanvasReferenceTest.cpp), the same pixels as the series of canvas calls each stands for,
// on targets kept as one colour and on targets of many colours, with every code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/RunArea.h"
#include "platform/graphics/VectorCode.h"
#include "tests/support/Fixtures.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;
using test::Ink;
using test::PictureFromText;
using test::TextOf;

std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap)
{
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y)
        pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return pixels;
}

// A target of w x h: one colour (kept as a colour until its pixels are used), or pixels all
// different from each other and from DistinctPicture's.
std::unique_ptr<TBitmap> Target(std::int32_t w, std::int32_t h, bool oneColour)
{
    auto target = test::DistinctPicture(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            target->ScanLine(y)[x] ^= 0x400000u;
    target->Canvas().Brush.Color = static_cast<TColor>(Ink('.'));
    if (oneColour)
        target->Canvas().FillRect(Rect(0, 0, w, h));
    return target;
}

// A blank target of text pixels '.'.
std::unique_ptr<TBitmap> Blank(std::int32_t w, std::int32_t h) { return Target(w, h, true); }

using TCodeChoice = test::TVectorCodeChoice;

TEST(VectorCode, TheChoiceIsKeptUntilChangedAgain)
{
    const TVectorCode before = SetVectorCode(TVectorCode::Portable);
    EXPECT_EQ(ChosenVectorCode(), TVectorCode::Portable);
    EXPECT_EQ(SetVectorCode(TVectorCode::Fastest), TVectorCode::Portable);
    EXPECT_EQ(SetVectorCode(before), TVectorCode::Fastest);
}

// The choices this processor has begin with the portable code, each drawn by code of its own.
TEST(VectorCode, EveryChoiceOfThisProcessorHasItsOwnName)
{
    const std::vector<TVectorCode> codes = VectorCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), TVectorCode::Portable);
    std::vector<std::string> names;
    for (const TVectorCode code : codes)
        names.push_back(VectorCodeName(code));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    // Capped at one of them, the vector code runs unless it is the portable code.
    for (const TVectorCode code : codes) {
        const TCodeChoice choice(code);
        EXPECT_EQ(VectorCodeRuns(), code != TVectorCode::Portable) << VectorCodeName(code);
    }
}

// TRELVIX_SIMD's values; an unknown one is reported and taken as best.
TEST(VectorCode, SettingNamesTheLevels)
{
    EXPECT_EQ(VectorCodeOfSetting(nullptr), TVectorCode::Fastest);
    EXPECT_EQ(VectorCodeOfSetting("best"), TVectorCode::Fastest);
    EXPECT_EQ(VectorCodeOfSetting("scalar"), TVectorCode::Portable);
    testing::internal::CaptureStderr();
    // The x86 levels, each its own cap.
    const TVectorCode levels[] = {VectorCodeOfSetting("sse4"), VectorCodeOfSetting("avx2"),
                                  VectorCodeOfSetting("avx512")};
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (const TVectorCode level : levels)
        EXPECT_TRUE(level != TVectorCode::Portable && level != TVectorCode::Fastest);
    EXPECT_TRUE(levels[0] != levels[1] && levels[1] != levels[2] && levels[0] != levels[2]);
#if defined(__x86_64__)
    EXPECT_EQ(VectorCodeName(levels[0]), "SSE4");
    EXPECT_EQ(VectorCodeName(levels[1]), "AVX2");
#endif
    testing::internal::CaptureStderr();
    EXPECT_EQ(VectorCodeOfSetting("avx3000"), TVectorCode::Fastest);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("TRELVIX_SIMD=avx3000"), std::string::npos) << message;
    EXPECT_NE(message.find("scalar, sse4, avx2, avx512, best"), std::string::npos) << message;
}

// ---- Hand-worked frames.

const Rows Letters = {"abc", "def", "ghi", "jkl"};

TEST(CanvasVerbs, ShiftedColumns)
{
    auto picture = PictureFromText(Letters);
    struct Case {
        const char* Name;
        std::int64_t Left;
        std::int32_t Top, Bottom;
        std::vector<std::int64_t> Shifts;
        Rows Expected;
    } cases[] = {
        {"up one, still, down two", 0, 0, 4, {-1, 0, 2}, {"db.", "ge.", "jhc", ".kf"}},
        {"rows 1 to 2 only", 0, 1, 3, {-1, 0, 2}, {"d..", "ge.", ".h.", "..f"}},
        {"reversed rows stand for the rows between", 0, 3, 1, {-1, 0, 2}, {"d..", "ge.", ".h.", "..f"}},
        {"columns from -1 on: the first shift is cut off", -1, 0, 4, {5, 1, 0}, {".b.", "ae.", "dh.", "gk."}},
        {"shifts far out draw nothing", 0, 0, 4, {INT64_MIN, INT64_MAX, 4}, {"...", "...", "...", "..."}},
        {"more columns than the picture has", 1, 0, 4, {0, 0, 0, 0}, {".bc", ".ef", ".hi", ".kl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto target = Blank(3, 4);
        target->Canvas().CopyShiftedColumns(picture->Canvas(), c.Left, c.Top, c.Bottom, c.Shifts);
        EXPECT_EQ(TextOf(*target), c.Expected);
    }
}

// A brush with a picture fills with the picture's pixels where it meets them (the picture
// unscaled at the origin) and with the brush colour beyond; every fill does so.
TEST(CanvasVerbs, FillsWithABrushPicture)
{
    const auto brush = PictureFromText({"ABC", "DEF"});
    struct Case {
        const char* Name;
        void (*Fill)(TCanvas& canvas);
        Rows Expected;
    } cases[] = {
        {"FillRect across the picture's corner",
         [](TCanvas& canvas) { canvas.FillRect(Rect(1, 1, 5, 3)); }, {"....", ".EFx", ".xxx", "...."}},
        {"FillRect reversed, beyond the picture only",
         [](TCanvas& canvas) { canvas.FillRect(Rect(4, 4, 3, 2)); }, {"....", "....", "...x", "...x"}},
        {"FillRect of the whole canvas",
         [](TCanvas& canvas) { canvas.FillRect(Rect(0, 0, 4, 4)); }, {"ABCx", "DEFx", "xxxx", "xxxx"}},
        {"Rectangle's inside",
         [](TCanvas& canvas) { canvas.Rectangle(0, 0, 4, 4); }, {"####", "#EF#", "#xx#", "####"}},
        {"FillArea of two columns and two rows",
         [](TCanvas& canvas) {
             TAxisRuns columns(4), rows(4);
             columns.Add(0, 1);
             columns.Add(3, 4);
             rows.Add(1, 3);
             canvas.FillArea(TRunArea(std::move(columns), std::move(rows)));
         },
         {"....", "D..x", "x..x", "...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto target = Blank(4, 4);
        target->Canvas().Brush.Color = static_cast<TColor>(Ink('x'));
        target->Canvas().Brush.Bitmap = brush.get();
        target->Canvas().Pen.Color = static_cast<TColor>(Ink('#'));
        c.Fill(target->Canvas());
        EXPECT_EQ(TextOf(*target), c.Expected);
    }
}

// Spans of two pixels combine by AND: 'a' & 'b' and 'c' & 'd' are both '`' (0x60).
TEST(CanvasVerbs, StretchedColumnsAndRows)
{
    auto picture = PictureFromText({"ae", "bf", "cg", "dh"});
    auto columns = Blank(3, 4);
    const std::vector<TLineCopy> lines = {{0, 2, 0, 4}, {0, 4, 4, 0}, {4, 0, 1, 3}};
    columns->Canvas().StretchColumns(picture->Canvas(), 0, lines);
    // Column 0 enlarged, column 1 turned over, column 2 has no picture column.
    EXPECT_EQ(TextOf(*columns), (Rows{"ah.", "ag.", "bf.", "be."}));

    auto shrunk = Blank(2, 4);
    const std::vector<TLineCopy> halves = {{0, 4, 1, 3}};
    shrunk->Canvas().StretchColumns(picture->Canvas(), 1, halves);
    EXPECT_EQ(TextOf(*shrunk), (Rows{"..", ".d", ".`", ".."}));  // 'e' & 'f' is 'd', 'g' & 'h' is '`'

    auto rows = Blank(4, 2);
    auto wide = PictureFromText({"abcd", "efgh"});
    const std::vector<TLineCopy> across = {{0, 4, 4, 0}, {0, 2, 0, 3}};
    rows->Canvas().StretchRows(wide->Canvas(), 0, across);
    EXPECT_EQ(TextOf(*rows), (Rows{"dcba", "eef."}));
}

TEST(CanvasVerbs, AreasOfSeveralProducts)
{
    auto picture = PictureFromText({"abcdef", "ghijkl", "mnopqr", "stuvwx"});
    auto areaOf = [](std::vector<std::pair<std::int64_t, std::int64_t>> columns1,
                     std::vector<std::pair<std::int64_t, std::int64_t>> rows1,
                     std::vector<std::pair<std::int64_t, std::int64_t>> columns2,
                     std::vector<std::pair<std::int64_t, std::int64_t>> rows2) {
        TRunArea area;
        for (auto [columns, rows] : {std::pair{columns1, rows1}, std::pair{columns2, rows2}}) {
            TAxisRuns c(6), r(4);
            for (auto [a, b] : columns)
                c.Add(a, b);
            for (auto [a, b] : rows)
                r.Add(a, b);
            area.Add(std::move(c), std::move(r));
        }
        return area;
    };
    // Columns 0 and 3 of rows 0 to 1, and columns 2 to 4 of rows 1 to 3: row 1 takes both.
    const TRunArea area = areaOf({{0, 1}, {3, 4}}, {{0, 2}}, {{2, 5}}, {{1, 3}});
    auto copied = Blank(6, 4);
    copied->Canvas().CopyArea(area, picture->Canvas());
    EXPECT_EQ(TextOf(*copied), (Rows{"a..d..", "g.ijk.", "..opq.", "......"}));

    auto filled = PictureFromText({"......", "......", "......", "......"});
    filled->Canvas().Brush.Color = static_cast<TColor>(Ink('#'));
    filled->Canvas().FillArea(area);
    EXPECT_EQ(TextOf(*filled), (Rows{"#..#..", "#.###.", "..###.", "......"}));

    // A brush copy paints the source's 'o' pixels in the brush colour, or with a clear brush
    // keeps the target's pixel there.
    auto spotted = PictureFromText({"aoooef", "ghooko", "moopqo", "stuvwx"});
    auto brushed = Blank(6, 4);
    brushed->Canvas().Brush.Color = static_cast<TColor>(Ink('#'));
    brushed->Canvas().BrushCopyArea(area, *spotted, static_cast<TColor>(Ink('o')));
    EXPECT_EQ(TextOf(*brushed), (Rows{"a..#..", "g.##k.", "..#pq.", "......"}));
    auto kept = PictureFromText({"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX"});
    kept->Canvas().Brush.Style = bsClear;
    kept->Canvas().BrushCopyArea(area, *spotted, static_cast<TColor>(Ink('o')));
    EXPECT_EQ(TextOf(*kept), (Rows{"aBCDEF", "gHIJkL", "MNOpqR", "STUVWX"}));
}

// ---- Large sizes: the verbs against the series of canvas calls.

// Shifts in runs of equal values, as a wave of amplitude `amplitude` gives them.
std::vector<std::int64_t> WaveShifts(std::int64_t count, double amplitude, int angle)
{
    std::vector<std::int64_t> shifts(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < shifts.size(); ++i)
        shifts[i] = std::llround(amplitude * std::sin((angle + static_cast<double>(i)) * std::numbers::pi / 180));
    return shifts;
}

// Widths past a 512-column group, a target above 128K pixels (from which rows are
// prefetched), targets taller and shorter than the picture; amplitudes that move runs wholly
// out of the target, so that the row of runs breaks into pieces, and runs wide and narrow
// (cut into pieces of a chunk). With every code this processor has.
TEST(CanvasVerbs, ShiftedColumnsMatchOneCopyPerColumn)
{
    struct Size {
        std::int32_t w, h;
    };
    const Size pictures[] = {{200, 150}, {13, 7}, {640, 300}, {530, 90}};
    const Size targets[] = {{200, 150}, {50, 9}, {257, 31}, {600, 260}, {3, 2}, {530, 40}};
    const double amplitudes[] = {1, 10, -7, 0, 45, 140, 1e6};
    test::ForEachVectorCode([&] {
        for (const Size& p : pictures) {
            const auto picture = test::DistinctPicture(p.w, p.h);
            for (const Size& t : targets)
                for (double amplitude : amplitudes)
                    for (int angle : {-1, 93})
                        for (bool oneColour : {true, false}) {
                            const std::vector<std::int64_t> shifts = WaveShifts(t.w, amplitude, angle);
                            auto actual = Target(t.w, t.h, oneColour), expected = Target(t.w, t.h, oneColour);
                            actual->Canvas().CopyShiftedColumns(picture->Canvas(), 0, 0, t.h - 1, shifts);
                            for (std::int32_t x = 0; x < t.w; ++x) {
                                const auto b = static_cast<std::int32_t>(
                                    std::clamp<std::int64_t>(shifts[x], -1 << 24, 1 << 24));
                                expected->Canvas().CopyRect(Rect(x, b, x + 1, b + t.h - 1), picture->Canvas(),
                                                            Rect(x, 0, x + 1, t.h - 1));
                            }
                            ASSERT_EQ(PixelsOf(*actual), PixelsOf(*expected))
                                << "picture " << p.w << "x" << p.h << " target " << t.w << "x" << t.h
                                << " amplitude " << amplitude << " angle " << angle
                                << (oneColour ? " one colour" : "");
                        }
        }
    });
}

// A ribbon twisted about the middle: line i squeezed to size x sin(angle + i x step degrees)
// (turned over where negative) and centred, as the Twister effect lays its lines.
std::vector<TLineCopy> TwistedLines(std::int32_t count, std::int32_t size, int angle, int step)
{
    std::vector<TLineCopy> lines;
    for (std::int32_t i = 0; i < count; ++i) {
        const double degrees = angle + static_cast<double>(i) * step;
        const auto c = static_cast<std::int32_t>(std::lround(size * std::sin(degrees * std::numbers::pi / 180)));
        const std::int32_t t = (size - c) / 2;
        lines.push_back({0, size - 1, t, t + c});
    }
    return lines;
}

// Every code this processor has: the portable one and the vector code of each target. Several strips of columns and bands of
// rows; targets that cut lines at their bottom or have rows below every line; pictures
// shorter than the lines' source span or narrower than the target; lines of one, two or
// three source pixels; and lines that each read their own source span. Short targets are
// drawn a row at a time: widths that end in part of a vector or hold fewer columns than one,
// ribbons taller than the target (lines that leave it at both ends), long source spans onto
// few rows, and the tallest target drawn that way next to one just taller.
TEST(CanvasVerbs, StretchedLinesMatchOneCopyPerLine)
{
    struct Case {
        std::int32_t size;    // the ribbon's size across (the lines' source span is size - 1)
        std::int32_t tw, th;  // the target
        std::int32_t pw, ph;  // the picture
    } cases[] = {
        {75, 446, 75, 446, 75},     {300, 1000, 300, 1000, 300}, {700, 200, 700, 200, 700},
        {600, 130, 640, 130, 599},  {260, 300, 200, 310, 280},   {260, 290, 330, 300, 259},
        {90, 300, 90, 250, 90},
        {2, 129, 2, 129, 1},        {3, 160, 3, 160, 2},         {40, 23, 17, 23, 17},
        {75, 21, 75, 21, 75},       {30, 7, 30, 7, 30},          {120, 37, 75, 37, 119},
        {300, 45, 40, 64, 300},     {128, 50, 128, 50, 128},     {129, 40, 129, 40, 129},
        {9, 33, 1, 33, 9},
    };
    for (const Case& c : cases) {
        const auto picture = test::DistinctPicture(c.pw, c.ph);
        for (int step : {1, -13, 90})
            for (int angle : {-1, 181})
                for (bool oneColour : {true, false})
                    for (bool ownSpans : {false, true}) {
                        SCOPED_TRACE(::testing::Message() << "size " << c.size << " target " << c.tw << "x" << c.th
                                                          << " picture " << c.pw << "x" << c.ph << " step " << step
                                                          << " angle " << angle << (oneColour ? " one colour" : "")
                                                          << (ownSpans ? " own spans" : ""));
                        std::vector<TLineCopy> lines = TwistedLines(c.tw, c.size, angle, step);
                        if (ownSpans)
                            for (std::size_t i = 0; i < lines.size(); ++i)
                                lines[i].Src1 = static_cast<std::int32_t>(i % 7) - 2;
                        auto expected = Target(c.tw, c.th, oneColour);
                        for (std::int32_t x = 0; x < c.tw; ++x) {
                            const TLineCopy& l = lines[static_cast<std::size_t>(x)];
                            expected->Canvas().CopyRect(Rect(x, l.Dst1, x + 1, l.Dst2), picture->Canvas(),
                                                        Rect(x, l.Src1, x + 1, l.Src2));
                        }
                        for (TVectorCode code : VectorCodes()) {
                            const TCodeChoice choice(code);
                            auto actual = Target(c.tw, c.th, oneColour);
                            actual->Canvas().StretchColumns(picture->Canvas(), 0, lines);
                            ASSERT_EQ(PixelsOf(*actual), PixelsOf(*expected)) << VectorCodeName(code) << " code";
                        }
                        // The same lines across rows, the picture turned on its side.
                        const auto turned = test::DistinctPicture(c.ph, c.pw);
                        auto rowsExpected = Target(c.th, c.tw, oneColour), rowsActual = Target(c.th, c.tw, oneColour);
                        for (std::int32_t y = 0; y < c.tw; ++y) {
                            const TLineCopy& l = lines[static_cast<std::size_t>(y)];
                            rowsExpected->Canvas().CopyRect(Rect(l.Dst1, y, l.Dst2, y + 1), turned->Canvas(),
                                                            Rect(l.Src1, y, l.Src2, y + 1));
                        }
                        rowsActual->Canvas().StretchRows(turned->Canvas(), 0, lines);
                        ASSERT_EQ(PixelsOf(*rowsActual), PixelsOf(*rowsExpected)) << "rows";
                    }
    }
}

// Lines laid by hand onto short targets, drawn a row at a time by the vector code: lines that
// start far above the target (their walk is set going in 64 bits), lines that draw nothing
// among lines that do, lines that end at the target's first row or start at its last, and a
// target one row high. Every line but the empty ones is drawn onto the same picture columns'
// source span, as the vector code takes it.
TEST(CanvasVerbs, StretchedColumnsOfShortTargets)
{
    struct Case {
        const char* Name;
        std::int32_t Width, Height;
        std::vector<TLineCopy> (*Lines)(std::int32_t width);
    } cases[] = {
        {"from far above", 40, 30,
         [](std::int32_t width) {
             std::vector<TLineCopy> lines;
             for (std::int32_t i = 0; i < width; ++i)
                 lines.push_back(i % 3 == 0 ? TLineCopy{0, 70, -400000 - i * 977, 5 + i % 20}
                                 : i % 3 == 1 ? TLineCopy{0, 70, 25 - i % 9, -300001 - i}
                                              : TLineCopy{0, 70, i % 11 - 3, 12 + i % 17});
             return lines;
         }},
        {"empty lines among others", 35, 20,
         [](std::int32_t width) {
             std::vector<TLineCopy> lines;
             for (std::int32_t i = 0; i < width; ++i)
                 lines.push_back(i % 4 == 0 ? TLineCopy{0, 70, 7, 7}
                                 : i % 4 == 1 ? TLineCopy{0, 70, 40 + i, 60 + i}
                                              : TLineCopy{0, 70, 19 - i % 5, i % 7 - 8});
             return lines;
         }},
        {"ends at the first row, starts at the last", 20, 12,
         [](std::int32_t width) {
             std::vector<TLineCopy> lines;
             for (std::int32_t i = 0; i < width; ++i)
                 lines.push_back(i % 2 == 0 ? TLineCopy{0, 70, -30 + i, 1} : TLineCopy{0, 70, 11, 40 + i});
             return lines;
         }},
        {"one row", 23, 1,
         [](std::int32_t width) {
             std::vector<TLineCopy> lines;
             for (std::int32_t i = 0; i < width; ++i)
                 lines.push_back(i % 2 == 0 ? TLineCopy{0, 70, -i, 1 + i} : TLineCopy{0, 70, 3 + i, -2});
             return lines;
         }},
    };
    const auto picture = test::DistinctPicture(64, 80);
    for (const Case& c : cases)
        for (bool oneColour : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (oneColour ? " one colour" : ""));
            const std::vector<TLineCopy> lines = c.Lines(c.Width);
            auto expected = Target(c.Width, c.Height, oneColour);
            for (std::int32_t x = 0; x < c.Width; ++x) {
                const TLineCopy& l = lines[static_cast<std::size_t>(x)];
                expected->Canvas().CopyRect(TRect64{x, l.Dst1, x + 1, l.Dst2}, picture->Canvas(),
                                            TRect64{x, l.Src1, x + 1, l.Src2});
            }
            for (TVectorCode code : VectorCodes()) {
                const TCodeChoice choice(code);
                auto actual = Target(c.Width, c.Height, oneColour);
                actual->Canvas().StretchColumns(picture->Canvas(), 0, lines);
                ASSERT_EQ(PixelsOf(*actual), PixelsOf(*expected)) << VectorCodeName(code) << " code";
            }
        }
}

// Combs of slats, grids of dots and thin lines over frames of full-screen width: the masked
// rows, rows of many short runs, and brush copies one pixel wide.
TEST(CanvasVerbs, AreasMatchOneCallPerRectangle)
{
    const auto picture = test::DemoLikePicture(1920, 120);
    const std::uint32_t grey = picture->ScanLine(0)[0];
    struct Case {
        const char* Name;
        std::int64_t ColumnStep, ColumnWidth, RowStep, RowWidth;
    } cases[] = {
        {"slats one pixel apart", 2, 1, 120, 120},
        {"slats of 7 in 15", 15, 7, 120, 120},
        {"dots of 3 on a grid of 8", 8, 3, 8, 3},
        {"dots of 3 on a grid of 32", 32, 3, 32, 3},
        {"lines every 10 columns", 10, 1, 120, 119},
    };
    for (const Case& c : cases)
        for (bool oneColour : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (oneColour ? " one colour" : ""));
            for (int what = 0; what < 3; ++what) {
                TRunArea area;
                std::vector<TRect> rects;
                for (std::int64_t offset : {std::int64_t{0}, c.ColumnStep / 2}) {
                    TAxisRuns columns(1900), rows(110);
                    for (std::int64_t x = offset; x < 1900; x += c.ColumnStep)
                        columns.Add(x, x + c.ColumnWidth);
                    for (std::int64_t y = offset; y < 110; y += c.RowStep)
                        rows.Add(y, y + c.RowWidth);
                    for (const TAxisRuns::TRun& column : columns.Runs())
                        for (const TAxisRuns::TRun& row : rows.Runs())
                            rects.push_back(Rect(column.Begin, row.Begin, column.End, row.End));
                    area.Add(std::move(columns), std::move(rows));
                }
                auto actual = Target(1910, 115, oneColour), expected = Target(1910, 115, oneColour);
                for (TBitmap* target : {actual.get(), expected.get()})
                    target->Canvas().Brush.Color = static_cast<TColor>(0x123456);
                if (what == 0)
                    actual->Canvas().CopyArea(area, picture->Canvas());
                else if (what == 1)
                    actual->Canvas().FillArea(area);
                else
                    actual->Canvas().BrushCopyArea(area, *picture, static_cast<TColor>(grey));
                for (const TRect& r : rects) {
                    if (what == 0)
                        expected->Canvas().CopyRect(r, picture->Canvas(), r);
                    else if (what == 1)
                        expected->Canvas().FillRect(r);
                    else
                        expected->Canvas().BrushCopy(r, *picture, r, static_cast<TColor>(grey));
                }
                ASSERT_EQ(PixelsOf(*actual), PixelsOf(*expected)) << "verb " << what;
            }
        }
}

// The filtered stretch averages what the plain one ANDs: two greys next to each other, 0x80
// and 0x7F in every channel, shrink to 0x80 (their average, halves up), where the AND gives
// black, a colour outside the range of the pixels it stands for. Enlarging repeats pixels as
// the plain stretch does, and a mirrored copy averages the same spans.
TEST(CanvasVerbs, SmoothStretchAveragesWhatThePlainStretchCombines)
{
    TBitmap greys;
    greys.SetSize(4, 2);
    for (std::int32_t y = 0; y < 2; ++y)
        for (std::int32_t x = 0; x < 4; ++x)
            greys.Canvas().SetPixels(x, y, x % 2 == 0 ? 0x808080 : 0x7F7F7F);
    struct Case {
        const char* Name;
        TRect64 Dest;
        std::int32_t Width, Height;
        std::vector<std::uint32_t> Smooth, Plain;
    };
    const Case cases[] = {
        {"halved", {0, 0, 2, 1}, 2, 1, {0x808080, 0x808080}, {0, 0}},
        {"to one pixel", {0, 0, 1, 1}, 1, 1, {0x808080}, {0}},
        {"mirrored", {2, 0, 0, 1}, 2, 1, {0x808080, 0x808080}, {0, 0}},
        {"enlarged", {0, 0, 8, 2}, 8, 2,
         {0x808080, 0x808080, 0x7F7F7F, 0x7F7F7F, 0x808080, 0x808080, 0x7F7F7F, 0x7F7F7F,
          0x808080, 0x808080, 0x7F7F7F, 0x7F7F7F, 0x808080, 0x808080, 0x7F7F7F, 0x7F7F7F},
         {0x808080, 0x808080, 0x7F7F7F, 0x7F7F7F, 0x808080, 0x808080, 0x7F7F7F, 0x7F7F7F,
          0x808080, 0x808080, 0x7F7F7F, 0x7F7F7F, 0x808080, 0x808080, 0x7F7F7F, 0x7F7F7F}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TBitmap smooth, plain;
        smooth.SetSize(k.Width, k.Height);
        plain.SetSize(k.Width, k.Height);
        smooth.Canvas().SmoothCopyRect(k.Dest, greys.Canvas(), TRect64(0, 0, 4, 2));
        plain.Canvas().CopyRect(k.Dest, greys.Canvas(), TRect64(0, 0, 4, 2));
        const std::vector<std::uint32_t> smoothPixels(smooth.Bits(), smooth.Bits() + k.Width * k.Height);
        const std::vector<std::uint32_t> plainPixels(plain.Bits(), plain.Bits() + k.Width * k.Height);
        EXPECT_EQ(smoothPixels, k.Smooth);
        EXPECT_EQ(plainPixels, k.Plain);
    }
}

} // namespace
} // namespace trelvix
