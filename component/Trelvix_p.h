#pragma once
// The control's state and its inner workings, kept out of the installed header so that they
// can change without breaking programs built against the library.
#include <atomic>
#include <cstdint>
#include <memory>

#include "component/EffectSettings.h"
#include "component/PictureFit.h"
#include "component/TimePacing.h"
#include "component/Trelvix.h"
#include "platform/gui/Thread.h"
#include "platform/gui/Timer.h"

namespace trelvix {

struct TEffectLayout;

class TTrelvixPrivate {
    Q_DECLARE_PUBLIC(TTrelvix)

public:
    explicit TTrelvixPrivate(TTrelvix* control);

    void CreateTimer();
    // Lets the thread run out: terminated, and resumed until it really runs, it leaves its
    // loop and frees itself. The control keeps nothing of it.
    void ReleaseThread();
    // What the current effect's end depends on, as a paint would see it now.
    TEffectLayout Layout();
    // The pictures as the paints draw them: fitted by FillMode to the frame's size.
    const TBitmap& ShownBitmap();
    const TBitmap& ShownBackdrop();
    // Whether a paint event can reach the control: it is visible, has a size, and is not
    // covered by other widgets.
    bool Painted() const;
    // The end of an unpainted run at the tick that reaches it, as its finishing paint would
    // end it.
    void FinishUnpainted();
    // Stops the control and reports the end of the run; `endsRun` raises Finished.
    void AnnounceEnd(bool endsRun);
    void RaiseEnd(bool endsRun);
    // Sets Active and tells of the change: at once, or within a paint event once it is over.
    void SetActive(bool active);
    void NotifyActive();
    // Assigns `value` (nullptr: empty) to `picture`, Bitmap or Backdrop, and repaints, unless
    // the control is active; the change signal comes only when the image changed.
    void AssignPicture(TBitmap& picture, const TBitmap* value);

    TTrelvix* q_ptr;
    std::unique_ptr<TStrings> About;
    std::unique_ptr<TBitmap> Bitmap;
    std::unique_ptr<TBitmap> Backdrop;
    bool Active = false;
    int UntoldActiveChanges = 0;   // changes of Active that ActiveChanged has not told yet
    bool ActiveNotifyQueued = false;
    bool QuietBitmapChange = false;  // an assignment of the picture it already holds
    TEffectSettings Settings;
    std::shared_ptr<std::atomic<std::uint32_t>> Interval;  // Settings' Interval, for the thread
    TTimePacing Pacing;
    std::int32_t Progress = 0;
    bool RunOpen = false;  // a run has started and not ended yet
    TFittedPicture FittedBitmap;
    TFittedPicture FittedBackdrop;
    TTimer* Timer = nullptr;
    TTrelvixThread* Thread = nullptr;
    std::shared_ptr<TThreadFlags> ThreadFlags;  // Thread's flags; valid after it freed itself
};

} // namespace trelvix
