#pragma once
#include <cstdint>
#include <memory>

#include <QEasingCurve>
#include <QPixmap>
#include <QStringList>

#include "Clock.h"
#include "EffectSettings.h"
#include "Types.h"
#include "../platform/graphics/Bitmap.h"
#include "../platform/graphics/Export.h"
#include "../platform/gui/GraphicControl.h"
#include "../platform/gui/StringList.h"

namespace trelvix {

class TTimer;
class TTrelvixThread;
class TTrelvixPrivate;

// The animation control. It holds a picture and, while active, advances Progress on every tick
// of its frame clock (a window timer, or a thread when UseThread is set) and repaints; every
// paint draws the frame of the chosen effect for the current Progress. When the effect reaches
// its end the control stops itself and raises OnDone.
//
// A tick advances Progress in one of two ways. With Duration 0 (the default) it adds Steps, so
// the length of a run follows from the effect, its sizes, Delta, Steps and Interval. With a
// Duration of some milliseconds the run lasts that long: Start notes the time, and every tick
// sets Progress from the time played so far, E × Easing(t / Duration) on the way (rounded
// to the nearest integer, ties to the even one) and at t >= Duration the value whose paint
// finishes the effect. E, the
// effect's end value, is taken from the table of effects on every tick, for the sizes of that
// moment. Pause holds the time, Resume lets it run on, Stop and Start begin again.
//
// The end of a run is reported three ways. OnDone, and the signal Done after it, keep the
// classic rule: raised by every paint that reports the effect's end, so a repaint of a stopped
// control raises them again for the effects that end at (not only past) their end value. The
// signal Finished comes once per run, after its last frame, and never from a later repaint.
// In a paint event all three come once the event is over, so that their handlers may delete
// the control or its window. A control that is not painted (never shown, hidden, on a page
// that is not current, of no size) ends its run at the tick that reaches the effect's end,
// without drawing.
//
// Most setters ignore new values while the control is active; Delta, Interval, Steps,
// Duration and Easing are taken at once. Every property has a change signal, emitted once per
// real change (never for a set to the value it has, nor for one the control ignores); Active's
// comes at Start and Stop, and at the end of a run before OnDone (after the paint event that
// ends it). The shared settings (TEffectSettings) can also be read and set as one value.
// Everything runs on the GUI thread.
class TRELVIX_EXPORT TTrelvix : public TGraphicControl {
    Q_OBJECT
    // Published properties, in the order a stored form applies them.
    Q_PROPERTY(QStringList About READ AboutLines WRITE LoadAboutLines NOTIFY AboutChanged)
    Q_PROPERTY(bool Active READ Active WRITE SetActive NOTIFY ActiveChanged STORED false)
    Q_PROPERTY(QPixmap Bitmap READ BitmapPixmap WRITE SetBitmapPixmap NOTIFY BitmapModified)
    Q_PROPERTY(QPixmap Backdrop READ BackdropPixmap WRITE SetBackdropPixmap NOTIFY BackdropChanged)
    Q_PROPERTY(int Color READ Color WRITE SetColor NOTIFY ColorChanged)
    Q_PROPERTY(int Delta READ Delta WRITE SetDelta NOTIFY DeltaChanged)
    Q_PROPERTY(uint Interval READ Interval WRITE SetInterval NOTIFY IntervalChanged)
    Q_PROPERTY(trelvix::TRGBOrder RGBOrder READ RGBOrder WRITE SetRGBOrder NOTIFY RGBOrderChanged)
    Q_PROPERTY(trelvix::TAnimationModifier Modifier READ Modifier WRITE SetModifier NOTIFY ModifierChanged)
    Q_PROPERTY(trelvix::TAnimationOperation Operation READ Operation WRITE SetOperation NOTIFY OperationChanged)
    Q_PROPERTY(bool Reverse READ Reverse WRITE SetReverse NOTIFY ReverseChanged)
    Q_PROPERTY(bool UseThread READ UseThread WRITE SetUseThread NOTIFY UseThreadChanged)
    Q_PROPERTY(int Steps READ Steps WRITE SetSteps NOTIFY StepsChanged)
    Q_PROPERTY(int Duration READ Duration WRITE SetDuration NOTIFY DurationChanged)
    // Forms cannot hold a whole curve: they store its type, which is all Qt Designer can edit.
    Q_PROPERTY(QEasingCurve Easing READ Easing WRITE SetEasing NOTIFY EasingChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QEasingCurve::Type EasingType READ EasingType WRITE SetEasingType NOTIFY EasingChanged)
    Q_PROPERTY(trelvix::TFillMode FillMode READ FillMode WRITE SetFillMode NOTIFY FillModeChanged)
    Q_PROPERTY(bool Smooth READ Smooth WRITE SetSmooth NOTIFY SmoothChanged)

public:
    explicit TTrelvix(QWidget* owner = nullptr);
    ~TTrelvix() override;

    // The control's own list of lines about the component. Assigning another list is ignored.
    TStrings* About();
    void SetAbout(const TStrings*) {}
    // Loads lines into the control's own list, as a stored form does.
    QStringList AboutLines() const;
    void LoadAboutLines(const QStringList& lines);

    bool Active() const;
    void SetActive(bool value);

    // The control's own picture. Assigning takes over the given picture's image (nullptr
    // empties it), unless the control is active.
    TBitmap* Bitmap();
    void SetBitmap(const TBitmap* value);
    QPixmap BitmapPixmap() const;
    void SetBitmapPixmap(const QPixmap& value);

