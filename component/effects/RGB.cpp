#include <cstdint>
#include <cstring>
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

// Clears the channels that `keep` drops in every pixel of the buffer. Clearing a byte is the
// same as ANDing it with 0, keeping it the same as ANDing it with 0xFF, so each row is ANDed
// with one mask row; a phase that keeps everything changes nothing.
void ClearChannels(PixelBuffer& buffer, const TChannelFlags& keep)
{
    if (keep.Red && keep.Green && keep.Blue)
        return;
    const TBitmapInfoHeader& header = buffer.Header;
    const auto rowBytes = 3 * static_cast<std::size_t>(header.biWidth);
    std::vector<std::uint8_t> mask(rowBytes);
    for (std::size_t i = 0; i < rowBytes; i += 3) {
        mask[i] = keep.Blue ? 0xFF : 0;
        mask[i + 1] = keep.Green ? 0xFF : 0;
        mask[i + 2] = keep.Red ? 0xFF : 0;
    }
    const std::uint8_t* m = mask.data();
    for (std::int32_t r = 0; r < header.biHeight; ++r) {
        std::uint8_t* row = PixelAt(buffer.Bits.get(), header, r, 0);
        if (!keep.Red && !keep.Green && !keep.Blue)
            std::memset(row, 0, rowBytes);
        else
            for (std::size_t i = 0; i < rowBytes; ++i)
                row[i] &= m[i];
    }
}

} // namespace

// The picture is built up one colour channel at a time: black, then the first channel of the
// order, then the first two, then the full picture; in reverse the other way round.
void DrawRGB(TDrawContext& c)
{
    DrawThroughPixelBuffer(c, [&c](PixelBuffer& buffer) {
        if (c.Progress < 0)
            c.Progress = 0;
        else if (c.Progress >= RGBEnd)
            c.FinishAt(RGBEnd);
        const std::int32_t phase = c.Reverse ? RGBEnd - c.Progress : c.Progress;
        // An order outside the enumeration (only reachable by a cast) would read past the
        // table; it counts as the first order.
        const auto order = static_cast<unsigned>(c.RGBOrder) < 6 ? static_cast<unsigned>(c.RGBOrder) : 0u;
        ClearChannels(buffer, ChannelTable[phase][order]);
    });
}

} // namespace trelvix
