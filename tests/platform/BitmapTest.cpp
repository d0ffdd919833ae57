#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.h"
#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::TextOf;
using Rows = std::vector<std::string>;

TEST(Bitmap, NewBitmapIsEmptyWithWhiteBrushAndBlackPen)
{
    TBitmap b;
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Canvas().Brush.Color, clWhite);
    EXPECT_EQ(b.Canvas().Brush.Style, bsSolid);
    EXPECT_EQ(b.Canvas().Pen.Color, clBlack);
    EXPECT_EQ(b.Canvas().Pen.Style, psSolid);
}

TEST(Bitmap, ResizeKeepsOverlapAndFillsNewAreaWithBrush)
{
    auto b = PictureFromText({"ab", "cd"});
    b->Canvas().Brush.Color = static_cast<TColor>(test::Ink('x'));
    b->SetWidth(3);
    EXPECT_EQ(TextOf(*b), (Rows{"abx", "cdx"}));
    b->SetHeight(3);
    EXPECT_EQ(TextOf(*b), (Rows{"abx", "cdx", "xxx"}));
    b->SetSize(1, 2);
    EXPECT_EQ(TextOf(*b), (Rows{"a", "c"}));
    b->SetWidth(-5);
    EXPECT_TRUE(b->Empty());
}

TEST(Bitmap, SettingHeightThenWidthOfAnEmptyBitmapGivesBrushColour)
{
    TBitmap b;
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('k'));
    b.SetHeight(2);
    EXPECT_TRUE(b.Empty());
    b.SetWidth(3);
    EXPECT_EQ(TextOf(b), (Rows{"kkk", "kkk"}));
}

TEST(Bitmap, OnChangeIsRaisedWhenTheImageChanges)
{
    TBitmap b;
    int changes = 0;
    TObject* sender = nullptr;
    b.OnChange = [&](TObject* s) { ++changes; sender = s; };
    b.SetSize(2, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sender, &b);
    b.SetSize(2, 2);  // same size: no change
    EXPECT_EQ(changes, 1);
    b.Canvas().FillRect(Rect(0, 0, 1, 1));
    b.Canvas().SetPixels(1, 1, clRed);
    auto other = PictureFromText({"a"});
    b.Assign(other.get());
    b.Assign(nullptr);
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, AssignCopiesSizeAndPixels)
{
    auto source = PictureFromText({"abc", "def"});
    TBitmap b;
    b.Assign(source.get());
    source->Canvas().SetPixels(0, 0, static_cast<TColor>(test::Ink('z')));
    EXPECT_EQ(TextOf(b), (Rows{"abc", "def"}));
}

TEST(Canvas, PixelsReadAndWriteInsideOnly)
{
    auto b = PictureFromText({"ab", "cd"});
    EXPECT_EQ(b->Canvas().Pixels(1, 0), static_cast<TColor>(test::Ink('b')));
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MIN, INT32_MAX}})
        EXPECT_EQ(b->Canvas().Pixels(x, y), clInvalid) << x << "," << y;
    b->Canvas().SetPixels(5, 5, clRed);
    b->Canvas().SetPixels(0, 1, clBtnFace);
    EXPECT_EQ(b->Canvas().Pixels(0, 1), static_cast<TColor>(ColorToRGB(clBtnFace)));
    EXPECT_EQ(TextOf(*b)[0], "ab");
}

TEST(Canvas, SystemColoursResolveToFixedValues)
{
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0u);
    EXPECT_EQ(ColorToRGB(clBlack), 0u);
    EXPECT_EQ(ColorToRGB(clWhite), 0xFFFFFFu);
    EXPECT_NE(ColorToRGB(clBackground), ColorToRGB(clBtnFace));
}

TEST(Canvas, ClearBrushFillsNothing)
{
    auto b = PictureFromText({"ab"});
    b->Canvas().Brush.Style = bsClear;
    b->Canvas().FillRect(Rect(0, 0, 2, 1));
    EXPECT_EQ(TextOf(*b), (Rows{"ab"}));
}

TEST(Canvas, DashedOutlineWithClearBrushLeavesInteriorAndLastRowColumn)
{
    TBitmap b;
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
    b.SetSize(6, 4);
    b.Canvas().Pen.Color = static_cast<TColor>(test::Ink('#'));
    b.Canvas().Pen.Style = psDash;
    b.Canvas().Brush.Style = bsClear;
    b.Canvas().Rectangle(0, 0, 5, 3);
    EXPECT_EQ(TextOf(b), (Rows{"#####.", "#...#.", "#####.", "......"}));
}

