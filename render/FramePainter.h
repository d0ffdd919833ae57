#pragma once
#include <cstdint>
#include <optional>

#include "component/Types.h"
#include "component/effects/EffectEnd.h"
#include "platform/graphics/Bitmap.h"

namespace trelvix::render {

// The control's properties that shape a frame, with the control's defaults.
struct TPaintProperties {
    TAnimationOperation Operation = aoMarquee;
    TAnimationModifier Modifier = amLeft;
    bool Reverse = false;
    std::int32_t Delta = 10;
    TColor Color = clBlack;
    TRGBOrder RGBOrder = coRGB;
    const TBitmap* Backdrop = nullptr;  // the picture behind (see TDrawContext); outlives the painter
    bool Smooth = false;                // filtered stretching (the control's Smooth)
};

// The control's background colour for `picture`: its pixel (0, 0), or for an empty picture
// (which has none) the button face.
TColor BackgroundOf(const TBitmap& picture);

// What one paint did to the progress counter.
struct TPaintRecord {
    std::int32_t ProgressIn = 0;   // Progress when the paint began
    std::int32_t ProgressOut = 0;  // Progress after it (an effect may clamp it)
    bool Finished = false;         // the paint that ends the effect
};

// A control without a screen: a picture, the properties, a size and the progress counter,
// painted exactly as the control paints itself (frame composition, then the final copy onto a
// control-sized surface whose background is the picture's pixel (0, 0)).
class TFramePainter {
public:
    // `picture` must outlive the painter. The background is the picture's (BackgroundOf)
    // unless given.
    TFramePainter(const TBitmap& picture, const TPaintProperties& properties, std::int32_t width,
                  std::int32_t height, std::optional<TColor> background = std::nullopt);

    std::int32_t Progress() const { return FProgress; }
    void SetProgress(std::int32_t value) { FProgress = value; }

    // One paint for the current Progress. An error of the effect passes on after the surface
    // got whatever was drawn, as on the control.
    TPaintRecord Paint();

    // The end of the effect for these properties and sizes (see EffectEnd.h).
    TEffectEnd End() const;

    // The control-sized result of the last paint.
    const TBitmap& Surface() const { return FSurface; }
    TColor Background() const { return FBackground; }

private:
    const TBitmap& FPicture;
    TPaintProperties FProperties;
    std::int32_t FWidth;
    std::int32_t FHeight;
    TColor FBackground;
    std::int32_t FProgress = 0;
    TBitmap FSurface;
};

} // namespace trelvix::render
