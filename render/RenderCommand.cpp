/*
 * Carries one rendering from its arguments to an exit status. RunRender parses the options,
 * answers the help and list requests itself and leaves the rest to Render, which loads and fits
 * the pictures and then either paints one frame into a staged file or plays a run whose observer
 * prints a line per paint and passes the surface to a sink. Failures travel as two exception
 * types, ERenderInput for input and output and EEffectFailed for errors of the effect. They must
 * be told apart close to the failing call, because RunRender picks the exit status by the type
 * alone.
 */
#include "render/RenderCommand.h"

#include <ostream>
#include <string_view>

#include <sys/stat.h>

#include "component/PictureFit.h"
#include "component/effects/EffectTable.h"
#include "component/presets/Presets.h"
#include "platform/gui/ImageFile.h"
#include "render/FrameSinks.h"
#include "render/PngBytes.h"
#include "render/Playback.h"
#include "render/RenderErrors.h"
#include "render/RenderOptions.h"
#include "render/StagedOutput.h"
#include "render/WebPAnimation.h"

namespace trelvix::render {
namespace {

// The largest control the renderer paints: a side WebP can hold, and 64 Mi pixels (each
// bitmap of the paint then takes at most 256 MB).
constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;

// An effect's error, told apart from bad input.
class EEffectFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads the picture file of `option` (--picture or --backdrop).
void LoadPictureFile(TBitmap& picture, const std::string& path, const std::string& option)
{
    // Only a regular file is read: a device or a pipe could block or never end.
    struct stat status {};
    // A failing stat is let through on purpose of the condition: a path that does not exist goes
    // on to the loader, whose own error is then reported with the option's name.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        throw ERenderInput(option + ": \"" + path + "\" is not a regular file");
    try {
        LoadBitmapFromFile(picture, path);
    } catch (const EImageFile& e) {
        throw ERenderInput(option + ": " + e.Message());
    }
}

void CheckSize(const TSize& size)
{
    // Both limits are inclusive: 8192x8192 is exactly MaxPixels and passes the pixel test, while
    // one more column fails it.
    if (size.Width > TWebPAnimation::MaxSide || size.Height > TWebPAnimation::MaxSide ||
        std::int64_t{size.Width} * size.Height > MaxPixels)
        throw ERenderInput("the control's size " + std::to_string(size.Width) + "x" + std::to_string(size.Height) +
                           " is too large (each side at most " + std::to_string(TWebPAnimation::MaxSide) +
                           ", at most " + std::to_string(MaxPixels) + " pixels)");
}

void PrintPaint(std::ostream& out, const TPaintRecord& record)
{
    out << "progress_in=" << record.ProgressIn << " progress_out=" << record.ProgressOut
        << " finished=" << (record.Finished ? 1 : 0) << '\n';
}

// Used for the single frame only; a played run gets the same conversion from the try block around
// Play and PlayTimed.
TPaintRecord PaintOnce(TFramePainter& painter)
{
    try {
        return painter.Paint();
    } catch (const std::exception& e) {
        throw EEffectFailed(e.what());
    }
}

// Builds the receiver of a played run's frames. The result is null for a single frame, which
// Render handles before it would call this, so the observer can use the sink without a test.
std::unique_ptr<TFrameSink> MakeSink(const TRenderOptions& options, const TSize& size)
{
    std::unique_ptr<TFrameSink> sink;
    switch (options.Output) {
    case TOutputKind::FrameDirectory:
        sink = MakePngDirectorySink(options.Out);
        break;
    case TOutputKind::WebP:
        sink = MakeWebPSink(options.Out, size.Width, size.Height, options.Interval, options.Quality);
        break;
    // Returns at once, past the thinning below: a strip makes its own choice of frames, and the
    // option parser refuses --keep-frames beside --strip.
    case TOutputKind::Strip:
        return MakeStripSink(options.Out, options.StripFrames);
    case TOutputKind::SingleFrame:
        return nullptr;
    }
    // The thinning sink takes ownership of the real one and stands in front of it, so Render talks
    // to a single sink either way.
    if (options.KeepFrames)
        sink = MakeThinningSink(static_cast<std::size_t>(*options.KeepFrames), std::move(sink));
    return sink;
}

void Render(const TRenderOptions& options, std::ostream& out)
{
    TBitmap picture;
    if (options.Picture)
        LoadPictureFile(picture, *options.Picture, "--picture");
    else
        LoadBitmapFromFile(picture, DemonstrationPicture);
    TBitmap backdrop;
    TPaintProperties properties = options.Properties;
    if (options.Backdrop) {
        LoadPictureFile(backdrop, *options.Backdrop, "--backdrop");
        // The properties point at this local bitmap, so it is declared outside the branch and
        // before the painter, and outlives it.
        properties.Backdrop = &backdrop;
    }
    const TSize size = options.Size.value_or(TSize{picture.Width(), picture.Height()});
    // Checked after the fallback to the picture's own size, so an oversized picture is refused
    // even without --size.
    CheckSize(size);
    // Fitted to the size as the control fits them, the bars in the background colour, which
    // stays the one of the picture as loaded.
    const TColor background = BackgroundOf(picture);
    FitPicture(picture, options.FillMode, size.Width, size.Height, background, picture);
    FitPicture(backdrop, options.FillMode, size.Width, size.Height, background, backdrop);
    TFramePainter painter(picture, properties, size.Width, size.Height, background);

    if (options.Output == TOutputKind::SingleFrame) {
        // The output is claimed before painting, so that an unwritable one is found at once.
        TStagedFile file(options.Out);
        painter.SetProgress(options.Progress);
        // If the paint throws, neither Write nor Commit is reached.
        PrintPaint(out, PaintOnce(painter));
        file.Write(PngBytes(painter.Surface()));
        file.Commit();
        return;
    }
    const std::unique_ptr<TFrameSink> sink = MakeSink(options, size);
    const TPaintObserver observer = [&](std::int64_t index, const TPaintRecord& record, const TBitmap& surface) {
        PrintPaint(out, record);
        // The observer runs inside Play, whose surrounding handler turns other exceptions into
        // EEffectFailed. Rewrapping the sink's errors here keeps a failed write from being
        // reported as an error of the effect.
        try {
            sink->Add(index, surface);
        } catch (const ERenderInput&) {
            throw;
        } catch (const std::exception& e) {
            throw ERenderInput(std::string("cannot write \"") + options.Out + "\": " + e.what());
        }
    };
    TPlayResult result;
    try {
        // Time pacing takes no step count, so Steps is not passed on in this branch.
        if (options.Duration > 0) {
            TTimePacing pacing;
            pacing.SetDuration(options.Duration);
            pacing.SetEasing(QEasingCurve(options.Easing));
            result = PlayTimed(painter, pacing, options.Interval, options.MaxFrames, observer);
        } else {
            result = Play(painter, options.Steps, options.MaxFrames, observer);
        }
    } catch (const ERenderInput&) {
        // ERenderInput is itself a std::exception, so this handler has to come before the general
        // one.
        throw;
    } catch (const std::exception& e) {
        throw EEffectFailed(e.what());
    }
    // The lines of the paints go out before the sink finishes, and so are not held back if
    // finishing fails.
    out.flush();
    sink->Finish(result.Paints);
}

// A message as one line: control characters (a line break in an argument or a file name, say)
// are written as C escapes.
std::string OneLine(std::string_view message)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string line;
    for (const char ch : message) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned values the bytes of UTF-8 names pass through unchanged. An escape character,
        // byte 0x1B, is written as \x1b.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte != 0x7F)
            line += ch;
        else if (ch == '\n')
            line += "\\n";
        else if (ch == '\r')
            line += "\\r";
        else if (ch == '\t')
            line += "\\t";
        else
            line.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 0xF]);
    }
    return line;
}

} // namespace

// The output stream is flushed before a message goes to the error stream, so that on a shared
// terminal the paints made so far appear ahead of the failure.
int RunRender(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    try {
        const TRenderOptions options = ParseRenderOptions(arguments);
        if (options.Help) {
            out << RenderUsage();
            return ExitDone;
        }
        if (options.ListEffects) {
            for (TAnimationOperation operation : EffectListOrder)
                out << Effects[operation].Name << '\n';
            return ExitDone;
        }
        Render(options, out);
        out.flush();
        return ExitDone;
    } catch (const ERenderInput& e) {
        out.flush();
        err << "trelvix-render: " << OneLine(e.what()) << '\n';
        return ExitBadInput;
    } catch (const EEffectFailed& e) {
        out.flush();
        err << "trelvix-render: " << OneLine(e.what()) << '\n';
        return ExitEffectError;
    }
}

} // namespace trelvix::render
