/*
 * Plays an effect, from clock ticks to composed frames. A QTimer or a tick thread calls Tick,
 * which advances FProgress and emits Ticked; Compose draws the frame for that progress and copies
 * it to FImage. The end takes two steps: Compose sets FEndPending when the effect has finished,
 * and AnnounceEnd then stops the run and emits Finished, so the last frame can be shown first.
 * When Painted reports false, Tick ends the run itself.
 */
#include "quick/QuickRun.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>
#include <utility>

#include <QPointer>
#include <QtGlobal>

#include "component/FrameComposition.h"
#include "component/effects/EffectTable.h"
#include "quick/TickThread.h"

namespace trelvix {

// The interval is an atomic with shared ownership because the tick thread gets it too, and
// ReleaseThread does not wait for that thread to end.
TQuickRun::TQuickRun(QObject* parent)
    : QObject(parent), FInterval(std::make_shared<std::atomic<std::uint32_t>>(FSettings.Interval()))
{
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TQuickRun::Tick);
}

TQuickRun::~TQuickRun()
{
    ReleaseThread();
}

void TQuickRun::SetSettings(const TEffectSettings& settings)
{
    // During a run only these five settings are taken over; the others in the argument, such as
    // Operation, are dropped and must be set again once the run has stopped.
    if (!FActive) {
        FSettings = settings;
    } else {
        FSettings.SetDelta(settings.Delta());
        FSettings.SetSteps(settings.Steps());
        FSettings.SetInterval(settings.Interval());
        FSettings.SetDuration(settings.Duration());
        FSettings.SetEasing(settings.Easing());
    }
    FPacing.SetDuration(FSettings.Duration());
    FPacing.SetEasing(FSettings.Easing());
    const std::uint32_t interval = FSettings.Interval();
    // A paused run needs no restart here, since Resume calls RunClock, which reads the new
    // interval.
    if (FInterval->exchange(interval, std::memory_order_relaxed) != interval && FActive && !FPaused &&
        !FSettings.UseThread()) {
        // The timer ticks at the new interval from now (an Interval of 0 stops it).
        FTimer.stop();
        RunClock();
    }
}

void TQuickRun::SetPictures(TPicture picture, TPicture backdrop)
{
    if (FActive)
        return;
    FPicture = std::move(picture);
    FBackdrop = std::move(backdrop);
    FFittedPicture.Forget();
    FFittedBackdrop.Forget();
}

void TQuickRun::SetClock(TMonotonicClock clock)
{
    FPacing.SetClock(std::move(clock));
}

void TQuickRun::Start()
{
    if (FActive)
        return;
    // Starting at -1 makes the first untimed tick land on 0 when Steps is 1. With an unknown
    // operation the progress stays where it was.
    if (FindEffect(FSettings.Operation()))
        FProgress = -1;
    FPacing.Restart();
    FPacing.Run();
    FActive = true;
    FPaused = false;
    FEndPending = false;
    RunClock();
}

void TQuickRun::Stop()
{
    if (!FActive)
        return;
    HoldClock();
    ReleaseThread();
    FPacing.Hold();
    FActive = false;
    FPaused = false;
    FEndPending = false;
}

void TQuickRun::Pause()
{
    if (!FActive || FPaused)
        return;
    HoldClock();
    FPacing.Hold();
    FPaused = true;
}

void TQuickRun::Resume()
{
    if (!FActive || !FPaused)
        return;
    FPaused = false;
    FPacing.Run();
    RunClock();
}

void TQuickRun::RunClock()
{
    if (FSettings.UseThread()) {
        // One thread serves the whole run: Pause only suspends it, and Stop lets go of it.
        if (!FThreadFlags) {
            // Created suspended: the Resume below lets it start.
            TTickThread* thread = NewThread<TTickThread>([this] { Tick(); }, FInterval);
            FThreadFlags = thread->Flags();
        }
        if (FThreadFlags->Suspended())
            FThreadFlags->Resume();
    } else if (FSettings.Interval() > 0) {
        FTimer.start(static_cast<int>(std::min<std::uint32_t>(FSettings.Interval(), INT_MAX)));
    }
}

void TQuickRun::HoldClock()
{
    FTimer.stop();
    // Suspensions are counted, so a second one is never added here: the single Resume in RunClock
    // must be enough to undo it.
    if (FThreadFlags && !FThreadFlags->Suspended())
        FThreadFlags->Suspend();
}

void TQuickRun::ReleaseThread()
{
    // Terminated, and resumed until it really runs, the thread leaves its loop and frees
    // itself; no tick of it runs after this.
    const std::shared_ptr<TThreadFlags> flags = std::move(FThreadFlags);
    // The move above emptied FThreadFlags, so a repeated call ends here and the next RunClock
    // creates a new thread.
    if (!flags)
        return;
    flags->Terminate();
    while (flags->Suspended())
        flags->Resume();
}

TColor TQuickRun::Background() const
{
    // As the control's: the picture's top-left pixel; without a picture, Color.
    if (FPicture && !FPicture->Empty())
        return static_cast<TColor>(FPicture->ScanLine(0)[0]);
    return FSettings.Color();
}

const TBitmap& TQuickRun::ShownPicture(QSize size)
{
    if (!FPicture)
        return FNone;
    return FFittedPicture.Get(*FPicture, FSettings.FillMode(), size.width(), size.height(), Background());
}

const TBitmap& TQuickRun::ShownBackdrop(QSize size)
{
    if (!FBackdrop)
        return FNone;
    return FFittedBackdrop.Get(*FBackdrop, FSettings.FillMode(), size.width(), size.height(), Background());
}

