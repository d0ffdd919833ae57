#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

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
    Resize(width, height);
    Changed();
}

void TBitmap::Resize(std::int32_t width, std::int32_t height)
{
    const std::uint32_t fill = ColorToRGB(FCanvas.Brush.Color);
    const bool hadPixels = !Empty();
    const bool staysUniform = !hadPixels || (FUniform && FUniformColor == fill);
    if (staysUniform) {
        FWidth = width;
        FHeight = height;
        FPixels.reset();
        FUniform = true;
        FUniformColor = fill;
        return;
    }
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

void TBitmap::Materialize() const
{
    if (!FUniform)
        return;
    const std::size_t area = Area();
    if (!FPixels || FPixels.get_deleter().Count != area)
        FPixels = AcquirePixels(area);
    std::fill_n(FPixels.get(), area, FUniformColor);
    FUniform = false;
}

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
    if (FUniform) {
        const std::size_t area = Area();
        if (!FPixels || FPixels.get_deleter().Count != area)
            FPixels = AcquirePixels(area);
        FUniform = false;
    }
    return FPixels.get();
}

void TBitmap::FillAll(std::uint32_t rgb)
{
    if (Empty())
        return;
    FUniform = true;
    FUniformColor = rgb & 0x00FFFFFFu;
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
        if (source->FUniform) {
            FPixels.reset();
            FUniform = true;
            FUniformColor = source->FUniformColor;
        } else {
            FPixels = AcquirePixels(Area());
            std::memcpy(FPixels.get(), source->FPixels.get(), Area() * sizeof(std::uint32_t));
            FUniform = false;
        }
    }
    Changed();
}

void TBitmap::SwapImage(TBitmap& other) noexcept
{
    std::swap(FWidth, other.FWidth);
    std::swap(FHeight, other.FHeight);
    std::swap(FPixels, other.FPixels);
    std::swap(FUniform, other.FUniform);
    std::swap(FUniformColor, other.FUniformColor);
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace trelvix
