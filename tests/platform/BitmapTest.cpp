/*
 * Checks bitmaps and their canvas by writing pictures as rows of characters: PictureFromText
 * builds a bitmap from such rows, Ink gives the pixel value for one character, and TextOf reads a
 * bitmap back for comparison. The first group covers size, change notices, copying and writing
 * rows directly through TBitmapPixels; the second covers drawing, from single pixels to outlines
 * and stretched copies. Many tests set a brush colour before giving the bitmap its size, because
 * the new area is filled with the brush, which makes untouched pixels recognisable later.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapPixels.h"
#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

using test::PictureFromText;
using test::TextOf;
using Rows = std::vector<std::string>;

// Later tests lean on these defaults: the solid rectangle tests set colours but no styles, so they
// need a pen and a brush that start out solid.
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
    // A negative width counts as no width, so the bitmap ends up empty.
    b->SetWidth(-5);
    EXPECT_TRUE(b->Empty());
}

TEST(Bitmap, GrowingWithABrushPictureTakesTheNewAreaFromItAndTheColourBeyond)
{
    const auto picture = PictureFromText({"PQRS", "TUVW", "XYZ0"});
    auto b = PictureFromText({"ab", "cd"});
    b->Canvas().Brush.Color = static_cast<TColor>(test::Ink('x'));
    b->Canvas().Brush.Bitmap = picture.get();
    b->SetSize(5, 4);
    // The brush picture is laid from the bitmap's top-left corner, not from the old edge: row 0
    // keeps ab, takes R and S from columns 2 and 3 of PQRS, and gets x in column 4, which the
    // picture does not reach.
    EXPECT_EQ(TextOf(*b), (Rows{"abRSx", "cdVWx", "XYZ0x", "xxxxx"}));
    b->SetSize(2, 1);
    b->SetHeight(2);  // only new rows
    // The pixels cut off by the shrink do not come back: row 1 is TU from the brush picture, not
    // the earlier cd.
    EXPECT_EQ(TextOf(*b), (Rows{"ab", "TU"}));
}

TEST(Bitmap, SettingHeightThenWidthOfAnEmptyBitmapGivesBrushColour)
{
    TBitmap b;
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('k'));
    b.SetHeight(2);
    // The height is kept while the width is still 0, so the later SetWidth(3) yields two full
    // rows.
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
    // The five are the first SetSize, FillRect, SetPixels and the two Assign calls; assigning null
    // counts as a change too, as it empties a bitmap that had an image.
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, AssignCopiesSizeAndPixels)
{
    auto source = PictureFromText({"abc", "def"});
    TBitmap b;
    b.Assign(source.get());
    // Changing the source after Assign shows that the copy has pixels of its own: it must still
    // begin with a, not z.
    source->Canvas().SetPixels(0, 0, static_cast<TColor>(test::Ink('z')));
    EXPECT_EQ(TextOf(b), (Rows{"abc", "def"}));
}

// Rows written into a bitmap of one colour through RowsForOverwrite: the other rows keep the
// colour, whatever order the writes come in and whatever is done with the bitmap afterwards.
TEST(Bitmap, RowsWrittenIntoAOneColourBitmapLeaveTheOtherRowsInTheColour)
{
    struct Write {
        // The band runs from top up to but not including bottom, so {3, 5} is rows 3 and 4. It may
        // reach outside the bitmap, or hold no rows when bottom is not above top in value.
        std::int32_t top, bottom;
        char ink;
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;
        Rows expected;
    } cases[] = {
        {"bands from the bottom up", {{3, 5, 'a'}, {1, 3, 'b'}}, {"kk", "bb", "bb", "aa", "aa"}},
        {"bands from the top down", {{0, 1, 'a'}, {1, 2, 'b'}}, {"aa", "bb", "kk", "kk", "kk"}},
        {"overlapping bands", {{1, 3, 'a'}, {2, 4, 'b'}}, {"kk", "aa", "bb", "bb", "kk"}},
        {"bands apart", {{0, 1, 'a'}, {3, 4, 'b'}}, {"aa", "kk", "kk", "bb", "kk"}},
        {"bands making up the whole bitmap", {{2, 5, 'a'}, {0, 2, 'b'}}, {"bb", "bb", "aa", "aa", "aa"}},
        {"rows outside the bitmap are cut off", {{-3, 1, 'a'}, {4, 9, 'b'}}, {"aa", "kk", "kk", "kk", "bb"}},
        {"no rows", {{2, 2, 'a'}, {3, 1, 'b'}}, {"kk", "kk", "kk", "kk", "kk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap b;
        b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('k'));
        b.SetSize(2, 5);
        for (const Write& w : c.writes) {
            // The pointer returned is for row 0 of the whole bitmap, not for the band's first row,
            // which is why the loop indexes with 2 * y, two pixels to a row.
            std::uint32_t* bits = TBitmapPixels::RowsForOverwrite(b, w.top, w.bottom);
            // The loop must keep to the rows that exist: {-3, 1} writes row 0 alone, {4, 9} row 4
            // alone, and {3, 1} nothing.
            for (std::int32_t y = std::max(w.top, 0); y < std::min(w.bottom, 5); ++y)
                std::fill_n(bits + 2 * y, 2, test::Ink(w.ink));
        }
        EXPECT_EQ(TextOf(b), c.expected);
    }
}

// A bitmap written in part keeps both its rows and its colour through what can be done to it.
TEST(Bitmap, APartlyWrittenOneColourBitmapIsCopiedResizedAndSwappedWhole)
{
    // Gives a bitmap reading kk, kk, aa: the offset of 4 skips two rows of two pixels, and rows 0
    // and 1 are never written directly.
    auto partlyWritten = [] {
        auto b = std::make_unique<TBitmap>();
        b->Canvas().Brush.Color = static_cast<TColor>(test::Ink('k'));
        b->SetSize(2, 3);
        std::fill_n(TBitmapPixels::RowsForOverwrite(*b, 2, 3) + 4, 2, test::Ink('a'));
        return b;
    };
    {
        TBitmap copy;
        // The source is a temporary, destroyed before the copy is read, so the copy cannot depend
        // on it for either the written row or the colour of the others.
        copy.Assign(partlyWritten().get());
        EXPECT_EQ(TextOf(copy), (Rows{"kk", "kk", "aa"})) << "assigned";
    }
    {
        auto b = partlyWritten();
        b->SetWidth(3);  // the brush is still the bitmap's colour
        EXPECT_EQ(TextOf(*b), (Rows{"kkk", "kkk", "aak"})) << "resized";
    }
    {
        auto b = partlyWritten();
        TBitmap other;
        other.SwapImage(*b);
        EXPECT_EQ(TextOf(other), (Rows{"kk", "kk", "aa"})) << "swapped";
    }
    {
        auto b = partlyWritten();
        EXPECT_EQ(b->UniformColor(), std::nullopt) << "a band written";
        TBitmapPixels::FillAll(*b, test::Ink('z'));
        EXPECT_EQ(b->UniformColor(), test::Ink('z')) << "filled";
        EXPECT_EQ(TextOf(*b), (Rows{"zz", "zz", "zz"})) << "filled";
        // After the fill, the rows not written must show z; a k or an a in row 1 or 2 would mean
        // that state from before the fill had survived.
        std::fill_n(TBitmapPixels::RowsForOverwrite(*b, 0, 1), 2, test::Ink('a'));
        EXPECT_EQ(TextOf(*b), (Rows{"aa", "zz", "zz"})) << "written again after the fill";
    }
}

TEST(Canvas, PixelsReadAndWriteInsideOnly)
{
    auto b = PictureFromText({"ab", "cd"});
    EXPECT_EQ(b->Canvas().Pixels(1, 0), static_cast<TColor>(test::Ink('b')));
    // Covers the first column and row past each edge, then extreme coordinates, where an offset
    // worked out before the range check could overflow.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MIN, INT32_MAX}})
        EXPECT_EQ(b->Canvas().Pixels(x, y), clInvalid) << x << "," << y;
    // A write outside is ignored, while the next one, inside, stores the system colour as its
    // resolved RGB value, so reading it back does not give clBtnFace itself.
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
    // Right and bottom are exclusive, so the outline takes columns 0 to 4 and rows 0 to 2. That is
    // 12 pixels, less than one dash, so it shows no gap.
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
    // The brush has two jobs here: its dot colour filled the bitmap in SetSize, and from now on
    // its o colour fills the inside of the rectangle.
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('o'));
    b.Canvas().Rectangle(4, 3, 0, 0);  // reversed corners: the same rectangle
    EXPECT_EQ(TextOf(b), (Rows{"####.", "#oo#.", "####.", "....."}));
}

// A solid rectangle whose inside lies beside the bitmap (its rows cross the bitmap, its
// columns do not) draws only the parts of its outline that reach the bitmap.
TEST(Canvas, SolidRectangleBesideTheBitmapFillsNothingOutsideIt)
{
    const struct {
        const char* Name;
        // In the second case the outline spans columns -3 to 0, so its right edge alone falls
        // inside, at rows 1 and 2.
        TRect Corners;
        Rows Expected;
    } cases[] = {
        {"right of it", Rect(6, 0, 9, 4), {".....", ".....", ".....", "....."}},
        {"left of it, outline reaching column 0", Rect(-3, 1, 1, 3), {".....", "#....", "#....", "....."}},
        {"below it", Rect(1, 5, 4, 9), {".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        TBitmap b;
        b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
        b.SetSize(5, 4);
        b.Canvas().Pen.Color = static_cast<TColor>(test::Ink('#'));
        b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('o'));
        b.Canvas().Rectangle(c.Corners.Left, c.Corners.Top, c.Corners.Right, c.Corners.Bottom);
        EXPECT_EQ(TextOf(b), c.Expected) << c.Name;
    }
}

TEST(Canvas, HugeRectanglesCostOnlyTheirClippedArea)
{
    // These would take hours if any loop ran over the unclipped rectangle.
    TBitmap b;
    b.SetSize(8, 8);
    auto source = PictureFromText({"ab", "cd"});
    b.Canvas().FillRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    b.Canvas().CopyRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), source->Canvas(), Rect(0, 0, 2, 2));
    // Each side of this reversed source is 4294967295 long, more than a 32-bit integer holds, so
    // sizes and scaling need wider arithmetic.
    b.Canvas().CopyRect(Rect(0, 0, 8, 8), source->Canvas(), Rect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN));
    b.Canvas().BrushCopy(Rect(INT32_MAX, 0, INT32_MIN, 8), *source, Rect(0, 0, 2, 2), clBlack);
    b.Canvas().Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    // No pixels are compared: the test passes by getting here in reasonable time.
    SUCCEED();
}

// A few copies written out, as documentation of the rules the effects rely on.
struct CopyCase {
    // Also becomes part of the test's name, so it must be unique and made of characters GoogleTest
    // accepts there, with no spaces.
    const char* Name;
    TRect Dest;
    // An axis is mirrored when just one of the two rectangles is reversed along it; reversing both
    // cancels out.
    TRect Src;
    Rows Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.Name; }

class CanvasCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CanvasCopy, ProducesTheExpectedPixels)
{
    const CopyCase& c = GetParam();
    auto source = PictureFromText({"abcd", "efgh"});
    TBitmap b;
    // Dots mark the pixels that CopyRect leaves alone.
    b.Canvas().Brush.Color = static_cast<TColor>(test::Ink('.'));
    b.SetSize(4, 2);
    b.Canvas().CopyRect(c.Dest, source->Canvas(), c.Src);
    EXPECT_EQ(TextOf(b), c.Expected);
}

// In SourceOutsideLeavesPixels, source columns 4 and 5 do not exist, so destination columns 2 and
// 3 stay dots. In ClippedAtDestination, destination columns 0 and 1 are the third and fourth of
// the copy and so take c and d, and only its first row lands inside, on row 1.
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
    // Two source pixels fall on each destination pixel. The first pair gives 0x00F000, a value
    // neither has, so simply dropping one of them would fail.
    EXPECT_EQ(b.ScanLine(0)[0], 0xF0F0F0u & 0x0FFF0Fu);
    EXPECT_EQ(b.ScanLine(0)[1], 0xFFFFFFu & 0x123456u);
}

} // namespace
} // namespace trelvix