TEffectLayout TQuickRun::Layout()
{
    const QSize size = FrameSize ? FrameSize() : QSize();
    const TBitmap& picture = ShownPicture(size);
    return {size.width(), size.height(), picture.Width(), picture.Height(), FSettings.Delta(), FSettings.Modifier()};
}

void TQuickRun::Tick()
{
    if (!FActive || FPaused)
        return;
    // Progress stands still from here on, so the final frame is not overrun while its end waits to
    // be announced.
    if (FEndPending) {
        // The last frame is composed; should it never reach the screen, the run ends here.
        if (Painted && !Painted())
            AnnounceEnd();
        return;
    }
    const TEffectInfo* effect = FindEffect(FSettings.Operation());
    // A timed run derives progress from the clock and the effect's end; otherwise Steps is added.
    // The sum is unsigned so that overflow wraps instead of being undefined: 2147483647 plus 1
    // becomes -2147483648.
    if (FPacing.Timed() && effect)
        FProgress = FPacing.Progress(effect->End(Layout()));
    else
        FProgress = static_cast<std::int32_t>(static_cast<std::uint32_t>(FProgress) +
                                              static_cast<std::uint32_t>(FSettings.Steps()));
    // A handler of Ticked may delete this object or stop the run, so both are checked before
    // anything else is done.
    const QPointer<TQuickRun> alive(this);
    emit Ticked();
    if (alive && FActive && !FEndPending && Painted && !Painted())
        FinishUnpainted();
}

void TQuickRun::FinishUnpainted()
{
    const TEffectInfo* effect = FindEffect(FSettings.Operation());
    if (!effect)
        return;
    const TEffectEnd end = effect->End(Layout());
    // An effect without a reachable end runs on until Stop; one that has an end must first have
    // come to its finishing progress.
    if (!end.Reachable() || FProgress < end.Finishing)
        return;
    FProgress = static_cast<std::int32_t>(end.Value);
    // AnnounceEnd returns without doing anything unless this is set.
    FEndPending = true;
    AnnounceEnd();
}

void TQuickRun::AnnounceEnd()
{
    if (!FActive || !FEndPending)
        return;
    // Stopping before the signal lets a handler call Start again at once, and nothing is touched
    // after the signal.
    Stop();
    emit Finished();
}

// Returns true just once in a run, for the frame that finishes it; that call sets FEndPending,
// which makes later calls return false. Finished is not emitted here but by AnnounceEnd.
bool TQuickRun::Compose()
{
    const QSize size = FrameSize ? FrameSize() : QSize();
    // A default QSize is -1 by -1, so a missing FrameSize gives a frame of 0 by 0.
    const std::int32_t width = std::max(size.width(), 0), height = std::max(size.height(), 0);
    const TColor background = Background();
    const TBitmap& backdrop = ShownBackdrop(size);
    const TBitmap& picture = ShownPicture(size);
    // The effect draws into this local frame; it is optional so that it can be freed before the
    // scene graph's image is allocated.
    std::optional<TBitmap> frame(std::in_place);
    TDrawContext context{*frame,           picture,           width,
                         height,           FSettings.Delta(), FSettings.Modifier(),
                         FSettings.Reverse(), FSettings.Color(), FSettings.RGBOrder(),
                         FProgress};
    context.Backdrop = &backdrop;
    context.Smooth = FSettings.Smooth();
    try {
        ComposeFrame(context, FSettings.Operation(), background, false);
    } catch (const std::exception& error) {
        // Whatever was drawn is shown; an effect that keeps failing is told of once.
        if (!std::exchange(FErrorTold, true))
            qWarning("Trelvix: %s", error.what());
    }
    // The context holds its own copy of the progress, so a value changed during composition has to
    // be brought back for the next tick.
    FProgress = context.Progress;
    bool finished = context.Finished;
    const TEffectInfo* effect = FindEffect(FSettings.Operation());
    if (picture.Empty() && effect) {
        // Nothing to play: the run ends where the effect ends on a picture of no size.
        const TEffectEnd end =
            effect->End({width, height, 0, 0, FSettings.Delta(), FSettings.Modifier()});
        if (end.Finishes(FProgress)) {
            FProgress = end.Clamp(FProgress);
            finished = true;
        }
    }
    PresentFrame(FFrame, *frame, width, height, background, &backdrop);
    frame.reset();

    // The scene graph's copy: the same pixels with an opaque top byte. An image that a texture
    // still holds is left to it.
    if (FImage.width() != width || FImage.height() != height || !FImage.isDetached())
        FImage = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
    if (!FImage.isNull()) {
        // A frame of one colour needs a single fill instead of a copy pixel by pixel: 0x00336699
        // fills as 0xFF336699.
        if (const std::optional<std::uint32_t> colour = FFrame.UniformColor()) {
            FImage.fill(*colour | 0xFF000000u);
        } else {
            // The const reference selects the const ScanLine, so the copy cannot write to FFrame.
            const TBitmap& shown = FFrame;
            for (std::int32_t y = 0; y < height; ++y) {
                const std::uint32_t* in = shown.ScanLine(y);
                auto* out = reinterpret_cast<std::uint32_t*>(FImage.scanLine(y));
                for (std::int32_t x = 0; x < width; ++x)
                    out[x] = in[x] | 0xFF000000u;
            }
        }
    }
    if (!finished || !FActive || FEndPending)
        return false;
    FEndPending = true;
    return true;
}

} // namespace trelvix
