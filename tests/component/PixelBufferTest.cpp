/*
 * The tests take bitmaps of 0x00RRGGBB words, top row first, through a 24-bit buffer whose rows
 * run from the bottom up and are padded to four bytes. Most load a picture, compare bytes or
 * pixels, then store the buffer into a second bitmap and compare again. The error tests put
 * ConversionLimit in front of the real conversion to make it report too few rows. Storing empties
 * the buffer whether it succeeds or raises, so a buffer serves for one store.
 */
#include <gtest/gtest.h>

#include "component/PixelBuffer.h"
#include "tests/support/Fixtures.h"
#include "tests/support/VectorCodes.h"

namespace trelvix {
namespace {

// Makes the conversion report `rows` rows (or the real count when negative) while it lives.
class ConversionLimit {
public:
    // The replaced functions capture nothing, so they read their limits from static members, which
    // are set before the functions are installed. Two objects alive at once would share those
    // limits.
    ConversionLimit(int getRows, int setRows) : FSaved(PixelBufferConversion())
    {
        GetRows = getRows;
        SetRows = setRows;
        PixelBufferConversion().Get = [](const TBitmap& b, std::uint32_t s, std::uint32_t n, void* bits,
                                          TBitmapInfoHeader& h) {
            // The real conversion still runs and only its row count is replaced. A call without
            // `bits` copies no pixels and keeps its true result.
            const int real = GetDIBits(b, s, n, bits, h);
            return bits && GetRows >= 0 ? GetRows : real;
        };
        PixelBufferConversion().Set = [](TBitmap& b, std::uint32_t s, std::uint32_t n, const void* bits,
                                          const TBitmapInfoHeader& h) {
            // Only as many rows are written as will be reported: a limit of 2 for 4 rows changes 2
            // rows and returns 2.
            const std::uint32_t rows = SetRows >= 0 ? std::min<std::uint32_t>(n, SetRows) : n;
            const int real = SetDIBits(b, s, rows, bits, h);
            return SetRows >= 0 ? SetRows : real;
        };
    }
    // Puts the real functions back even when a test leaves early, so that later tests are not
    // limited.
    ~ConversionLimit() { PixelBufferConversion() = FSaved; }

private:
    static inline int GetRows = -1;
    static inline int SetRows = -1;
    TDibConversion FSaved;
};

TEST(PixelBuffer, LayoutOfTheDemonstrationPictureSize)
{
    TBitmap b;
    b.SetSize(446, 75);
    PixelBuffer buffer = LoadPixelBuffer(b);
    // 446 pixels take 1338 bytes, rounded up to 1340 as the next multiple of four; 75 such rows
    // make 100500 bytes.
    EXPECT_EQ(DibStride(446, 24), 1340u);
    EXPECT_EQ(buffer.Size, 100500u);
    EXPECT_EQ(buffer.Header.biSizeImage, 100500u);
    EXPECT_EQ(buffer.Header.biSize, 40u);
    EXPECT_EQ(buffer.Header.biWidth, 446);
    EXPECT_EQ(buffer.Header.biHeight, 75);
    EXPECT_EQ(buffer.Header.biPlanes, 1);
    EXPECT_EQ(buffer.Header.biBitCount, 24);
    EXPECT_EQ(buffer.Header.biCompression, 0u);
    std::uint8_t* base = buffer.Bits.get();
    // Row 2, column 5 lies two strides and five pixels of three bytes in: 2680 + 15 = 2695.
    EXPECT_EQ(PixelAt(base, buffer.Header, 2, 5), base + 2 * 1340 + 15);
}

TEST(PixelBuffer, OnePixelWideRowsTakeFourBytes)
{
    auto b = test::PictureFromText({"a", "b", "c"});
    PixelBuffer buffer = LoadPixelBuffer(*b);
    // Three bytes of pixel and one of padding per row, for three rows.
    EXPECT_EQ(buffer.Size, 12u);
    EXPECT_EQ(PixelAt(buffer.Bits.get(), buffer.Header, 1, 0), buffer.Bits.get() + 4);
}

TEST(PixelBuffer, RowZeroIsTheBottomRowInBlueGreenRedOrder)
{
    TBitmap b;
    b.SetSize(2, 2);
    b.ScanLine(0)[0] = 0x112233;  // top-left
    b.ScanLine(1)[0] = 0xAABBCC;  // bottom-left
    b.ScanLine(1)[1] = 0x010203;
    PixelBuffer buffer = LoadPixelBuffer(b);
    // Buffer row 0 is ScanLine(1). The word 0xAABBCC is stored lowest byte first: CC, BB, AA.
    const std::uint8_t* bottomLeft = PixelAt(buffer.Bits.get(), buffer.Header, 0, 0);
    EXPECT_EQ(bottomLeft[0], 0xCC);
    EXPECT_EQ(bottomLeft[1], 0xBB);
    EXPECT_EQ(bottomLeft[2], 0xAA);
    EXPECT_EQ(PixelAt(buffer.Bits.get(), buffer.Header, 0, 1)[0], 0x03);
    const std::uint8_t* topLeft = PixelAt(buffer.Bits.get(), buffer.Header, 1, 0);
    EXPECT_EQ(topLeft[2], 0x11);
}

TEST(PixelBuffer, StoringAnUnchangedBufferReproducesThePicture)
{
    auto picture = test::DistinctPicture(7, 5);
    PixelBuffer buffer = LoadPixelBuffer(*picture);
    TBitmap out;
    out.SetSize(7, 5);
    StorePixelBuffer(out, buffer);
    // A successful store releases the memory and resets the size too.
    EXPECT_TRUE(buffer.Empty());
    EXPECT_EQ(buffer.Size, 0u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(out.ScanLine(y)[x], picture->ScanLine(y)[x]) << x << "," << y;
}

// With each code of the conversion.
TEST(PixelBuffer, EveryWidthConvertsEveryPixelBothWays)
{
    test::ForEachVectorCode([] {
    // Widths 1 to 45 leave every remainder for steps of up to 32 pixels, and every padding from 0
    // to 3 bytes.
    for (std::int32_t w = 1; w <= 45; ++w) {
        auto picture = test::DistinctPicture(w, 3);
        PixelBuffer buffer = LoadPixelBuffer(*picture);
        for (std::int32_t r = 0; r < 3; ++r)
            for (std::int32_t c = 0; c < w; ++c) {
                // The picture has three rows, so buffer row r is image row 2 - r. The three bytes
                // are put back together with blue lowest to match the bitmap's word.
                const std::uint32_t p = picture->ScanLine(2 - r)[c];
                const std::uint8_t* px = PixelAt(buffer.Bits.get(), buffer.Header, r, c);
                ASSERT_EQ(px[0] | px[1] << 8 | px[2] << 16, static_cast<int>(p)) << w << ": " << r << "," << c;
            }
        const std::uint32_t stride = DibStride(w, 24);
        // Padding begins after the pixels: a row of width 5 has bytes 0 to 14 in use and byte 15
        // as padding, while width 4 has none. Buffer row 2 is the last in memory.
        for (std::uint32_t b = 3 * static_cast<std::uint32_t>(w); b < stride; ++b)
            EXPECT_EQ(buffer.Bits.get()[2 * stride + b], 0) << "padding of the last row, width " << w;
        TBitmap out;
        out.SetSize(w, 3);
        StorePixelBuffer(out, buffer);
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                ASSERT_EQ(out.ScanLine(y)[x], picture->ScanLine(y)[x]) << w << ": " << x << "," << y;
    }
    });
}

// Pictures of a million pixels and more are written past the cache, their rows starting at
// every alignment: each pixel still arrives.
TEST(PixelBuffer, LargePicturesConvertEveryPixelBothWays)
{
    test::ForEachVectorCode([] {
    for (const std::int32_t width : {1021, 1024, 1026, 1027}) {
        // The extra row lifts the count above 2^20 pixels: at width 1021 the division gives 1027,
        // and 1028 rows make 1049588 pixels.
        const std::int32_t height = (1 << 20) / width + 1;
        auto picture = test::DistinctPicture(width, height);
        PixelBuffer buffer = LoadPixelBuffer(*picture);
        TBitmap out;
        out.SetSize(width, height);
        StorePixelBuffer(out, buffer);
        // Counted and checked once per width, so that a broken conversion gives one failure and
        // not a million.
        long mismatches = 0;
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                mismatches += out.ScanLine(y)[x] != picture->ScanLine(y)[x];
        EXPECT_EQ(mismatches, 0) << "width " << width;
    }
    });
}

// A band of buffer rows: its first row at the start of the memory, the header still the
// whole picture's; storing it writes those rows only.
TEST(PixelBuffer, ABandHoldsItsOwnRowsAndWritesOnlyThem)
{
    auto picture = test::DistinctPicture(5, 7);
    PixelBuffer band = LoadPixelBuffer(*picture, 2, 3);  // buffer rows 2-4: image rows 4, 3, 2
    EXPECT_EQ(band.FirstRow, 2);
    EXPECT_EQ(band.Rows, 3);
    // Five pixels take 15 bytes, padded to 16. The band's own size is 48 bytes, while the header
    // still tells of 112 for all seven rows.
    EXPECT_EQ(band.Size, 3 * DibStride(5, 24));
    EXPECT_EQ(band.Header.biHeight, 7);
    EXPECT_EQ(band.Header.biSizeImage, 7 * DibStride(5, 24));
    for (std::int32_t r = 0; r < 3; ++r)
        for (std::int32_t c = 0; c < 5; ++c) {
            // PixelAt counts from the start of the band's memory, so r = 0 is buffer row 2, which
            // is image row 7 - 1 - 2 = 4.
            const std::uint8_t* px = PixelAt(band.Bits.get(), band.Header, r, c);
            ASSERT_EQ(static_cast<std::uint32_t>(px[0] | px[1] << 8 | px[2] << 16), picture->ScanLine(4 - r)[c])
                << r << "," << c;
        }
    TBitmap out;
    // The brush is set before the size so that the new pixels start out as 'k'; a row that still
    // shows 'k' at the end was not written.
    out.Canvas().Brush.Color = static_cast<TColor>(test::Ink('k'));
    out.SetSize(5, 7);
    StorePixelBuffer(out, band);
    EXPECT_TRUE(band.Empty());
    for (std::int32_t y = 0; y < 7; ++y)
        for (std::int32_t x = 0; x < 5; ++x)
            ASSERT_EQ(out.ScanLine(y)[x], y >= 2 && y <= 4 ? picture->ScanLine(y)[x] : test::Ink('k')) << x << "," << y;
}

TEST(PixelBuffer, NothingCopiedRaisesGetErrorAndKeepsNoMemory)
{
    // Loading is told that 0 rows were copied, while -1 leaves the storing side as it is.
    ConversionLimit limit(0, -1);
    auto picture = test::DistinctPicture(3, 3);
    // Caught by hand because the message is checked as well as the type.
    try {
        LoadPixelBuffer(*picture);
        FAIL() << "no error";
    } catch (const EBitmapConvert& e) {
        EXPECT_STREQ(e.what(), "Unable to get bitmap.");
    }
}

TEST(PixelBuffer, FewerRowsWrittenRaisesSetErrorAfterFreeing)
{
    auto picture = test::DistinctPicture(3, 4);
    PixelBuffer buffer = LoadPixelBuffer(*picture);
    TBitmap out;
    out.SetSize(3, 4);
    // Storing 4 rows now reports 2. A partial write counts as a failure, and the buffer must be
    // empty afterwards all the same.
    ConversionLimit limit(-1, 2);
    try {
        StorePixelBuffer(out, buffer);
        FAIL() << "no error";
    } catch (const EBitmapConvert& e) {
        EXPECT_STREQ(e.what(), "Unable to set bitmap.");
    }
    EXPECT_TRUE(buffer.Empty());
}

TEST(PixelBuffer, StoringIntoABitmapOfAnotherSizeFails)
{
    auto picture = test::DistinctPicture(3, 4);
    PixelBuffer buffer = LoadPixelBuffer(*picture);
    TBitmap out;
    // Only the width differs, 4 against 3, and that is enough to refuse the store.
    out.SetSize(4, 4);
    EXPECT_THROW(StorePixelBuffer(out, buffer), EBitmapConvert);
    EXPECT_TRUE(buffer.Empty());
}

} // namespace
} // namespace trelvix