    // The picture behind the control's picture, for going from one picture to another
    // (empty by default). The frame starts as the backdrop, unscaled at the top-left corner
    // with the background colour beyond it, and wherever an effect shows the background, the
    // backdrop shows: every effect becomes a transition from the backdrop to the picture
    // (Fade cross-fades; see the README's table for each effect), and the finishing paint
    // shows the picture over the backdrop (in reverse the backdrop alone). Assigning takes
    // over the given picture's image (nullptr empties it), unless the control is active.
    TBitmap* Backdrop();
    void SetBackdrop(const TBitmap* value);
    QPixmap BackdropPixmap() const;
    void SetBackdropPixmap(const QPixmap& value);

    TColor Color() const;
    void SetColor(TColor value);
    std::int32_t Delta() const;
    void SetDelta(std::int32_t value);
    std::uint32_t Interval() const;
    void SetInterval(std::uint32_t value);
    TRGBOrder RGBOrder() const;
    void SetRGBOrder(TRGBOrder value);
    TAnimationModifier Modifier() const;
    void SetModifier(TAnimationModifier value);
    TAnimationOperation Operation() const;
    void SetOperation(TAnimationOperation value);
    bool Reverse() const;
    void SetReverse(bool value);
    bool UseThread() const;
    void SetUseThread(bool value);
    std::int32_t Steps() const;
    void SetSteps(std::int32_t value);
    // The length of a run in milliseconds; 0 paces by ticks. Negative values are ignored.
    int Duration() const;
    void SetDuration(int value);
    // Any curve of Qt's, custom cubic Béziers included; linear by default.
    QEasingCurve Easing() const;
    void SetEasing(const QEasingCurve& value);
    // The type of Easing. Setting it chooses that standard curve; the types that need more
    // than a type (BezierSpline, TCBSpline, Custom) are refused with a warning: set such a
    // curve with SetEasing.
    QEasingCurve::Type EasingType() const;
    void SetEasingType(QEasingCurve::Type value);
    // The clock that timed runs read, by default the steady clock. Tests step their own; set
    // it while the control is inactive.
    void SetClock(TMonotonicClock clock);

    // How Bitmap and Backdrop fit the control (default Pad: unscaled at the top-left corner).
    // The fitted pictures are made when a paint first needs them after the picture, the size
    // or the mode changed, not on every frame. Ignored while the control is active.
    TFillMode FillMode() const;
    void SetFillMode(TFillMode value);

    // Whether the effects' stretching copies filter: a shrunk area shows the average of the
    // picture's pixels it covers, instead of their bitwise AND (the classic rule, which
    // speckles photos). Enlarging repeats pixels either way, so nothing moves. Default false;
    // ignored while the control is active.
    bool Smooth() const;
    void SetSmooth(bool value);

    // The settings above as one value. Setting it sets each of them by its own setter (the
    // same rules, the same change signals).
    TEffectSettings Settings() const;
    void SetSettings(const TEffectSettings& settings);

    TNotifyEvent OnDone;

    // The progress counter: -1 after Start, then set by every tick (see above), clamped by the
    // paint that draws the effect at or past its end.
    std::int32_t Progress() const;
    void SetProgress(std::int32_t value);

    bool IsPaused() const;
    void Tick(TObject* sender);
    void DoDone();
    void BitmapChanged(TObject* sender);

    // The frame clock in use: exactly one of them is present.
    TTimer* Timer() const;
    TTrelvixThread* Thread() const;

public Q_SLOTS:
    // Slots, so that a form can connect a button's clicked() to them.
    void Start();
    void Stop();
    void Pause();
    void Resume();
    void Reset();

Q_SIGNALS:
    // Raised after OnDone, for Qt code that prefers signals.
    void Done();
    // Raised once per run, after Done, when the run has reached the effect's end and its last
    // frame is on the screen (or, for a control that is not painted, at the tick that reaches
    // the end). Never raised by a later repaint, nor for a run that Stop ended.
    void Finished();
    // Raised on every tick with the Progress it set (the paint that follows may still clamp
    // it; the finishing paint of an effect that ends past E stores E).
    void ProgressChanged(int progress);

    // The properties' change signals. The picture's is BitmapModified (BitmapChanged is the
    // handler of the picture's OnChange, above): raised whenever the picture changes, by
    // assignment or by drawing on its canvas followed by its Changed().
    void AboutChanged();
    void ActiveChanged(bool active);
    void BitmapModified();
    void BackdropChanged();
    void ColorChanged(int color);
    void DeltaChanged(int delta);
    void IntervalChanged(uint interval);
    void RGBOrderChanged(trelvix::TRGBOrder order);
    void ModifierChanged(trelvix::TAnimationModifier modifier);
    void OperationChanged(trelvix::TAnimationOperation operation);
    void ReverseChanged(bool reverse);
    void UseThreadChanged(bool useThread);
    void StepsChanged(int steps);
    void DurationChanged(int duration);
    void EasingChanged(const QEasingCurve& easing);
    void FillModeChanged(trelvix::TFillMode fillMode);
    void SmoothChanged(bool smooth);

protected:
    void Paint() override;
    bool event(QEvent* event) override;

private:
    Q_DECLARE_PRIVATE_D(FPrivate, TTrelvix)
    const std::unique_ptr<TTrelvixPrivate> FPrivate;
};

} // namespace trelvix
