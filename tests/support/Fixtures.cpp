/*
 * Builds small test pictures, from text or from formulas, and turns bitmaps back into text or an
 * image file. PictureFromText and TextOf are inverses for printable characters, which lets a test
 * state a frame as strings.
 */
#include "tests/support/Fixtures.h"

#include <algorithm>
#include <fstream>

namespace trelvix::test {

std::unique_ptr<TBitmap> PictureFromText(const std::vector<std::string>& rows)
{
    auto bitmap = std::make_unique<TBitmap>();
    const auto h = static_cast<std::int32_t>(rows.size());
    // The first row sets the width: later rows must be at least as long, and extra characters are
    // ignored.
    const auto w = h ? static_cast<std::int32_t>(rows[0].size()) : 0;
    bitmap->SetSize(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            bitmap->ScanLine(y)[x] = Ink(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    return bitmap;
}

std::vector<std::string> TextOf(const TBitmap& bitmap)
{
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
            const std::uint32_t p = bitmap.ScanLine(y)[x];
            const std::uint32_t code = p & 0xFF;
            // Comparing with Ink rejects colours that are not grey: 0x616161 reads as 'a',
            // 0x616162 as '?'. A real '?' pixel reads the same as an unknown one.
            row += (p == Ink(static_cast<char>(code)) && code >= 32 && code < 127) ? static_cast<char>(code) : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

void WritePpm(const TBitmap& bitmap, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << bitmap.Width() << " " << bitmap.Height() << "\n255\n";
    for (std::int32_t y = 0; y < bitmap.Height(); ++y)
        for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
            const std::uint32_t p = bitmap.ScanLine(y)[x];
            const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
            out.write(rgb, 3);
        }
}

std::unique_ptr<TBitmap> DemoLikePicture(std::int32_t w, std::int32_t h)
{
    auto picture = std::make_unique<TBitmap>();
    picture->Canvas().Brush.Color = RGBColor(192, 192, 192);
    picture->SetSize(w, h);
    picture->Canvas().FillRect(Rect(0, 0, w, h));
    const TColor colours[] = {RGBColor(200, 40, 40), RGBColor(40, 120, 200), RGBColor(250, 200, 40),
                              RGBColor(30, 30, 30)};
    for (int i = 0; i < 12; ++i) {
        // Centres step across the width while cycling through three heights. For 140 x 80, i = 4
        // gives x = 50, y = 32 and r = 10.
        const std::int32_t x = w * (i + 1) / 14, y = h / 5 + (i % 3) * h / 5;
        const std::int32_t r = std::max(2, h / 8);
        picture->Canvas().Brush.Color = colours[i % 4];
        picture->Canvas().FillRect(Rect(x - r, y - r / 2, x + r, y + r));
    }
    return picture;
}

std::unique_ptr<TBitmap> DistinctPicture(std::int32_t w, std::int32_t h)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(w, h);
    // Packs x into the low 12 bits and y into the next 11, so (5, 3) becomes 0x803005. Colours
    // stay distinct up to 4096 x 2048; the fixed top bit keeps them apart from black and the '.'
    // background.
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            bitmap->ScanLine(y)[x] = 0x800000u | (static_cast<std::uint32_t>(y & 0x7FF) << 12) |
                                     static_cast<std::uint32_t>(x & 0xFFF);
    return bitmap;
}

} // namespace trelvix::test
