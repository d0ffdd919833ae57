/*
 * Paints one animation frame per effect by slow, direct means, so that a faster painter can be
 * compared with it pixel by pixel. ReferenceSurface picks a painter by Operation, fills a
 * control-sized frame with the background, lets the painter draw on it through a shared
 * TReferencePaint and presents the result at the control's size. The painters first bring Progress
 * and Delta into the range their effect uses, then draw with canvas calls or recompute pixels. The
 * frame's brush carries state between these steps: it holds the background colour when a painter
 * starts, and the reverse fills rely on that.
 */
#include "tests/support/EffectReferences.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "component/FrameComposition.h"
#include "component/effects/DegreeSine.h"
#include "component/effects/Spiral.h"
#include "tests/support/HardwareExtended.h"

namespace trelvix::test {

std::int64_t ReferenceSine(std::int64_t scale, std::int32_t angle)
{
    // The x87 where there is one; elsewhere the software extended precision, step by step.
    if constexpr (HardwareExtended) {
        // The products are taken in this order, each rounded to extended precision; regrouping
        // them could change the last bit and tip a near-tie the other way.
        const long double radians =
            static_cast<long double>(angle) * std::numbers::pi_v<long double> * (1.0L / 180.0L);
        return static_cast<std::int64_t>(std::nearbyint(static_cast<long double>(scale) * std::sin(radians)));
    } else {
        return ScaleDegreeSine(scale, ExtendedSine(DegreeRadians(angle)));
    }
}

std::uint8_t ReferenceFadeChannel(int ref, int px, std::int64_t p, bool reverse)
{
    // The result runs from first at p = 0 to second at p = 255. With ref 200, px 100 and p 51
    // going forward, the product is 5100, a 255th of it is 20, and the channel becomes 180.
    const int first = reverse ? px : ref;
    const int second = reverse ? ref : px;
    const std::int64_t product = static_cast<std::int64_t>(first - second) * p;
    const long double value =
        static_cast<long double>(first) - static_cast<long double>(product) * (1.0L / 255.0L);
    // Keeping the low byte wraps rather than saturates: first 255, second 0 and p = -1 give 256,
    // which is stored as 0.
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(std::rintl(value)) & 0xFF);
}

void PaintCheckerBlindsBySlat(TBitmap& frame, const TBitmap& picture, std::int64_t CW, std::int64_t CH,
                              TAnimationModifier m, bool reverse, std::int64_t D, std::int64_t P)
{
    TCanvas& canvas = frame.Canvas();
    // In reverse the picture must be down before the slats, because each slat then erases part of
    // it with the brush.
    if (reverse)
        canvas.CopyRect(Rect64(0, 0, CW, CH), picture.Canvas(), Rect64(0, 0, CW, CH));
    auto slat = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        if (reverse)
            canvas.FillRect(Rect64(l, t, r, b));
        else
            canvas.CopyRect(Rect64(l, t, r, b), picture.Canvas(), Rect64(l, t, r, b));
    };
    const bool horizontal = m == amLeft || m == amRight;
    const std::int64_t acrossLimit = horizontal ? CH : CW;
    // Draws one band across the control. Odd slats start D behind the even ones, against the
    // direction of travel, which makes the checker pattern. With amLeft, D = 4, P = 3 and B = 8,
    // even rows cover x 8 to 10 and odd rows x 4 to 6. amRight and amUp pass the starting edge
    // first, so their rectangles have left and right, or top and bottom, swapped.
    auto band = [&](std::int64_t B) {
        bool even = true;
        for (std::int64_t v = 0; v < acrossLimit; v += D, even = !even) {
            switch (m) {
            case amLeft: even ? slat(B, v, B + P, v + D) : slat(B - D, v, B - D + P, v + D); break;
            case amRight: even ? slat(B, v, B - P, v + D) : slat(B + D, v, B + D - P, v + D); break;
            case amUp: even ? slat(v, B, v + D, B - P) : slat(v, B + D, v + D, B + D - P); break;
            case amDown: even ? slat(v, B, v + D, B + P) : slat(v, B - D, v + D, B - D + P); break;
            }
        }
    };
    switch (m) {
    // Bands lie 2 * D apart, and the walk goes D past the far edge for the sake of the odd slats.
    // With CW = 14 and D = 4, the band at 16 is outside the control, but its odd slats start at 12
    // and are still visible.
    case amLeft: for (std::int64_t X = 0; X < CW + D; X += 2 * D) band(X); break;
    case amRight: for (std::int64_t X = CW; X > -D; X -= 2 * D) band(X); break;
    case amUp: for (std::int64_t Y = CH; Y > -D; Y -= 2 * D) band(Y); break;
    case amDown: for (std::int64_t Y = 0; Y < CH + D; Y += 2 * D) band(Y); break;
    }
}

