#include "tests/support/Fixtures.h"

#include "component/FrameComposition.h"

namespace trelvix::test {

std::unique_ptr<TBitmap> PictureFromText(const std::vector<std::string>& rows)
{
    auto bitmap = std::make_unique<TBitmap>();
    const auto h = static_cast<std::int32_t>(rows.size());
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
            row += (p == Ink(static_cast<char>(code)) && code >= 32 && code < 127) ? static_cast<char>(code) : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<TBitmap> DistinctPicture(std::int32_t w, std::int32_t h)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            bitmap->ScanLine(y)[x] = 0x800000u | (static_cast<std::uint32_t>(y & 0x7FF) << 12) |
                                     static_cast<std::uint32_t>(x & 0xFFF);
    return bitmap;
}

TFrameResult RenderFrame(const TBitmap& picture, const TFrameSetup& setup, std::int32_t progress)
{
    TFrameResult result;
    result.Surface = std::make_unique<TBitmap>();
    result.Progress = progress;
    TBitmap frame;
    TDrawContext context{frame, picture, setup.Width, setup.Height, setup.Delta, setup.Modifier,
                         setup.Reverse, setup.Color, setup.RGBOrder, result.Progress};
    ComposeFrame(context, setup.Operation, setup.Background, setup.Designing);
    PresentFrame(*result.Surface, frame, setup.Width, setup.Height, setup.Background);
    result.Finished = context.Finished;
    return result;
}

} // namespace trelvix::test
