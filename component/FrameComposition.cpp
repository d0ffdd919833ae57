#include "component/FrameComposition.h"

#include <utility>

#include "component/effects/EffectTable.h"

namespace trelvix {
namespace {

// Notes whether a bitmap changes while an instance lives (resized or drawn on: its OnChange),
// passing every change on to the handler it had.
class TChangeWatch {
public:
    explicit TChangeWatch(TBitmap& bitmap) : FBitmap(bitmap), FHandler(std::move(bitmap.OnChange))
    {
        FBitmap.OnChange = [this](TObject* sender) {
            FChanged = true;
            if (FHandler)
                FHandler(sender);
        };
    }
    ~TChangeWatch() { FBitmap.OnChange = std::move(FHandler); }
    TChangeWatch(const TChangeWatch&) = delete;
    TChangeWatch& operator=(const TChangeWatch&) = delete;

    bool Changed() const { return FChanged; }

private:
    TBitmap& FBitmap;
    TNotifyEvent FHandler;
    bool FChanged = false;
};

// Draws `effect` for the paint at context.Progress. Its end settles the paint first:
// context.Progress becomes the Progress the effect draws (and the paint stores), the end
// value at or past Finishing, Lowest below Lowest, and context.Finished tells whether the
// paint finishes the effect. An error of the effect passes on, and the paint still counts
// once the effect has changed the frame (whatever it drew reaches the screen as the frame of
// this Progress); an effect that fails before it changed the frame leaves Progress as the
// paint found it and Finished false, so that the next paint tries the same Progress again.
void DrawEffect(TDrawContext& context, const TEffectInfo& effect, const TEffectEnd& end)
{
    const std::int32_t requested = context.Progress;
    context.Finished = end.Finishes(requested);
    context.Progress = end.Clamp(requested);
    const TChangeWatch frame(context.Frame);
    try {
        (context.Reverse ? effect.Reverse : effect.Forward)(context);
    } catch (...) {
        if (!frame.Changed()) {
            context.Progress = requested;
            context.Finished = false;
        }
        throw;
    }
}

} // namespace

void ComposeFrame(TDrawContext& context, int operation, TColor background, bool designing)
{
    TBitmap& frame = context.Frame;
    TCanvas& canvas = frame.Canvas();
    frame.SetHeight(context.ControlHeight);
    frame.SetWidth(context.ControlWidth);
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = background;
    canvas.Brush.Bitmap = context.Backdrop;
    const TRect whole = Rect(0, 0, context.ControlWidth, context.ControlHeight);
    canvas.FillRect(whole);
    context.Finished = false;

    if (context.Picture.Empty()) {
        if (designing) {
            canvas.Pen.Style = psDash;
            canvas.Brush.Style = bsClear;
            canvas.Rectangle(0, 0, frame.Width() - 1, frame.Height() - 1);
        }
        return;
    }
    if (designing) {
        // A form designer shows the picture itself (over the backdrop), not a frame of the
        // effect, which for most effects at Progress 0 shows nothing of it.
        context.CopyToFrame(whole, whole);
        return;
    }
    const TEffectInfo* effect = FindEffect(operation);
    if (!effect)
        return;
    const TEffectEnd end = effect->End(LayoutOf(context));
    if (context.Progress == -1 && context.HasBackdrop() && end.Finishing > -1) {
        // A transition that has started and not ticked yet shows where it starts: the
        // backdrop, or in reverse the picture over it.
        if (context.Reverse)
            context.CopyToFrame(whole, whole);
        return;
    }
    DrawEffect(context, *effect, end);
    if (context.Finished && context.HasBackdrop()) {
        // A run with a backdrop is a transition, and it ends where it goes: the finishing
        // paint shows the picture over the backdrop, or in reverse the backdrop alone,
        // also where the effect's own last frame differs (a picture that has passed
        // through, a twist, lines, blocks, a spiral that leaves the frame's edge).
        frame.SetSize(context.ControlWidth, context.ControlHeight);
        canvas.Brush.Color = background;
        canvas.FillRect(whole);
        if (!context.Reverse)
            context.CopyToFrame(whole, whole);
    }
}

void PresentFrame(TBitmap& surface, TBitmap& frame, std::int32_t width, std::int32_t height,
                  TColor background, const TBitmap* backdrop)
{
    if (frame.Width() == width && frame.Height() == height) {
        // The copy would reproduce the frame pixel for pixel: hand its memory over instead.
        surface.SwapImage(frame);
        surface.Changed();
        return;
    }
    surface.SetSize(width, height);
    TCanvas& canvas = surface.Canvas();
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = background;
    canvas.Brush.Bitmap = backdrop;
    canvas.FillRect(Rect(0, 0, width, height));
    canvas.Brush.Bitmap = nullptr;
    canvas.CopyRect(Rect(0, 0, width, height), frame.Canvas(), Rect(0, 0, width, height));
}

} // namespace trelvix
