#pragma once
// The one-colour shortcut of TBitmap, for the code of platform/graphics only: the canvas's
// verbs and the DIB conversion keep a filled bitmap as one colour and take memory to
// overwrite from it, so that a frame filled with its background is not written out before it
// is drawn over. Everything else draws through the canvas, and reads pixels through Bits()
// and ScanLine() (or asks UniformColor()).
#include <cstdint>
#include <optional>

#include "platform/graphics/Bitmap.h"

namespace trelvix {

struct TBitmapPixels {
    using TPixelsToDraw = TBitmap::TPixelsToDraw;

    // See TBitmap's private members of the same names.
    static std::uint32_t* BitsForOverwrite(TBitmap& bitmap) { return bitmap.BitsForOverwrite(); }
    static std::uint32_t* RowsForOverwrite(TBitmap& bitmap, std::int32_t top, std::int32_t bottom)
    {
        return bitmap.RowsForOverwrite(top, bottom);
    }
    static TPixelsToDraw PixelsToDraw(TBitmap& bitmap) { return bitmap.PixelsToDraw(); }
    static void FillAll(TBitmap& bitmap, std::uint32_t rgb) { bitmap.FillAll(rgb); }
};

} // namespace trelvix
