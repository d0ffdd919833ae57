#pragma once
// Making the pixel buffer's conversions fail, and painting a frame whose effect raises, for
// the tests of the effects that work on a pixel buffer.
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "component/FrameComposition.h"
#include "component/PixelBuffer.h"
#include "tests/support/FrameCases.h"

namespace trelvix::test {

// While an instance lives, the conversion from a bitmap copies nothing (GetFails), or the
// conversion into a bitmap writes only the buffer's first row, the bitmap's bottom row, and
// reports that one row (SetFails), or writes no row at all (SetWritesNothing).
class PixelBufferFailure {
public:
    enum TWhich { GetFails, SetFails, SetWritesNothing };
    explicit PixelBufferFailure(TWhich which) : FSaved(PixelBufferConversion())
    {
        if (which == GetFails)
            PixelBufferConversion().Get = [](const TBitmap& b, std::uint32_t start, std::uint32_t rows,
                                             void* bits, TBitmapInfoHeader& h) {
                const int real = GetDIBits(b, start, rows, nullptr, h);  // the size query still works
                return bits ? 0 : real;
            };
        else if (which == SetFails)
            PixelBufferConversion().Set = [](TBitmap& b, std::uint32_t start, std::uint32_t rows,
                                             const void* bits, const TBitmapInfoHeader& h) {
                return SetDIBits(b, start, rows > 0 ? 1u : 0u, bits, h);
            };
        else
            PixelBufferConversion().Set = [](TBitmap&, std::uint32_t, std::uint32_t, const void*,
                                             const TBitmapInfoHeader&) { return 0; };
    }
    ~PixelBufferFailure() { PixelBufferConversion() = FSaved; }
    PixelBufferFailure(const PixelBufferFailure&) = delete;
    PixelBufferFailure& operator=(const PixelBufferFailure&) = delete;

private:
    TDibConversion FSaved;
};

struct TPaintWithError {
    TFrameResult Frame;   // what the control shows after the paint
    std::string Message;  // the EBitmapConvert message, empty when nothing was raised
};

// Paints one frame as RenderFrame does, except that an EBitmapConvert raised by the effect is
// caught after the frame has been put on the surface, as the control's paint does.
inline TPaintWithError PaintCatching(const TBitmap& picture, const TFrameSetup& setup, std::int32_t progress)
{
    TPaintWithError paint;
    TFrameResult& result = paint.Frame;
    result.Surface = std::make_unique<TBitmap>();
    result.Progress = progress;
    TBitmap frame;
    TDrawContext context{frame, picture, setup.Width, setup.Height, setup.Delta, setup.Modifier,
                         setup.Reverse, setup.Color, setup.RGBOrder, result.Progress};
    try {
        ComposeFrame(context, setup.Operation, setup.Background, setup.Designing);
    } catch (const EBitmapConvert& e) {
        paint.Message = e.what();
    }
    result.Progress = context.Progress;
    PresentFrame(*result.Surface, frame, setup.Width, setup.Height, setup.Background);
    result.Finished = context.Finished;
    return paint;
}

// One paint under a failing conversion: the message raised, and the frame and state it leaves.
struct TFailureCase {
    const char* Name;
    PixelBufferFailure::TWhich Failure;
    std::int32_t Progress;
    const char* Message;
    std::vector<std::string> Expected;
    std::int32_t ProgressAfter;
    bool Finished;
};

// Paints each case with `setup` while its conversion fails, and compares the outcome.
inline void ExpectPaintsUnderFailures(const TBitmap& picture, const TFrameSetup& setup,
                                      std::span<const TFailureCase> cases)
{
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPaintWithError paint;
        {
            PixelBufferFailure failure(c.Failure);
            paint = PaintCatching(picture, setup, c.Progress);
        }
        EXPECT_EQ(paint.Message, c.Message);
        ExpectOutcome(paint.Frame, c.Expected, c.ProgressAfter, c.Finished);
    }
}

} // namespace trelvix::test