void PaintCheckerboardGridByDot(TBitmap& frame, const TBitmap& picture, std::int32_t W, std::int32_t H,
                                std::int32_t spacing, std::int32_t offset)
{
    // W and H limit only a dot's top-left corner, so the last dots may reach up to two pixels past
    // them.
    for (std::int32_t y = offset; y < H; y += spacing)
        for (std::int32_t x = offset; x < W; x += spacing)
            frame.Canvas().CopyRect(Rect(x, y, x + 3, y + 3), picture.Canvas(), Rect(x, y, x + 3, y + 3));
}

void PaintSpiralByTile(TBitmap& frame, const TBitmap& picture, std::int64_t D, std::int64_t steps)
{
    // The region depends only on steps and D, so it is worked out once and repeated in each tile.
    const TSpiralRegion region = SpiralRects(steps, D);
    for (std::int64_t ty = 0; ty < frame.Height(); ty += D)
        for (std::int64_t tx = 0; tx < frame.Width(); tx += D)
            for (int k = 0; k < region.Count; ++k) {
                const TCellRect r = k == 0 ? region.A : region.S;
                // Cell bounds are inclusive and may come in either order, hence the min, the max
                // and the + 1. L = 3 and R = 1 mean columns 1 to 3, giving a rectangle from tx + 1
                // to tx + 4.
                const TRect cells = Rect64(tx + std::min(r.L, r.R), ty + std::min(r.T, r.B), tx + std::max(r.L, r.R) + 1,
                                           ty + std::max(r.T, r.B) + 1);
                frame.Canvas().CopyRect(cells, picture.Canvas(), cells);
            }
}

void PaintWaveByColumn(TBitmap& frame, const TBitmap& picture, std::int64_t CW, std::int64_t CH, std::int32_t delta,
                       std::int32_t angle)
{
    for (std::int64_t i = 0; i < CW; ++i) {
        const std::int64_t b = ScaledDegreeSine(delta, angle);
        // Source and destination are both CH - 1 high, so the column moves without stretching and
        // the picture row CH - 1 is not copied.
        frame.Canvas().CopyRect(Rect64(i, b, i + 1, b + CH - 1), picture.Canvas(), Rect64(i, 0, i + 1, CH - 1));
        angle = WrapAngle(angle, 1);
    }
}

void PaintMosaicLevel(TBitmap& frame, const TBitmap& picture, std::int64_t level)
{
    // The mask keeps the shift below 32, where it is defined. It also turns a level of -1 into 31,
    // which shrinks both sides to 0.
    const auto shift = static_cast<unsigned>(level & 31);
    const std::int32_t CW = frame.Width(), CH = frame.Height();
    const auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(CW) >> shift);
    const auto h = static_cast<std::int32_t>(static_cast<std::uint32_t>(CH) >> shift);
    TBitmap reduction;
    reduction.SetHeight(CH);
    reduction.SetWidth(CW);
    // The sum and the difference have the same parity, so halving them keeps the width at exactly
    // w: CW = 100 at level 2 gives w = 25 and columns 37 to 61.
    const TRect reduced = Rect((CW - w) / 2, (CH - h) / 2, (CW + w) / 2, (CH + h) / 2);
    const TRect full = Rect(0, 0, CW, CH);
    // Only the reduced rectangle is read back, so whatever surrounds it in the reduction never
    // reaches the frame.
    reduction.Canvas().CopyRect(reduced, picture.Canvas(), full);
    frame.Canvas().CopyRect(full, reduction.Canvas(), reduced);
}

