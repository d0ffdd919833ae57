#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "component/PixelBuffer.h"
#include "component/effects/Effects.h"
#include "component/effects/PixelBufferFrame.h"

namespace trelvix {
namespace {

constexpr std::int32_t RGBEnd = 3;

struct TChannelFlags {
    bool Red, Green, Blue;
};

// Which channels each phase keeps (indexed by phase, then by channel order): none at phase 0,
// the first channel of the order at phase 1, the first two at phase 2, all three at phase 3.
constexpr TChannelFlags ChannelTable[4][6] = {
    // coRGB       coRBG          coGRB          coGBR          coBRG          coBGR
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}},
    {{1, 1, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {0, 1, 1}},
    {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
};

// Clears, in every pixel of a buffer, the channels that one phase drops. Clearing a byte is
// the same as ANDing it with 0, keeping it the same as ANDing it with 0xFF, so each row is
// ANDed with one mask row; a phase that keeps everything changes nothing. A fourth byte of a
// pixel (see TPixelRows) takes the mask 0 and the byte behind it, both of which keep it 0.
class TChannelClearer {
public:
    TChannelClearer(const TChannelFlags& keep, const TPixelRows& rows)
        : FKeepAll(keep.Red && keep.Green && keep.Blue), FKeepNone(!keep.Red && !keep.Green && !keep.Blue)
    {
        if (FKeepAll || FKeepNone)
            return;
        FMask.resize(rows.RowBytes());
        const auto channels = static_cast<std::size_t>(rows.Channels);
        for (std::size_t i = 0; i < FMask.size(); i += channels) {
            FMask[i] = keep.Blue ? 0xFF : 0;
            FMask[i + 1] = keep.Green ? 0xFF : 0;
            FMask[i + 2] = keep.Red ? 0xFF : 0;
        }
    }

    void Clear(TPixelRows& rows) const
    {
        if (FKeepAll)
            return;
        rows.Take();
        const std::size_t rowBytes = rows.RowBytes();
        const std::uint8_t* m = FMask.data();
        for (std::int32_t r = 0; r < rows.Rows; ++r) {
            std::uint8_t* row = rows.Row(r);
            if (FKeepNone)
                std::memset(row, 0, rowBytes);
            else
                for (std::size_t i = 0; i < rowBytes; ++i)
                    row[i] &= m[i];
        }
    }

    // The same, with the dropped channels taken from what lies behind the picture (see
    // BackdropBehindPicture) instead of cleared.
    void Replace(TPixelRows& rows, const TBitmap& behind) const
    {
        if (FKeepAll)
            return;
        rows.Take();
        const TRowsBehind under(behind, rows);
        const std::size_t rowBytes = rows.RowBytes();
        const std::uint8_t* m = FMask.data();
        for (std::int32_t r = 0; r < rows.Rows; ++r) {
            std::uint8_t* row = rows.Row(r);
            const std::uint8_t* back = under.Row(r);
            if (FKeepNone)
                std::memcpy(row, back, rowBytes);
            else
                for (std::size_t i = 0; i < rowBytes; ++i)
                    row[i] = static_cast<std::uint8_t>((row[i] & m[i]) | (back[i] & ~m[i]));
        }
    }

private:
    bool FKeepAll, FKeepNone;
    std::vector<std::uint8_t> FMask;
};

} // namespace

// The picture is built up one colour channel at a time: black, then the first channel of the
// order, then the first two, then the full picture; in reverse the other way round. With a
// backdrop the picture replaces the channels of what lies behind it one by one: the channels
// not yet shown are those of the backdrop instead of black.
void DrawRGB(const TDrawContext& c)
{
    const std::unique_ptr<TBitmap> behind = BackdropBehindPicture(c);
    std::optional<TChannelClearer> clearer;
    DrawThroughPixelBuffer(
        c,
        [&](const TPixelRows& buffer) {
            // Frame composition keeps Progress within 0 to RGBEnd (EndOfRGB), one phase each.
            const std::int32_t phase = c.Reverse ? RGBEnd - c.Progress : c.Progress;
            // An order outside the enumeration (only reachable by a cast) would read past the
            // table; it counts as the first order.
            const auto order = static_cast<unsigned>(c.RGBOrder) < 6 ? static_cast<unsigned>(c.RGBOrder) : 0u;
            clearer.emplace(ChannelTable[phase][order], buffer);
        },
        [&](TPixelRows& band) {
            if (behind)
                clearer->Replace(band, *behind);
            else
                clearer->Clear(band);
        });
}

} // namespace trelvix
