#pragma once
#include <cstdint>
#include <climits>
#include <vector>

#include "Types.h"
#include "../platform/graphics/Bitmap.h"

namespace trelvix {

// Narrows a coordinate computed in 64 bits to the 32-bit range of a rectangle. Values beyond
// that range lie far outside any bitmap, so saturating them changes no pixel of a fill or of a
// one-to-one copy; a stretching copy takes the 64-bit rectangle itself (Rect64).
constexpr std::int32_t Coord(std::int64_t value)
{
    return SaturatedCoord(value);
}

// A rectangle from 64-bit edges: a stretching copy keeps its scale however far the edges lie;
// anywhere else it narrows to a TRect by saturation.
constexpr TRect64 Rect64(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    return TRect64{left, top, right, bottom};
}

// Everything an effect routine sees of one paint: the frame it draws into, the control's
// picture and size, the properties that shape the effect, and the Progress to draw. The
// routines take it read-only and only draw; frame composition (ComposeFrame) settles Progress
// and Finished before the effect draws and hands both back to the paint.
struct TDrawContext {
    TBitmap& Frame;                 // FrameBitmap; its canvas is "the frame"
    const TBitmap& Picture;         // the control's Bitmap, never changed by an effect
    std::int32_t ControlWidth;      // CW
    std::int32_t ControlHeight;     // CH
    std::int32_t Delta;             // D
    TAnimationModifier Modifier;
    bool Reverse;
    TColor Color;
    TRGBOrder RGBOrder;
    std::int32_t Progress;          // P: the paint's, then as ComposeFrame clamps it
    bool Finished = false;          // set by ComposeFrame when the paint finishes the effect
    // The picture the frame starts as, unscaled at its top-left corner with the background
    // colour beyond it, instead of the background colour alone; nullptr or empty: none.
    // ComposeFrame makes it the frame brush's picture, so that every fill shows it.
    const TBitmap* Backdrop = nullptr;
    // How this paint stretches: false, the classic copy whose shrinking combines a span's
    // pixels by AND; true, filtered (a span's average). Effects stretch through the calls
    // below, never by choosing a verb themselves.
    bool Smooth = false;

    std::int32_t PictureWidth() const { return Picture.Width(); }    // BW
    std::int32_t PictureHeight() const { return Picture.Height(); }  // BH
    TCanvas& FrameCanvas() const { return Frame.Canvas(); }
    bool HasBackdrop() const { return Backdrop && !Backdrop->Empty(); }

    // A stretching copy (mirroring too) from `source` rect `src` to `target` rect `dest`, of
    // this paint's kind (Smooth).
    void Stretch(TCanvas& target, const TRect64& dest, const TCanvas& source, const TRect64& src) const
    {
        if (Smooth)
            target.SmoothCopyRect(dest, source, src);
        else
            target.CopyRect(dest, source, src);
    }
    // Copy picture rect `pictureRect` to frame rect `frameRect` (stretching, mirroring).
    void CopyToFrame(const TRect64& pictureRect, const TRect64& frameRect) const
    {
        Stretch(Frame.Canvas(), frameRect, Picture.Canvas(), pictureRect);
    }
    // The picture's columns (rows) stretched into the frame line by line (TCanvas's
    // StretchColumns and StretchRows), of this paint's kind.
    void StretchColumns(std::int64_t first, const std::vector<TLineCopy>& lines) const
    {
        if (Smooth)
            Frame.Canvas().SmoothStretchColumns(Picture.Canvas(), first, lines);
        else
            Frame.Canvas().StretchColumns(Picture.Canvas(), first, lines);
    }
    void StretchRows(std::int64_t first, const std::vector<TLineCopy>& lines) const
    {
        if (Smooth)
            Frame.Canvas().SmoothStretchRows(Picture.Canvas(), first, lines);
        else
            Frame.Canvas().StretchRows(Picture.Canvas(), first, lines);
    }
    // Fill frame rect with the frame's current brush.
    void FillFrame(const TRect& rect) const { Frame.Canvas().FillRect(rect); }
};

} // namespace trelvix