namespace {

// What a reference draws on: the control's frame as ComposeFrame hands it to the effect,
// CW x CH in the background colour, with the background as its brush.
struct TReferencePaint {
    // Picture and Setup are borrowed and must outlive the paint; Frame is owned, and a painter may
    // resize it.
    const TBitmap& Picture;
    const TFrameSetup& Setup;
    std::int32_t Progress;
    TBitmap Frame;

    // Widened to 64 bits so that the painters' sums with Delta and Progress cannot overflow 32
    // bits.
    std::int64_t CW() const { return Setup.Width; }
    std::int64_t CH() const { return Setup.Height; }
    TRect Full() const { return Rect(0, 0, Setup.Width, Setup.Height); }
    TCanvas& Canvas() { return Frame.Canvas(); }
    void CopyInPlace(const TRect64& r) { Canvas().CopyRect(r, Picture.Canvas(), r); }
};

// The whole picture, then one brush copy per line: each line shows the Color where it crosses
// the picture's top-left colour.
void Bands(TReferencePaint& r)
{
    const std::int32_t D = std::max(r.Setup.Delta, 1);
    const std::int64_t P = std::min(r.Progress, D);
    const std::int64_t W = std::min<std::int64_t>(r.CW(), r.Picture.Width());
    const std::int64_t H = std::min<std::int64_t>(r.CH(), r.Picture.Height());
    const TAnimationModifier m = r.Setup.Modifier;
    const bool vertical = m == amLeft || m == amRight;
    r.Canvas().Brush.Color = r.Setup.Color;
    r.CopyInPlace(r.Full());
    // Lines repeat every D pixels from P % D, so P = D starts at 0 again. With D = 10 and P = 3
    // they stand at 3, 13 and 23; amLeft and amUp measure the same distances from the far edge.
    for (std::int64_t v = P % D; v < (vertical ? W : H); v += D) {
        const TRect line = m == amRight  ? Rect64(v, 0, v + 1, H - 1)
                           : m == amLeft ? Rect64(W - v, 0, W - v - 1, H - 1)
                           : m == amDown ? Rect64(0, v, W - 1, v + 1)
                                         : Rect64(0, H - v, W - 1, H - v - 1);
        r.Canvas().BrushCopy(line, r.Picture, line, r.Picture.Canvas().Pixels(0, 0));
    }
}

// One canvas call per slat: an in-place copy forward, a fill over the whole picture in reverse.
void Blinds(TReferencePaint& r)
{
    const std::int64_t D = std::max(r.Setup.Delta, 1);
    const std::int64_t P = std::min<std::int64_t>(r.Progress, D);
    const std::int64_t CW = r.CW(), CH = r.CH();
    if (r.Setup.Reverse)
        r.CopyInPlace(r.Full());
    auto slat = [&](const TRect64& rect) {
        if (r.Setup.Reverse)
            r.Canvas().FillRect(rect);
        else
            r.CopyInPlace(rect);
    };
    switch (r.Setup.Modifier) {
    // Slats grow from the edge where the walk starts and meet when P reaches D. With CW = 25, D =
    // 10 and P = 4, amLeft covers 0 to 3, 10 to 13 and 20 to 23, while amRight covers 21 to 24, 11
    // to 14 and 1 to 4.
    case amLeft: for (std::int64_t x = 0; x < CW; x += D) slat(Rect64(x, 0, x + P, CH)); break;
    case amRight: for (std::int64_t x = CW; x > 0; x -= D) slat(Rect64(x - P, 0, x, CH)); break;
    case amUp: for (std::int64_t y = CH; y > 0; y -= D) slat(Rect64(0, y - P, CW, y)); break;
    case amDown: for (std::int64_t y = 0; y < CH; y += D) slat(Rect64(0, y, CW, y + P)); break;
    }
}

void CheckerBlinds(TReferencePaint& r)
{
    const std::int64_t D = std::max(r.Setup.Delta, 1);
    // Progress runs to 2 * D, not D as in Blinds, because slats in the same row start 2 * D apart
    // and close up only then.
    PaintCheckerBlindsBySlat(r.Frame, r.Picture, r.CW(), r.CH(), r.Setup.Modifier, r.Setup.Reverse, D,
                             std::min<std::int64_t>(r.Progress, 2 * D));
}

// Stages 0 to 3 of the forward play: grids of 32, 16 and 8, then two grids of 8; stage 4 the
// whole picture (forward) or the background (reverse).
void Checkerboard(TReferencePaint& r)
{
    const std::int32_t P = std::min(r.Progress, 4);
    const auto W = static_cast<std::int32_t>(std::min<std::int64_t>(r.Picture.Width(), r.CW()));
    const auto H = static_cast<std::int32_t>(std::min<std::int64_t>(r.Picture.Height(), r.CH()));
    // Before stage 0 the frame stays plain background in both directions.
    if (P < 0)
        return;
    // Handled before the switch, since in reverse 3 - P would be -1 and land in the default case.
    if (P == 4) {
        if (r.Setup.Reverse)
            r.Canvas().FillRect(r.Full());
        else
            r.CopyInPlace(r.Full());
        return;
    }
    // Each coarser grid is a subset of the next finer one, so a stage can be drawn on a fresh
    // frame without replaying the stages before it.
    switch (r.Setup.Reverse ? 3 - P : P) {
    case 0: PaintCheckerboardGridByDot(r.Frame, r.Picture, W, H, 32, 0); break;
    case 1: PaintCheckerboardGridByDot(r.Frame, r.Picture, W, H, 16, 0); break;
    case 2: PaintCheckerboardGridByDot(r.Frame, r.Picture, W, H, 8, 0); break;
    default:
        PaintCheckerboardGridByDot(r.Frame, r.Picture, W, H, 8, 0);
        PaintCheckerboardGridByDot(r.Frame, r.Picture, W, H, 8, 4);
        break;
    }
}

// The frame takes the picture's size; every tile shows the cells of the spiral's walk.
void Spiral(TReferencePaint& r)
{
    r.Frame.SetHeight(r.Picture.Height());
    r.Frame.SetWidth(r.Picture.Width());
    // A tile has D * D cells, so E is the last step. Reverse walks the same path back: D = 4 and P
    // = 5 show 11 steps.
    const std::int64_t D = std::max(r.Setup.Delta, 1), E = D * D;
    const std::int64_t P = std::clamp<std::int64_t>(r.Progress, 0, E);
    PaintSpiralByTile(r.Frame, r.Picture, D, r.Setup.Reverse ? E - P : P);
    if (r.Setup.Reverse && P == E)
        r.Canvas().FillRect(r.Full());
}

void Wave(TReferencePaint& r)
{
    // Progress is the angle of column 0 in degrees and Delta the height of the wave.
    PaintWaveByColumn(r.Frame, r.Picture, r.CW(), r.CH(), r.Setup.Delta, std::min(r.Progress, 359));
}

// One stretching copy per line, each squeezed by the sine of its own angle.
void Twister(TReferencePaint& r)
{
    std::int32_t angle = std::min(r.Progress, 359);
    const std::int64_t CW = r.CW(), CH = r.CH();
    const bool columns = r.Setup.Modifier == amLeft || r.Setup.Modifier == amRight;
    for (std::int64_t i = 0; i < (columns ? CW : CH); ++i) {
        const std::int64_t c = ReferenceSine(columns ? CH : CW, angle);
        // Centres the squeezed line. With CH = 100, 30 degrees give c = 50 and rows 25 to 74; 210
        // degrees give c = -50 and t = 75, so the destination runs backwards from 75 to 25.
        const std::int64_t t = ((columns ? CH : CW) - c) / 2;
        if (columns)
            r.Canvas().CopyRect(Rect64(i, t, i + 1, t + c), r.Picture.Canvas(), Rect64(i, 0, i + 1, CH - 1));
        else
            r.Canvas().CopyRect(Rect64(t, i, t + c, i + 1), r.Picture.Canvas(), Rect64(0, i, CW - 1, i + 1));
        angle = WrapAngle(angle, r.Setup.Delta);
    }
}

// The picture's size, every pixel recomputed by `pixel(x, y)`.
template <typename Pixel>
void Recompute(TReferencePaint& r, Pixel pixel)
{
    const std::int32_t w = r.Picture.Width(), h = r.Picture.Height();
    // Every pixel is then overwritten, so nothing of the background fill survives; PresentFrame
    // later brings the frame to the control's size.
    r.Frame.SetSize(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            r.Frame.ScanLine(y)[x] = pixel(x, y);
}

// Every channel blends with that of the picture's bottom-left pixel.
void Fade(TReferencePaint& r)
{
    const std::int64_t P = std::min(r.Progress, 255);
    // Needs at least one row and one column; ReferenceSurface does not call a painter for an empty
    // picture.
    const std::uint32_t reference = r.Picture.ScanLine(r.Picture.Height() - 1)[0];
    Recompute(r, [&](std::int32_t x, std::int32_t y) {
        const std::uint32_t own = r.Picture.ScanLine(y)[x];
        std::uint32_t faded = 0;
        for (int shift : {0, 8, 16})
            faded |= std::uint32_t{ReferenceFadeChannel(static_cast<int>((reference >> shift) & 0xFF),
                                                        static_cast<int>((own >> shift) & 0xFF), P, r.Setup.Reverse)}
                     << shift;
        return faded;
    });
}

// Phase k keeps the first k channels of the order's name.
void RGB(TReferencePaint& r)
{
    constexpr std::string_view Orders[] = {"RGB", "RBG", "GRB", "GBR", "BRG", "BGR"};
    const std::int32_t P = std::clamp(r.Progress, 0, 3);
    const std::int32_t phase = r.Setup.Reverse ? 3 - P : P;
    // The unsigned cast sends negative values above 5 too, so anything outside the table falls
    // back to the first order.
    const std::string_view order = Orders[static_cast<unsigned>(r.Setup.RGBOrder) < 6 ? r.Setup.RGBOrder : 0];
    // Phase 0 leaves black and phase 3 all three channels. For "GBR" in phase 2 the mask is
    // 0x00FFFF, which turns 0x123456 into 0x003456.
    std::uint32_t keep = 0;
    for (std::int32_t k = 0; k < phase; ++k)
        keep |= order[static_cast<std::size_t>(k)] == 'R' ? 0xFF0000u : order[static_cast<std::size_t>(k)] == 'G' ? 0x00FF00u : 0x0000FFu;
    Recompute(r, [&](std::int32_t x, std::int32_t y) { return r.Picture.ScanLine(y)[x] & keep; });
}

void Mosaic(TReferencePaint& r)
{
    const std::int64_t D = r.Setup.Delta;
    const std::int64_t P = std::min<std::int64_t>(r.Progress, D);
    // Forward play ends at level 0, the unreduced picture, and reverse starts there. With Delta =
    // 10, P = 8 going forward is level 2, a quarter of each side.
    PaintMosaicLevel(r.Frame, r.Picture, r.Setup.Reverse ? P : D - P);
}

} // namespace

std::unique_ptr<TBitmap> ReferenceSurface(const TBitmap& picture, const TFrameSetup& setup, std::int32_t progress)
{
    void (*draw)(TReferencePaint&) = nullptr;
    switch (setup.Operation) {
    case aoBands: draw = Bands; break;
    case aoBlinds: draw = Blinds; break;
    case aoCheckerBlinds: draw = CheckerBlinds; break;
    case aoCheckerboard: draw = Checkerboard; break;
    case aoSpiral: draw = Spiral; break;
    case aoWave: draw = Wave; break;
    case aoTwister: draw = Twister; break;
    case aoFade: draw = Fade; break;
    case aoRGB: draw = RGB; break;
    case aoMosaic: draw = Mosaic; break;
    // Callers must check for nullptr before using the surface.
    default: return nullptr;
    }
    TReferencePaint paint{picture, setup, progress, {}};
    paint.Frame.SetHeight(setup.Height);
    paint.Frame.SetWidth(setup.Width);
    // Set before any painter runs, because the reverse fills use this brush; Bands replaces it
    // with its own colour.
    paint.Canvas().Brush.Color = setup.Background;
    paint.Canvas().FillRect(paint.Full());
    if (!picture.Empty())
        draw(paint);
    auto surface = std::make_unique<TBitmap>();
    // Needed even though the frame began at the control's size, since Spiral, Fade and RGB leave
    // it at the picture's.
    PresentFrame(*surface, paint.Frame, setup.Width, setup.Height, setup.Background);
    return surface;
}

} // namespace trelvix::test
