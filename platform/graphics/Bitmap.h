#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Canvas.h"
#include "Export.h"
#include "Object.h"
#include "PixelBlock.h"

namespace trelvix {

// A picture of Width x Height pixels, each 0x00RRGGBB, stored top row first.
class TRELVIX_EXPORT TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    // Resizing keeps the pixels of the overlap and fills the new area with the brush of the
    // bitmap's canvas (its colour, and its picture where it has one). Negative sizes count
    // as 0.
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    void SetSize(std::int32_t width, std::int32_t height);

    // True when the bitmap has no pixel (width or height 0).
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    // Takes over the image of `source` (its size and pixels); nullptr empties the bitmap.
    void Assign(const TBitmap* source);

    TCanvas& Canvas() { return FCanvas; }
    const TCanvas& Canvas() const { return FCanvas; }

    // Raised after the image changed: resized, assigned, or drawn on through the canvas.
    TNotifyEvent OnChange;
    void Changed();

    // Direct pixel access, row-major, Width() pixels per row; nullptr when empty.
    std::uint32_t* Bits();
    const std::uint32_t* Bits() const;
    std::uint32_t* ScanLine(std::int32_t y) { return Bits() + static_cast<std::size_t>(y) * FWidth; }
    const std::uint32_t* ScanLine(std::int32_t y) const
    {
        return Bits() + static_cast<std::size_t>(y) * FWidth;
    }

    // The colour of every pixel when the bitmap is kept as one colour throughout; nothing
    // when its pixels may differ. For a reader that can show such a bitmap without its pixels
    // (the control's paint); drawing goes through the canvas.
    std::optional<std::uint32_t> UniformColor() const;

    // Exchanges the images of two bitmaps (sizes and pixels), raising neither OnChange.
    void SwapImage(TBitmap& other) noexcept;

private:
    // The one-colour shortcut: a bitmap filled whole with one colour is kept as that colour
    // and its pixels are written out only when they are used. Only the canvas's verbs (and
    // the DIB conversion) work with it, through TBitmapPixels (BitmapPixels.h).
    friend struct TBitmapPixels;

    // The pixel memory for a caller that is about to write every pixel: a bitmap kept as one
    // colour is not written out first.
    std::uint32_t* BitsForOverwrite();

    // The pixel memory for a caller that is about to write every pixel of rows [top, bottom)
    // and no other. A bitmap kept as one colour stays so for its other rows, as long as the
    // rows written this way form one band (each call's rows next to or overlapping the band
    // so far); its colour is written out into the other rows only when they are used.
    std::uint32_t* RowsForOverwrite(std::int32_t top, std::int32_t bottom);

    // The pixel memory for a caller that draws into the bitmap. A bitmap kept as one colour
    // gives that colour as well, and its pixels are not written out first: the caller then
    // writes every pixel, the colour wherever it draws nothing. Otherwise the pixels are as
    // they were, and the caller writes only what it draws.
    struct TPixelsToDraw {
        std::uint32_t* Bits;
        std::optional<std::uint32_t> Background;
    };
    TPixelsToDraw PixelsToDraw();

    // Fills the whole bitmap with one colour without raising OnChange. A bitmap that is one
    // colour throughout is kept as that colour and written out only when its pixels are used.
    void FillAll(std::uint32_t rgb);

    void Resize(std::int32_t width, std::int32_t height);
    void Materialize() const;
    void SetUniform(std::uint32_t rgb);
    std::size_t Area() const { return static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight); }

    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    mutable PixelBlock FPixels;
    mutable bool FUniform = false;        // every pixel is FUniformColor; FPixels may be stale
    mutable std::uint32_t FUniformColor = 0;
    // While FUniform: rows [FWrittenTop, FWrittenBottom) of FPixels were written through
    // RowsForOverwrite and hold the real pixels; the rest are FUniformColor.
    mutable std::int32_t FWrittenTop = 0;
    mutable std::int32_t FWrittenBottom = 0;
    TCanvas FCanvas;
};

} // namespace trelvix
