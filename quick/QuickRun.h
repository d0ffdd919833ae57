#pragma once
// The run of an effect that the Qt Quick types play: the counterpart of the control's run
// (Start, Stop, Pause, Resume, a tick, the paint that settles Progress and finds the end) for an
// item whose frames reach the screen through the scene graph.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>

#include "component/Clock.h"
#include "component/EffectSettings.h"
#include "component/PictureFit.h"
#include "component/TimePacing.h"
#include "platform/graphics/Bitmap.h"

namespace trelvix {

struct TEffectLayout;
class TThreadFlags;

// One run at a time, with the control's rules: Start sets Progress to -1 and lets the frame clock
// (a timer, or a thread with UseThread) tick; each tick sets Progress (adding Steps, or from the
// time played along the easing curve when Duration is above 0) and asks for a frame; each frame
// is composed as the control composes its paints (ComposeFrame, PresentFrame), which settles
// Progress and tells whether the run has reached the effect's end. The owner shows that frame,
// and once it is on the screen calls AnnounceEnd, which stops the run and emits Finished. A run
// whose frames are not painted (the owner says so) ends at the tick that reaches the end.
//
// A run without a picture plays the background (Color, or the backdrop) and ends as the effect
// would end on a picture of no size; Settings that shape a run (all but Delta, Steps,
// Interval, Duration and Easing) and the pictures wait while one plays.
//
// Everything runs on the GUI thread, but for Compose, which the scene graph may call on its
// render thread while the GUI thread waits.
class TQuickRun : public QObject {
    Q_OBJECT
public:
    using TPicture = std::shared_ptr<const TBitmap>;

    explicit TQuickRun(QObject* parent = nullptr);
    ~TQuickRun() override;

    const TEffectSettings& Settings() const { return FSettings; }
    // While a run plays only Delta, Steps, Interval, Duration and Easing are taken.
    void SetSettings(const TEffectSettings& settings);
    // The picture and the backdrop (nullptr: none); ignored while a run plays.
    void SetPictures(TPicture picture, TPicture backdrop);
    // The clock timed runs read, by default the steady clock.
    void SetClock(TMonotonicClock clock);
    // What the owner tells: the size of its frames in device pixels, and whether its frames
    // reach the screen.
    std::function<QSize()> FrameSize;
    std::function<bool()> Painted;

    bool Active() const { return FActive; }
    bool Paused() const { return FActive && FPaused; }
    std::int32_t Progress() const { return FProgress; }
    // As the control's: the next frame draws this Progress (and may settle it).
    void SetProgress(std::int32_t progress) { FProgress = progress; }

    void Start();
    void Stop();
    void Pause();
    void Resume();
    void Tick();

    // Composes the frame of the current Progress into Frame() and Image() (which holds the same
    // pixels, opaque, for the scene graph); whether it is the run's last. May run on the render
    // thread while the GUI thread waits.
    bool Compose();
    const TBitmap& Frame() const { return FFrame; }
    const QImage& Image() const { return FImage; }
    // The last frame of the run is on the screen: the run stops and Finished is emitted.
    void AnnounceEnd();
    bool EndPending() const { return FEndPending; }

Q_SIGNALS:
    // A tick has set Progress: the owner asks for a frame.
    void Ticked();
    // A run has reached the effect's end (emitted once per run, after it stopped).
    void Finished();

private:
    TEffectLayout Layout();
    const TBitmap& ShownPicture(QSize size);
    const TBitmap& ShownBackdrop(QSize size);
    TColor Background() const;
    void RunClock();
    void HoldClock();
    void ReleaseThread();
    void FinishUnpainted();

    TEffectSettings FSettings;
    TTimePacing FPacing;
    TPicture FPicture;
    TPicture FBackdrop;
    TBitmap FNone;  // the picture of a run without one
    TFittedPicture FFittedPicture;
    TFittedPicture FFittedBackdrop;
    std::int32_t FProgress = 0;
    bool FActive = false;
    bool FPaused = false;
    bool FEndPending = false;  // the last frame is composed and on its way to the screen
    bool FErrorTold = false;
    QTimer FTimer;
    std::shared_ptr<std::atomic<std::uint32_t>> FInterval;
    std::shared_ptr<TThreadFlags> FThreadFlags;  // the tick thread's, while one runs
    TBitmap FFrame;
    QImage FImage;
};

} // namespace trelvix
