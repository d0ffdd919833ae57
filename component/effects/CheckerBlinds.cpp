#include <algorithm>
#include <utility>

#include "component/effects/Effects.h"
#include "platform/graphics/RunArea.h"

namespace trelvix {
namespace {

// Blinds laid like bricks: slats D pixels thick and 2D long, each line of slats shifted by D
// against its neighbour. The frame is cut into bands 2D deep along the axis of motion
// (columns for amLeft/amRight, rows for amUp/amDown); within a band the slats follow one
// another D apart across it, alternately "even" (inside the band) and "odd" (shifted by D
// towards the end the slats open from). Every slat opens from that end, P pixels of it at a
// time, so at P = D the frame is an exact checkerboard of D x D squares and at P = 2D it is
// whole.
//
// Every slat rectangle is (an interval along the axis of motion, given by the band) x (an
// interval across it, given by the slat), and the interval along the axis depends only on the
// band and the slat's parity. So the even slats of all bands together cover
// (union of the bands' even intervals) x (union of the even slats' intervals), and likewise
// the odd ones. The slats are drawn as one area of those two products (the canvas's CopyArea
// and FillArea): the same pixels as one in-place copy (or fill) per slat, since such calls
// neither move nor mix pixels.

// Delta is the slat thickness; below one pixel slats cannot be laid out, so it counts as 1.
std::int64_t Thickness(const TDrawContext& c) { return std::max<std::int32_t>(c.Delta, 1); }

struct TSlats {
    TAxisRuns EvenColumns, EvenRows, OddColumns, OddRows;
};

// Walks the bands and the slats of one band in the order of the modifier and collects the
// even and odd slat rectangles as the two products described above.
TSlats Collect(const TDrawContext& c, std::int64_t D, std::int64_t P)
{
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    const std::int64_t FW = c.Frame.Width(), FH = c.Frame.Height();
    TSlats s{TAxisRuns(FW), TAxisRuns(FH), TAxisRuns(FW), TAxisRuns(FH)};

    // Slats across the band: alternately even and odd, D apart, beginning with even.
    auto across = [D](std::int64_t limit, TAxisRuns& even, TAxisRuns& odd) {
        bool isEven = true;
        for (std::int64_t v = 0; v < limit; v += D, isEven = !isEven)
            (isEven ? even : odd).Add(v, v + D);
    };
    switch (c.Modifier) {
    case amLeft:  // bands from the left; slats open rightwards from X (odd ones from X - D)
        for (std::int64_t X = 0; X < CW + D; X += 2 * D) {
            s.EvenColumns.Add(X, X + P);
            s.OddColumns.Add(X - D, X - D + P);
        }
        across(CH, s.EvenRows, s.OddRows);
        break;
    case amRight:  // bands from the right; slats open leftwards from X (odd ones from X + D)
        for (std::int64_t X = CW; X > -D; X -= 2 * D) {
            s.EvenColumns.Add(X, X - P);
            s.OddColumns.Add(X + D, X + D - P);
        }
        across(CH, s.EvenRows, s.OddRows);
        break;
    case amUp:  // bands from the bottom; slats open upwards from Y (odd ones from Y + D)
        for (std::int64_t Y = CH; Y > -D; Y -= 2 * D) {
            s.EvenRows.Add(Y, Y - P);
            s.OddRows.Add(Y + D, Y + D - P);
        }
        across(CW, s.EvenColumns, s.OddColumns);
        break;
    case amDown:  // bands from the top; slats open downwards from Y (odd ones from Y - D)
        for (std::int64_t Y = 0; Y < CH + D; Y += 2 * D) {
            s.EvenRows.Add(Y, Y + P);
            s.OddRows.Add(Y - D, Y - D + P);
        }
        across(CW, s.EvenColumns, s.OddColumns);
        break;
    }
    return s;
}

// The even and the odd slats together.
TRunArea SlatArea(TSlats s)
{
    TRunArea area(std::move(s.EvenColumns), std::move(s.EvenRows));
    area.Add(std::move(s.OddColumns), std::move(s.OddRows));
    return area;
}

} // namespace

// Opens the slats: each copies its open part of the picture in place.
void DrawCheckerBlinds(const TDrawContext& c)
{
    const std::int64_t D = Thickness(c);
    const std::int64_t P = c.Progress;
    c.FrameCanvas().CopyArea(SlatArea(Collect(c, D, P)), c.Picture.Canvas());
}

// Starts from the whole picture and closes the same slats with the background: at every P
// the exact complement of the forward frame.
void DrawCheckerBlindsReverse(const TDrawContext& c)
{
    const std::int64_t D = Thickness(c);
    const std::int64_t P = c.Progress;
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    c.CopyToFrame(Rect64(0, 0, CW, CH), Rect64(0, 0, CW, CH));
    c.FrameCanvas().FillArea(SlatArea(Collect(c, D, P)));
}

} // namespace trelvix
