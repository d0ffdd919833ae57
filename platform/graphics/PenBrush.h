#pragma once
#include "Color.h"

namespace trelvix {

enum TBrushStyle { bsSolid, bsClear };
enum TPenStyle { psSolid, psDash };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Pens are always one pixel wide.
struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
};

} // namespace trelvix