TEST(Canvas, DashesAre18PixelsWithGapsOf6AlongTheOutline)
{
    TBitmap b;
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
    b.SetSize(40, 3);
    b.Canvas().Pen.Color = static_cast<TColor>(test::Ink('#'));
    b.Canvas().Pen.Style = psDash;
    b.Canvas().Brush.Style = bsClear;
    b.Canvas().Rectangle(0, 0, 40, 3);
    // Top row: 18 on, 6 off, then on again; the pattern runs on down the right side.
    EXPECT_EQ(TextOf(b)[0], std::string(18, '#') + std::string(6, '.') + std::string(16, '#'));
}

TEST(Canvas, SolidRectangleFillsInteriorWithBrush)
{
    TBitmap b;
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
    b.SetSize(5, 4);
    b.Canvas().Pen.Color = static_cast<TColor>(test::Ink('#'));
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('o'));
    b.Canvas().Rectangle(4, 3, 0, 0);  // reversed corners: the same rectangle
    EXPECT_EQ(TextOf(b), (Rows{"####.", "#oo#.", "####.", "....."}));
}

TEST(Canvas, HugeRectanglesCostOnlyTheirClippedArea)
{
    // These would take hours if any loop ran over the unclipped rectangle.
    TBitmap b;
    b.SetSize(8, 8);
    auto source = PictureFromText({"ab", "cd"});
    b.Canvas().FillRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    b.Canvas().CopyRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), source->Canvas(), Rect(0, 0, 2, 2));
    b.Canvas().CopyRect(Rect(0, 0, 8, 8), source->Canvas(), Rect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN));
    b.Canvas().BrushCopy(Rect(INT32_MAX, 0, INT32_MIN, 8), *source, Rect(0, 0, 2, 2), clBlack);
    b.Canvas().Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    SUCCEED();
}

// A few copies written out, as documentation of the rules the effects rely on.
struct CopyCase {
    const char* Name;
    TRect Dest;
    TRect Src;
    Rows Expected;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.Name; }

class CanvasCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CanvasCopy, ProducesTheExpectedPixels)
{
    const CopyCase& c = GetParam();
    auto source = PictureFromText({"abcd", "efgh"});
    TBitmap b;
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
    b.SetSize(4, 2);
    b.Canvas().CopyRect(c.Dest, source->Canvas(), c.Src);
    EXPECT_EQ(TextOf(b), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CanvasCopy,
    ::testing::Values(
        CopyCase{"OneToOne", Rect(0, 0, 4, 2), Rect(0, 0, 4, 2), {"abcd", "efgh"}},
        CopyCase{"Shifted", Rect(1, 0, 4, 2), Rect(0, 0, 3, 2), {".abc", ".efg"}},
        CopyCase{"BothReversedIsNotMirrored", Rect(4, 2, 0, 0), Rect(4, 2, 0, 0), {"abcd", "efgh"}},
        CopyCase{"MirroredHorizontally", Rect(4, 0, 0, 2), Rect(0, 0, 4, 2), {"dcba", "hgfe"}},
        CopyCase{"MirroredVertically", Rect(0, 0, 4, 2), Rect(0, 2, 4, 0), {"efgh", "abcd"}},
        CopyCase{"EnlargedRepeats", Rect(0, 0, 4, 2), Rect(0, 0, 2, 1), {"aabb", "aabb"}},
        CopyCase{"EmptyRectDrawsNothing", Rect(0, 0, 0, 2), Rect(0, 0, 4, 2), {"....", "...."}},
        CopyCase{"SourceOutsideLeavesPixels", Rect(0, 0, 4, 2), Rect(2, 0, 6, 2), {"cd..", "gh.."}},
        CopyCase{"ClippedAtDestination", Rect(-2, 1, 2, 3), Rect(0, 0, 4, 2), {"....", "cd.."}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Canvas, ShrinkingCombinesTheDroppedPixelsByAnd)
{
    TBitmap source;
    source.SetSize(4, 1);
    const std::uint32_t px[] = {0xF0F0F0, 0x0FFF0F, 0xFFFFFF, 0x123456};
    std::copy(std::begin(px), std::end(px), source.ScanLine(0));
    TBitmap b;
    b.SetSize(2, 1);
    b.Canvas().CopyRect(Rect(0, 0, 2, 1), source.Canvas(), Rect(0, 0, 4, 1));
    EXPECT_EQ(b.ScanLine(0)[0], 0xF0F0F0u & 0x0FFF0Fu);
    EXPECT_EQ(b.ScanLine(0)[1], 0xFFFFFFu & 0x123456u);
}

} // namespace
} // namespace trelvix
