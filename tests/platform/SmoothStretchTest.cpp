// The filtered stretch's arithmetic and its vector code: the rounded averages by
// multiplication against plain division, and every vector code's frames against the portable
// code's, pixel for pixel, on copies whose spans the vector code handles in different ways
// (one, two, three, many columns and rows; 16-bit and 32-bit sums; widths that end in a part
// of a vector; whole frames) and on the line stretch's lines. The portable code itself is checked against the per-pixel
// reference in CanvasReferenceTest.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/SmoothStretch.h"
#include "platform/graphics/VectorCode.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

std::uint64_t RoundedAverage(std::uint64_t sum, std::uint64_t count) { return (sum + count / 2) / count; }

// Every sum of every count the vector code divides in 16 bits.
TEST(SmoothAverage, SixteenBitsForEverySumOfUpTo256Pixels)
{
    for (std::uint32_t count = 1; count <= smooth::MaxCount16; ++count) {
        const smooth::TAverage16 average = smooth::Average16(count);
        for (std::uint32_t sum = 0; sum <= 255 * count; ++sum)
            ASSERT_EQ(average(sum), RoundedAverage(sum, count)) << "count " << count << ", sum " << sum;
    }
}

// Every sum of small counts; for larger ones, up to beyond where the multiplication gives way
// to division, the sums on either side of each rounding step and at the ends.
TEST(SmoothAverage, SixtyFourBitsForSumsOfAnyCount)
{
    std::vector<std::uint64_t> counts;
    for (std::uint64_t count = 1; count <= 300; ++count)
        counts.push_back(count);
    for (int bit = 9; bit <= 40; ++bit)
        for (const std::int64_t offset : {-1, 0, 1, 3})
            counts.push_back((std::uint64_t{1} << bit) + static_cast<std::uint64_t>(offset));
    for (const std::uint64_t count : {1000003ull, 8388607ull, 8388608ull, 8388609ull, 4294967311ull})
        counts.push_back(count);
    for (const std::uint64_t count : counts) {
        const smooth::TAverager average(count);
        std::vector<std::uint64_t> sums;
        if (count <= 300) {
            for (std::uint64_t sum = 0; sum <= 255 * count; ++sum)
                sums.push_back(sum);
        } else {
            const std::uint64_t half = count / 2;
            for (std::uint64_t q = 1; q <= 255; ++q)
                for (std::uint64_t sum : {q * count - half - 1, q * count - half, q * count - half + 1})
                    sums.push_back(sum);
            sums.push_back(0);
            sums.push_back(255 * count);
        }
        for (const std::uint64_t sum : sums)
            ASSERT_EQ(average(sum), RoundedAverage(sum, count)) << "count " << count << ", sum " << sum;
    }
}

// A picture of random colours, or one colour, the top bytes 0.
std::unique_ptr<TBitmap> Picture(std::int32_t w, std::int32_t h, std::uint32_t seed, bool white)
{
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(w, h);
    std::mt19937 random(seed);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            picture->ScanLine(y)[x] = white ? 0xFFFFFFu : random() & 0xFFFFFFu;
    return picture;
}

std::vector<std::uint32_t> PixelsOf(const TBitmap& bitmap)
{
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y)
        pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return pixels;
}

struct TSmoothCase {
    const char* Name;
    std::int32_t PictureWidth, PictureHeight;
    std::int32_t FrameWidth, FrameHeight;
    TRect64 Dest, Src;
};

// Spans of columns x rows, named by their lengths.
const TSmoothCase SmoothCases[] = {
    {"1-2 x 1-2, whole frame", 1920, 1080, 1920, 1080, {8, 8, 1912, 1072}, {0, 0, 1920, 1080}},
    {"1-2 x 1-2, half-way zoom", 1920, 1080, 1920, 1080, {300, 300, 1620, 780}, {0, 0, 1920, 1080}},
    {"2 x 2, mosaic level 1", 1920, 1080, 960, 540, {0, 0, 960, 540}, {0, 0, 1920, 1080}},
    {"8 x 8, mosaic level 3", 1920, 1080, 240, 135, {0, 0, 240, 135}, {0, 0, 1920, 1080}},
    {"16 x 16-17, 32-bit sums", 1920, 1080, 120, 67, {0, 0, 120, 67}, {0, 0, 1920, 1080}},
    {"2-3 x 2-3", 446, 75, 446, 75, {40, 10, 226, 41}, {0, 0, 446, 75}},
    {"1-2 x 1-2, small frame", 446, 75, 446, 75, {3, 3, 443, 72}, {0, 0, 446, 75}},
    {"odd widths", 37, 29, 40, 40, {1, 2, 20, 15}, {0, 0, 37, 29}},
    {"one column", 31, 17, 31, 17, {0, 0, 1, 5}, {0, 0, 31, 17}},
    {"many columns, one row each", 1000, 3, 40, 3, {0, 0, 13, 3}, {0, 0, 1000, 3}},
    {"one column, many rows each", 3, 1000, 3, 40, {0, 0, 3, 13}, {0, 0, 3, 1000}},
    {"300 rows, over 257", 70, 600, 70, 4, {0, 0, 70, 2}, {0, 0, 70, 600}},
    {"256 pixels, the 16-bit limit", 64, 64, 16, 16, {0, 0, 4, 4}, {0, 0, 64, 64}},
    {"enlarged across, shrunk down", 50, 90, 200, 30, {0, 0, 170, 29}, {0, 0, 50, 90}},
    {"shrunk across, enlarged down", 90, 50, 40, 200, {0, 0, 29, 170}, {0, 0, 90, 50}},
    {"mirrored across", 333, 77, 333, 77, {250, 5, 10, 60}, {0, 0, 333, 77}},
    {"mirrored down", 333, 77, 333, 77, {10, 60, 250, 5}, {0, 0, 333, 77}},
    {"source partly outside", 129, 65, 129, 65, {5, 5, 100, 50}, {-40, -7, 150, 80}},
    {"destination partly outside", 129, 65, 129, 65, {-30, -9, 90, 40}, {0, 0, 129, 65}},
};

