// RenderFrame (Fixtures.h): one frame composed as a paint composes it. Apart from the picture
// fixtures, as it stands on the effects.
#include "component/FrameComposition.h"
#include "tests/support/Fixtures.h"

namespace trelvix::test {

TFrameResult RenderFrame(const TBitmap& picture, const TFrameSetup& setup, std::int32_t progress)
{
    TFrameResult result;
    result.Surface = std::make_unique<TBitmap>();
    result.Progress = progress;
    TBitmap frame;
    TDrawContext context{frame, picture, setup.Width, setup.Height, setup.Delta, setup.Modifier,
                         setup.Reverse, setup.Color, setup.RGBOrder, result.Progress};
    context.Backdrop = setup.Backdrop;
    context.Smooth = setup.Smooth;
    ComposeFrame(context, setup.Operation, setup.Background, setup.Designing);
    result.Progress = context.Progress;
    PresentFrame(*result.Surface, frame, setup.Width, setup.Height, setup.Background, setup.Backdrop);
    result.Finished = context.Finished;
    return result;
}

} // namespace trelvix::test
