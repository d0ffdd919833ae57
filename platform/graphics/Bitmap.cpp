/*
 * Holds a bitmap's pixels and puts off writing them while the picture is one colour. In that state
 * FUniform is set and FUniformColor stands for every row outside the written band, so the pixel
 * block may be absent or stale. Materialize ends the state by filling the rows outside the band,
 * and code that hands out or copies real pixels goes through it unless the caller has promised to
 * overwrite them. Resizing and assigning keep the shortcut where they can and then raise OnChange.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/graphics/PixelPool.h"

namespace trelvix {

TBitmap::TBitmap() : FPixels(nullptr, PixelBlockDeleter{0}), FCanvas(*this) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(std::int32_t width) { SetSize(width, FHeight); }
void TBitmap::SetHeight(std::int32_t height) { SetSize(FWidth, height); }

void TBitmap::SetSize(std::int32_t width, std::int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    const std::int32_t oldWidth = FWidth, oldHeight = FHeight;
    Resize(width, height);
    // Resize has already laid down the brush colour; the picture goes over it. From 100x50 to
    // 120x80, right is columns 100 to 119 of rows 0 to 49 and below is rows 50 to 79 at full
    // width. A shrinking side gives an empty rectangle, which is skipped.
    if (const TBitmap* picture = FCanvas.Brush.Bitmap; picture && !picture->Empty()) {
        // The new area is the columns right of the old width beside the old rows, and every
        // row below the old height.
        const TRect right = Rect(oldWidth, 0, width, std::min(oldHeight, height));
        const TRect below = Rect(0, oldHeight, width, height);
        for (const TRect& area : {right, below})
            if (area.Left < area.Right && area.Top < area.Bottom)
                FCanvas.CopyRect(area, picture->Canvas(), area);
    }
    Changed();
}

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    const std::uint32_t fill = ColorToRGB(FCanvas.Brush.Color);
    const bool hadPixels = !Empty();
    // One colour survives a resize only if no row was written separately and the new area gets the
    // same colour. An empty bitmap has nothing to keep.
    const bool staysUniform = !hadPixels || (FUniform && FWrittenTop == FWrittenBottom && FUniformColor == fill);
    if (staysUniform) {
        FWidth = width;
        FHeight = height;
        FPixels.reset();
        SetUniform(fill);
        return;
    }
    // The kept rows are copied from real memory, so a colour still pending is written out first,
    // while FWidth and FHeight still describe the old block.
    Materialize();
    const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    PixelBlock pixels = AcquirePixels(area);
    const std::int32_t keepW = std::min(width, FWidth);
    const std::int32_t keepH = std::min(height, FHeight);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.get() + static_cast<std::size_t>(y) * width;
        std::int32_t from = 0;
        if (y < keepH && keepW > 0) {
            std::memcpy(row, FPixels.get() + static_cast<std::size_t>(y) * FWidth,
                        static_cast<std::size_t>(keepW) * sizeof(std::uint32_t));
            from = keepW;
        }
        std::fill(row + from, row + width, fill);
    }
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
    FUniform = false;
}

// Leaves FPixels alone: a block of the right size can be reused later, though its contents no
// longer count.
void TBitmap::SetUniform(std::uint32_t rgb)
{
    FUniform = true;
    FUniformColor = rgb;
    FWrittenTop = FWrittenBottom = 0;
}

// Const because the picture does not change, yet it writes the mutable fields. With 10 rows and
// the band [3, 6), it fills rows 0 to 2 and 6 to 9; an empty band at 0 makes the second fill cover
// everything.
void TBitmap::Materialize() const
{
    if (!FUniform)
        return;
    const std::size_t area = Area();
    if (!FPixels || FPixels.get_deleter().Count != area)
        FPixels = AcquirePixels(area);
    const auto width = static_cast<std::size_t>(FWidth);
    std::fill_n(FPixels.get(), static_cast<std::size_t>(FWrittenTop) * width, FUniformColor);
    std::fill(FPixels.get() + static_cast<std::size_t>(FWrittenBottom) * width, FPixels.get() + area,
              FUniformColor);
    FUniform = false;
}

// Ends the one-colour state, since the caller may write through the pointer. A later FillAll does
// not show through a pointer obtained earlier until Bits is called again.
std::uint32_t* TBitmap::Bits()
{
    Materialize();
    return FPixels.get();
}

const std::uint32_t* TBitmap::Bits() const
{
    Materialize();
    return FPixels.get();
}

std::uint32_t* TBitmap::BitsForOverwrite()
{
    return RowsForOverwrite(0, FHeight);
}

std::uint32_t* TBitmap::RowsForOverwrite(std::int32_t top, std::int32_t bottom)
{
    if (!FUniform)
        return FPixels.get();
    top = std::max(top, 0);
    bottom = std::min(bottom, FHeight);
    // No rows to write, so the caller gets ordinary, fully written memory.
    if (top >= bottom)
        return Bits();
    const std::size_t area = Area();
    if (!FPixels || FPixels.get_deleter().Count != area) {
        FPixels = AcquirePixels(area);
        FWrittenTop = FWrittenBottom = 0;
    }
    if (FWrittenTop == FWrittenBottom) {
        FWrittenTop = top;
        // Touching counts as joined: the band [2, 5) and rows [5, 8) make [2, 8), while rows [7,
        // 9) would be apart.
        FWrittenBottom = bottom;
    } else if (top <= FWrittenBottom && bottom >= FWrittenTop) {
        FWrittenTop = std::min(FWrittenTop, top);
        FWrittenBottom = std::max(FWrittenBottom, bottom);
    } else {
        // Apart from the band so far: the bitmap stops being kept as a colour.
        Materialize();
        return FPixels.get();
    }
    // The band now covers every row, so no colour is left to fill in and the caller's writes are
    // the whole picture.
    if (FWrittenTop == 0 && FWrittenBottom == FHeight)
        FUniform = false;
    return FPixels.get();
}

std::optional<std::uint32_t> TBitmap::UniformColor() const
{
    if (FUniform && FWrittenTop == FWrittenBottom && !Empty())
        return FUniformColor;
    return std::nullopt;
}

TBitmap::TPixelsToDraw TBitmap::PixelsToDraw()
{
    // The colour is read first because BitsForOverwrite clears FUniform.
    if (const std::optional<std::uint32_t> colour = UniformColor())
        return {BitsForOverwrite(), colour};
    return {Bits(), std::nullopt};
}

// Takes constant time whatever the size; the mask keeps the unused top byte 0.
void TBitmap::FillAll(std::uint32_t rgb)
{
    if (Empty())
        return;
    SetUniform(rgb & 0x00FFFFFFu);
}

void TBitmap::Assign(const TBitmap* source)
{
    if (source == this)
        return;
    if (!source || source->Empty()) {
        FWidth = 0;
        FHeight = 0;
        FPixels.reset();
        FUniform = false;
    } else {
        FWidth = source->FWidth;
        FHeight = source->FHeight;
        // A source that is one colour throughout passes on just the colour, with no pixel memory
        // on either side.
        if (source->FUniform && source->FWrittenTop == source->FWrittenBottom) {
            FPixels.reset();
            SetUniform(source->FUniformColor);
        } else {
            source->Materialize();
            FPixels = AcquirePixels(Area());
            std::memcpy(FPixels.get(), source->FPixels.get(), Area() * sizeof(std::uint32_t));
            FUniform = false;
        }
    }
    Changed();
}

// The canvases and OnChange handlers stay put, as each canvas is bound to its own bitmap. The band
// moves with its block, without which its rows would be misread.
void TBitmap::SwapImage(TBitmap& other) noexcept
{
    std::swap(FWidth, other.FWidth);
    std::swap(FHeight, other.FHeight);
    std::swap(FPixels, other.FPixels);
    std::swap(FUniform, other.FUniform);
    std::swap(FUniformColor, other.FUniformColor);
    std::swap(FWrittenTop, other.FWrittenTop);
    std::swap(FWrittenBottom, other.FWrittenBottom);
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace trelvix