// Each case's frame with each vector code, against the portable code's, on random colours and
// on white (the largest sums), drawn over a frame of many colours and over one kept as one
// colour (which the copy writes whole, the colour around its destination).
TEST(SmoothStretchVector, EveryCodeDrawsThePortableCodesPixels)
{
    std::uint32_t seed = 1;
    for (const TSmoothCase& c : SmoothCases) {
        for (const bool white : {false, true}) {
            const auto picture = Picture(c.PictureWidth, c.PictureHeight, seed++, white);
            const auto draw = [&] {
                auto frame = Picture(c.FrameWidth, c.FrameHeight, 12345, false);
                if (white) {
                    frame->Canvas().Brush.Color = static_cast<TColor>(0x336699);
                    frame->Canvas().FillRect(Rect(0, 0, c.FrameWidth, c.FrameHeight));
                }
                frame->Canvas().SmoothCopyRect(c.Dest, picture->Canvas(), c.Src);
                return PixelsOf(*frame);
            };
            std::vector<std::uint32_t> portable;
            {
                const test::TVectorCodeChoice choice(TVectorCode::Portable);
                portable = draw();
            }
            test::ForEachVectorCode([&] {
                EXPECT_EQ(draw(), portable) << c.Name << (white ? ", white" : "");
            });
        }
    }
}

// Seeded copies of every width up to a few vectors (so that the last, partial vector of a
// row comes in every size) and scales around one to eight.
TEST(SmoothStretchVector, SeededWidthsAndScales)
{
    std::mt19937 random(2024);
    auto pick = [&](std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(random);
    };
    for (int k = 0; k < 300; ++k) {
        const std::int32_t w = pick(1, 140), h = pick(1, 40);
        const auto picture = Picture(w, h, static_cast<std::uint32_t>(k), false);
        const std::int32_t dw = std::max(1, w / pick(1, 8) - pick(0, 2)), dh = std::max(1, h / pick(1, 8) - pick(0, 2));
        const TRect64 dest{pick(0, 3), pick(0, 3), 0, 0};
        const TRect64 rect{dest.Left, dest.Top, dest.Left + dw, dest.Top + dh};
        const TRect64 src{0, 0, w, h};
        const auto draw = [&] {
            auto frame = Picture(dw + 4, dh + 4, 777, false);
            frame->Canvas().SmoothCopyRect(rect, picture->Canvas(), src);
            return PixelsOf(*frame);
        };
        std::vector<std::uint32_t> portable;
        {
            const test::TVectorCodeChoice choice(TVectorCode::Portable);
            portable = draw();
        }
        test::ForEachVectorCode([&] {
            ASSERT_EQ(draw(), portable) << "case " << k << ": " << w << "x" << h << " onto " << dw << "x" << dh;
        });
    }
}

// Lines of a twisted ribbon (every length from far longer than the picture to a pixel or two,
// turned over where the sine is negative, and now and then a very short one), as columns and
// as rows of a whole frame, with each vector code against the portable code; now and then a
// line reaching past the picture.
TEST(SmoothStretchVector, TwistedLinesOnEveryCode)
{
    struct TLinesCase {
        std::int32_t Width, Height, Step;
        bool Columns;
    };
    for (const TLinesCase c : {TLinesCase{1920, 1080, 1, true}, TLinesCase{446, 75, 10, true},
                               TLinesCase{446, 75, 7, false}, TLinesCase{301, 517, 3, false}}) {
        const std::int32_t across = c.Columns ? c.Width : c.Height, along = c.Columns ? c.Height : c.Width;
        std::vector<TLineCopy> lines(static_cast<std::size_t>(across));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double angle = static_cast<double>(i) * c.Step * 3.14159265358979 / 180;
            // Now and then a line of a few pixels, whose spans are longer than 256 pixels.
            const auto length = i % 13 == 7 ? static_cast<std::int32_t>(i % 5) - 2
                                            : static_cast<std::int32_t>(along * 1.3 * std::sin(angle));
            const std::int32_t t = (along - length) / 2;
            const std::int32_t end = i % 97 == 5 ? along + 40 : along - 1;  // now and then past the picture
            lines[i] = {0, end, t, t + length};
        }
        const auto picture = Picture(c.Width, c.Height, 99, false);
        const auto draw = [&] {
            auto frame = Picture(c.Width, c.Height, 4321, false);
            if (c.Columns)
                frame->Canvas().SmoothStretchColumns(picture->Canvas(), 0, lines);
            else
                frame->Canvas().SmoothStretchRows(picture->Canvas(), 0, lines);
            return PixelsOf(*frame);
        };
        std::vector<std::uint32_t> portable;
        {
            const test::TVectorCodeChoice choice(TVectorCode::Portable);
            portable = draw();
        }
        test::ForEachVectorCode([&] {
            EXPECT_EQ(draw(), portable) << c.Width << "x" << c.Height << (c.Columns ? " columns" : " rows");
        });
    }
}

} // namespace
} // namespace trelvix
