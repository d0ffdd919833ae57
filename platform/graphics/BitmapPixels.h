#pragma once
// The one-colour shortcut of TBitmap, for the code of platform/graphics only: the canvas's
// verbs and the DIB conversion ask a bitmap whether it is kept as one colour and for memory
// to overwrite, so that a frame filled with its background is not written out before it is
// drawn over. Everything else draws through the canvas (or reads Bits() and ScanLine()).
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
    static std::optional<std::uint32_t> UniformColor(const TBitmap& bitmap) { return bitmap.UniformColor(); }
    static TPixelsToDraw PixelsToDraw(TBitmap& bitmap) { return bitmap.PixelsToDraw(); }
    static void FillAll(TBitmap& bitmap, std::uint32_t rgb) { bitmap.FillAll(rgb); }
};

} // namespace trelvix
