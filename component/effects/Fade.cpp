#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "component/PixelBuffer.h"
#include "component/effects/Effects.h"
#include "component/effects/PixelBufferFrame.h"
#include "platform/graphics/BlendRow.h"

namespace trelvix {
namespace {

constexpr std::int32_t FadeEnd = 255;

// Division rounded down, for any sign of the dividend.
constexpr std::int64_t FloorDiv(std::int64_t n, std::int64_t d)
{
    const std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// One channel of a faded pixel. Fading in, the channel moves from the reference value `ref`
// (P = 0) to the pixel's own value `px` (P = 255): ref - (ref - px) * P / 255, rounded to the
// nearest integer; fading out it moves from px to ref: px - (px - ref) * P / 255. Both are the
// weighted mean (a * (255 - P) + b * P) / 255 with (a, b) = (ref, px) or (px, ref). The
// quotient of an integer by 255 never ends in one half, so rounding it to the nearest integer
// is floor((n + 127) / 255), with no tie to break. The arithmetic is 64-bit, so no P overflows;
// only the low 8 bits of the result are kept (P = -1 can give 256 or -1, stored as 0 and 255).
constexpr std::uint8_t FadeChannel(std::int64_t ref, std::int64_t px, std::int64_t p, bool reverse)
{
    const std::int64_t from = reverse ? px : ref;
    const std::int64_t to = reverse ? ref : px;
    const std::int64_t weighted = from * (FadeEnd - p) + to * p;
    return static_cast<std::uint8_t>(FloorDiv(weighted + 127, FadeEnd) & 0xFF);
}

using ChannelTable = std::array<std::uint8_t, 256>;

// New value of every possible byte of one channel, for the reference value `ref`.
ChannelTable FadeTable(std::uint8_t ref, std::int64_t p, bool reverse)
{
    ChannelTable table{};
    for (int v = 0; v < 256; ++v)
        table[static_cast<std::size_t>(v)] = FadeChannel(ref, v, p, reverse);
    return table;
}

// A buffer row of `count` bytes for 0 <= P <= 255 is faded by BlendRow: each byte becomes
// (weights[i] + byte * m + 127) / 255 rounded down, where m is the weight of the pixel's own
// value (P forward, 255 - P in reverse) and weights[i] holds the reference value of the byte's
// channel times 255 - m, plus 127: the rounded weighted mean of FadeChannel. The sum stays
// below 2^16, so the whole row runs in 16-bit lanes.

// Recomputes every pixel of a buffer for progress `p`, from the reference pixel, the
// picture's bottom-left one (buffer row 0, column 0). That pixel maps onto itself, so reading
// it once up front is the same as reading it as the pass reaches it. A fourth byte of a pixel
// (see TPixelRows) fades with the reference value 0, which keeps it 0.
class TFader {
public:
    TFader(const TPixelRows& bottom, std::int64_t p, bool reverse) : FChannels(bottom.Channels)
    {
        const std::uint8_t* pixel = bottom.Pixels(0);
        const std::uint8_t reference[4] = {pixel[0], pixel[1], pixel[2], 0};  // blue, green, red, fourth
        FWithinAnimation = p >= 0 && p <= FadeEnd;
        if (FWithinAnimation) {
            FWeight = static_cast<std::uint16_t>(reverse ? FadeEnd - p : p);
            // Four bytes a pixel take the weights of one pixel's colour (see BlendPixels), three a
            // row's.
            FWeights.resize(FChannels == 4 ? 3 : bottom.RowBytes());
            for (std::size_t i = 0; i < FWeights.size(); ++i)
                FWeights[i] = static_cast<std::uint16_t>(reference[i % FChannels] * (FadeEnd - FWeight) + 127);
            return;
        }
        FTables = {FadeTable(reference[0], p, reverse), FadeTable(reference[1], p, reverse),
                   FadeTable(reference[2], p, reverse)};
    }

    void Fade(TPixelRows& rows) const
    {
        if (FWithinAnimation && FChannels == 4) {
            // The frame's own pixels, read from the picture's.
            for (std::int32_t r = 0; r < rows.Rows; ++r)
                BlendPixels(reinterpret_cast<std::uint32_t*>(rows.Row(r)),
                            reinterpret_cast<const std::uint32_t*>(rows.Pixels(r)), FWeights.data(), FWeight,
                            static_cast<std::size_t>(rows.Width));
            rows.Filled();
            return;
        }
        if (FWithinAnimation) {
            for (std::int32_t r = 0; r < rows.Rows; ++r)
                BlendRow(rows.Row(r), FWeights.data(), FWeight, FWeights.size());
            return;
        }
        rows.Take();
        const ChannelTable &blue = FTables[0], &green = FTables[1], &red = FTables[2];
        for (std::int32_t r = 0; r < rows.Rows; ++r) {
            std::uint8_t* px = rows.Row(r);
            for (std::int32_t x = 0; x < rows.Width; ++x, px += FChannels) {
                px[2] = red[px[2]];
                px[1] = green[px[1]];
                px[0] = blue[px[0]];
            }
        }
    }

private:
    std::size_t FChannels;                   // bytes a pixel
    bool FWithinAnimation = false;           // 0 <= P <= 255
    std::uint16_t FWeight = 0;               // within the animation: the pixel's own weight
    std::vector<std::uint16_t> FWeights;     // and the reference's part of each byte of a row (or pixel)
    std::vector<ChannelTable> FTables;       // otherwise: blue, green and red tables
};

// With a backdrop every pixel blends with the pixel behind it (see BackdropBehindPicture)
// instead of the one reference colour: FadeChannel with the byte behind as `ref`, so forward
// the value at P is behind + (picture - behind) * P / 255, rounded as above. Within the
// animation each row gets its own weights, from the row behind; otherwise FadeChannel runs
// byte by byte.
class TCrossFader {
public:
    TCrossFader(const TBitmap& behind, std::int64_t p, bool reverse)
        : FBehind(behind), FP(p), FReverse(reverse), FWithinAnimation(p >= 0 && p <= FadeEnd),
          FWeight(static_cast<std::uint16_t>(FWithinAnimation ? (reverse ? FadeEnd - p : p) : 0))
    {
    }

    void Fade(TPixelRows& rows) const
    {
        rows.Take();
        const TRowsBehind under(FBehind, rows);
        const std::size_t rowBytes = rows.RowBytes();
        std::vector<std::uint16_t> weights(FWithinAnimation ? rowBytes : 0);
        for (std::int32_t r = 0; r < rows.Rows; ++r) {
            std::uint8_t* row = rows.Row(r);
            const std::uint8_t* back = under.Row(r);
            if (FWithinAnimation) {
                for (std::size_t i = 0; i < rowBytes; ++i)
                    weights[i] = static_cast<std::uint16_t>(back[i] * (FadeEnd - FWeight) + 127);
                BlendRow(row, weights.data(), FWeight, rowBytes);
            } else {
                for (std::size_t i = 0; i < rowBytes; ++i)
                    row[i] = FadeChannel(back[i], row[i], FP, FReverse);
            }
        }
    }

private:
    const TBitmap& FBehind;
    std::int64_t FP;
    bool FReverse;
    bool FWithinAnimation;   // 0 <= P <= 255
    std::uint16_t FWeight;   // within the animation: the pixel's own weight
};

} // namespace

// The picture blends with the colour of its bottom-left pixel: fading in from that colour
// forward, fading out into it in reverse. Every channel of every pixel depends only on its own
// old value, the reference value of that channel and P. Within the animation (0 <= P <= 255)
// whole rows are computed in 16-bit integer arithmetic; for any other P one table of 256
// entries per channel, built for this P, gives each new byte. The frame takes the picture's
// size and the recomputed buffer becomes its whole content. With a backdrop the picture
// blends with what lies behind it instead: a cross-fade.
void DrawFade(const TDrawContext& c)
{
    const std::unique_ptr<TBitmap> behind = BackdropBehindPicture(c);
    std::optional<TFader> fader;
    std::optional<TCrossFader> crossFader;
    DrawThroughPixelBuffer(
        c,
        [&](const TPixelRows& bottom) {
            if (behind)
                crossFader.emplace(*behind, c.Progress, c.Reverse);
            else
                fader.emplace(bottom, c.Progress, c.Reverse);
        },
        [&](TPixelRows& band) {
            if (crossFader)
                crossFader->Fade(band);
            else
                fader->Fade(band);
        });
}

} // namespace trelvix
