#pragma once
#include "Color.h"

namespace trelvix {

class TBitmap;

enum TBrushStyle { bsSolid, bsClear };
enum TPenStyle { psSolid, psDash };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    // A picture the brush fills with, placed unscaled at the canvas's origin: a fill copies
    // its pixels where it meets the picture and paints Color beyond it (fills are FillRect,
    // FillArea, the inside of Rectangle and the new area of a bitmap that grows). Not owned;
    // nullptr (the default) or an empty picture: Color everywhere. Brush copies paint Color
    // only.
    const TBitmap* Bitmap = nullptr;
};

// Pens are always one pixel wide.
struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
};

} // namespace trelvix
