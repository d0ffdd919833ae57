#pragma once
#include "component/DrawContext.h"
#include "platform/graphics/Export.h"

namespace trelvix {

// Composes one frame of the control into context.Frame: sizes it to the control, fills it
// with `background` (and context.Backdrop over it, which stays the frame brush's picture, so
// that the effect's fills show it too), then draws the effect of `operation` (chosen with
// context.Reverse) when the picture is not empty. When `designing` it shows the whole picture
// instead, or for an empty picture the designer's dashed outline. With a backdrop the frame at
// Progress -1 (a run started, not ticked yet) is where the transition starts, the backdrop
// (the picture over it in reverse), and the finishing frame where it ends, the picture over
// the backdrop (the backdrop alone in reverse).
// The effect's end, worked out once from the paint's sizes and properties (the table of
// effects, EffectEnd.h), settles the paint before the effect draws: context.Progress becomes
// the Progress that the effect draws and the paint stores (the end value at or past the
// finishing Progress; 0 below 0 for the effects that start there), and context.Finished
// tells whether the paint finishes the effect. A paint that draws no effect leaves Progress
// as it was and Finished false.
// Errors of the effect pass on; whatever was drawn stays. Once the effect has changed the
// frame, the paint stays settled as above; an effect that fails before changing it leaves
// context.Progress as it was and context.Finished false, as though nothing was painted.
TRELVIX_EXPORT void ComposeFrame(TDrawContext& context, int operation, TColor background, bool designing);

// The final copy of a paint: rect (0, 0, width, height) of `frame` onto `surface`, which is
// sized width x height. Surface pixels that the frame does not cover (an effect made the frame
// smaller) show `background`, or `backdrop` where it has pixels. `frame` may be left emptied;
// it is about to be freed.
TRELVIX_EXPORT void PresentFrame(TBitmap& surface, TBitmap& frame, std::int32_t width, std::int32_t height,
                  TColor background, const TBitmap* backdrop = nullptr);

} // namespace trelvix
