/*
 * Composes one frame for the current Progress into a temporary bitmap, then copies it to the kept
 * surface. Progress lives on between paints: the caller may set it, a paint may alter it, and the
 * next paint starts from that value. Properties, size and background are fixed at construction.
 */
#include "render/FramePainter.h"

#include <exception>
#include <optional>

#include "component/DrawContext.h"
#include "component/FrameComposition.h"
#include "component/effects/EffectTable.h"

namespace trelvix::render {

TColor BackgroundOf(const TBitmap& picture)
{
    return picture.Empty() ? clBtnFace : picture.Canvas().Pixels(0, 0);
}

TFramePainter::TFramePainter(const TBitmap& picture, const TPaintProperties& properties,
                             std::int32_t width, std::int32_t height, std::optional<TColor> background)
    : FPicture(picture),
      FProperties(properties),
      FWidth(width),
      FHeight(height),
      FBackground(background.value_or(BackgroundOf(picture)))
{
}

TEffectEnd TFramePainter::End() const
{
    const TEffectInfo* effect = FindEffect(FProperties.Operation);
    if (!effect)
        return {INT64_MAX, INT64_MAX};  // nothing is drawn, nothing ends
    return effect->End({FWidth, FHeight, FPicture.Width(), FPicture.Height(), FProperties.Delta, FProperties.Modifier});
}

TPaintRecord TFramePainter::Paint()
{
    TPaintRecord record;
    record.ProgressIn = FProgress;
    // The optional lets the frame be released as soon as it is presented.
    std::optional<TBitmap> frame(std::in_place);
    TDrawContext context{*frame,           FPicture,          FWidth,
                         FHeight,          FProperties.Delta, FProperties.Modifier,
                         FProperties.Reverse, FProperties.Color, FProperties.RGBOrder,
                         FProgress};
    context.Backdrop = FProperties.Backdrop;
    context.Smooth = FProperties.Smooth;
    // An error is held back, not swallowed: Progress and the surface are updated first, then the
    // caller gets the exception instead of a record, and can still read the settled value from
    // Progress().
    std::exception_ptr error;
    try {
        ComposeFrame(context, FProperties.Operation, FBackground, false);
    } catch (...) {
        error = std::current_exception();
    }
    FProgress = context.Progress;  // as the paint settled it
    PresentFrame(FSurface, *frame, FWidth, FHeight, FBackground, FProperties.Backdrop);
    frame.reset();
    if (error)
        std::rethrow_exception(error);
    record.ProgressOut = FProgress;
    record.Finished = context.Finished;
    return record;
}

} // namespace trelvix::render
