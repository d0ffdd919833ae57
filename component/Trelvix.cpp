/*
 * Plays an effect on a picture in a widget. A tick moves Progress on and asks for a repaint; the
 * paint composes the frame and, when the effect has finished, stops the run and raises its end. A
 * control that is not visible gets no paint, so Tick ends its run instead. UseThread decides
 * whether a timer or a thread exists as the driver, and Start and Stop switch that driver, the
 * pacing stopwatch, RunOpen and Active together. Handlers may delete the control, so code that
 * continues after calling them first checks a QPointer or touches only locals.
 */
#include "component/Trelvix.h"

#include <cstring>
#include <exception>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "component/FrameComposition.h"
#include "component/Trelvix_p.h"
#include "TrelvixVersion.h"
#include "component/TrelvixThread.h"
#include "component/effects/EffectTable.h"
#include "platform/gui/Application.h"
#include "platform/gui/ImageFile.h"

namespace trelvix {
namespace {

// The end of a run met in a paint event, raised once the event is over.
class TEndEvent : public QEvent {
public:
    static QEvent::Type Kind()
    {
        // Registered on first use and kept, so that sending and receiving compare the same number.
        static const int kind = QEvent::registerEventType();
        return static_cast<QEvent::Type>(kind);
    }
    explicit TEndEvent(bool endsRun) : QEvent(Kind()), EndsRun(endsRun) {}
    const bool EndsRun;
};

} // namespace

// The interval is also kept in a shared atomic, which the thread is given on creation: SetInterval
// can change it during a run, and it lives as long as either side holds it.
TTrelvixPrivate::TTrelvixPrivate(TTrelvix* control)
    : q_ptr(control), Interval(std::make_shared<std::atomic<std::uint32_t>>(Settings.Interval()))
{
}

TTrelvix::TTrelvix(QWidget* owner) : TGraphicControl(owner), FPrivate(std::make_unique<TTrelvixPrivate>(this))
{
    Q_D(TTrelvix);
    d->About = std::make_unique<TStrings>();
    d->About->Add("Component: TTrelvix");
    d->About->Add("Version: " TRELVIX_VERSION_STR);
    d->About->Add("Author: The Trelvix developers");
    d->About->Add("E-mail: trelvix@example.com");
    SetHeight(65);
    SetWidth(65);
    // Opaque: set by the base class, so the parent is never erased behind the control.
    Canvas().Brush.Color = clBtnFace;
    d->Bitmap = std::make_unique<TBitmap>();
    d->Bitmap->OnChange = [this](TObject* sender) { BitmapChanged(sender); };
    d->Backdrop = std::make_unique<TBitmap>();
    d->Backdrop->OnChange = [this, d](TObject*) {
        d->FittedBackdrop.Forget();
        Invalidate();
        // The flag silences a single notification, as exchange clears it on reading.
        if (!std::exchange(d->QuietBitmapChange, false))
            emit BackdropChanged();
    };
    // Delta 10, Interval 100, Operation aoMarquee, Reverse False, Modifier amLeft, Steps 1 are
    // the settings' defaults.
    d->CreateTimer();
}

TTrelvix::~TTrelvix()
{
    Q_D(TTrelvix);
    d->Bitmap.reset();
    d->Backdrop.reset();
    d->About.reset();
    // The setting tells which driver exists: SetUseThread changes both together.
    if (d->Settings.UseThread()) {
        d->ReleaseThread();
    } else {
        delete d->Timer;
        d->Timer = nullptr;
    }
}

void TTrelvixPrivate::CreateTimer()
{
    // The timer starts disabled; only Start and Resume enable it. SetUseThread also comes here, so
    // the interval is read from the settings as they are now.
    Q_Q(TTrelvix);
    Timer = new TTimer(q);
    Timer->SetEnabled(false);
    Timer->SetInterval(Settings.Interval());
    Timer->OnTimer = [q](TObject* sender) { q->Tick(sender); };
}

void TTrelvixPrivate::ReleaseThread()
{
    // The flags are moved to a local so that they outlast the cleared members. Terminate comes
    // before Resume: a suspended thread that wakes must already find the request to end. The loop
    // does not rely on one Resume being enough.
    const std::shared_ptr<TThreadFlags> flags = std::move(ThreadFlags);
    Thread = nullptr;
    flags->Terminate();
    while (flags->Suspended())
        flags->Resume();
}

TStrings* TTrelvix::About()
{
    return d_func()->About.get();
}

QStringList TTrelvix::AboutLines() const
{
    QStringList lines;
    for (const std::string& line : d_func()->About->Lines())
        lines << QString::fromStdString(line);
    return lines;
}

void TTrelvix::LoadAboutLines(const QStringList& lines)
{
    // Equal lines leave the list untouched and send no signal.
    if (lines == AboutLines())
        return;
    Q_D(TTrelvix);
    d->About->Clear();
    for (const QString& line : lines)
        d->About->Add(line.toStdString());
    emit AboutChanged();
}

bool TTrelvix::Active() const
{
    return d_func()->Active;
}

void TTrelvix::SetActive(bool value)
{
    if (value == Active())
        return;
    if (value)
        Start();
    else
        Stop();
}

void TTrelvixPrivate::SetActive(bool active)
{
    // Call this only with the opposite of the current value, as Start and Stop do after their
    // checks. NotifyActive relies on each counted change being a flip.
    Active = active;
    ++UntoldActiveChanges;
    NotifyActive();
}

void TTrelvixPrivate::NotifyActive()
{
    Q_Q(TTrelvix);
    // Changes during one paint event share a single queued call; the counter remembers how many
    // there were.
    if (q->InPaintEvent()) {
        // A handler may delete the control: it hears of the change once the event is over.
        if (!std::exchange(ActiveNotifyQueued, true))
            QMetaObject::invokeMethod(q, [this] { NotifyActive(); }, Qt::QueuedConnection);
        return;
    }
    ActiveNotifyQueued = false;
    // The count is taken before any signal, so a handler that starts or stops the control counts
    // from zero. A queued call may find 0 when a direct one has told the changes first.
    const int changes = std::exchange(UntoldActiveChanges, 0);
    if (changes == 0)
        return;
    // Active alternates: after an even number of untold changes it is back where it was, and
    // the value it left comes first.
    const QPointer<TTrelvix> alive(q);
    // Start and Stop within one paint event leave 2 changes and Active false: handlers hear true,
    // then false. After 3 changes they hear only the current value.
    if (changes % 2 == 0)
        emit q->ActiveChanged(!Active);
    if (alive)
        emit q->ActiveChanged(Active);
}

void TTrelvixPrivate::AssignPicture(TBitmap& picture, const TBitmap* value)
{
    if (Active)
        return;
    const std::int32_t width = value ? value->Width() : 0, height = value ? value->Height() : 0;
    const TBitmap& now = picture;  // read only: no pixel is written out for the comparison
    // A null value counts as 0 x 0, and Empty is tested before value is read, so null is not
    // dereferenced.
    const bool same = now.Width() == width && now.Height() == height &&
                      (now.Empty() || std::memcmp(now.Bits(), value->Bits(),
                                                      sizeof(std::uint32_t) * static_cast<std::size_t>(width) *
                                                          static_cast<std::size_t>(height)) == 0);
    // The picture is assigned (and the control repainted) either way; only a change is told.
    QuietBitmapChange = same;
    picture.Assign(value);
    // Cleared here too, in case Assign raised no change; otherwise the next real change would go
    // untold.
    QuietBitmapChange = false;
    q_func()->Invalidate();
}

TBitmap* TTrelvix::Bitmap()
{
    // This is the live picture: changes made through it arrive by OnChange and are not held back
    // while the control is active, as SetBitmap is.
    return d_func()->Bitmap.get();
}

void TTrelvix::SetBitmap(const TBitmap* value)
{
    Q_D(TTrelvix);
    d->AssignPicture(*d->Bitmap, value);
}

namespace {

QPixmap PixmapOf(const TBitmap& bitmap)
{
    return QPixmap::fromImage(ToQImage(bitmap));
}

// Hands a picture holding the pixmap's image (an empty one for a null pixmap) to `assign`.
template <typename Assign>
void AssignPixmap(const QPixmap& value, Assign assign)
{
    TBitmap picture;
    if (!value.isNull())
        AssignFromQImage(picture, value.toImage());
    // The picture ends with this function, so `assign` must not keep the pointer.
    assign(&picture);
}

} // namespace

QPixmap TTrelvix::BitmapPixmap() const
{
    return PixmapOf(*d_func()->Bitmap);
}

void TTrelvix::SetBitmapPixmap(const QPixmap& value)
{
    AssignPixmap(value, [this](const TBitmap* picture) { SetBitmap(picture); });
}

TBitmap* TTrelvix::Backdrop()
{
    return d_func()->Backdrop.get();
}

void TTrelvix::SetBackdrop(const TBitmap* value)
{
    Q_D(TTrelvix);
    d->AssignPicture(*d->Backdrop, value);
}

QPixmap TTrelvix::BackdropPixmap() const
{
    return PixmapOf(*d_func()->Backdrop);
}

void TTrelvix::SetBackdropPixmap(const QPixmap& value)
{
    AssignPixmap(value, [this](const TBitmap* picture) { SetBackdrop(picture); });
}

TColor TTrelvix::Color() const { return d_func()->Settings.Color(); }
std::int32_t TTrelvix::Delta() const { return d_func()->Settings.Delta(); }
std::uint32_t TTrelvix::Interval() const { return d_func()->Settings.Interval(); }
TRGBOrder TTrelvix::RGBOrder() const { return d_func()->Settings.RGBOrder(); }
TAnimationModifier TTrelvix::Modifier() const { return d_func()->Settings.Modifier(); }
TAnimationOperation TTrelvix::Operation() const { return d_func()->Settings.Operation(); }
bool TTrelvix::Reverse() const { return d_func()->Settings.Reverse(); }
bool TTrelvix::UseThread() const { return d_func()->Settings.UseThread(); }
std::int32_t TTrelvix::Steps() const { return d_func()->Settings.Steps(); }
int TTrelvix::Duration() const { return d_func()->Settings.Duration(); }
QEasingCurve TTrelvix::Easing() const { return d_func()->Settings.Easing(); }
QEasingCurve::Type TTrelvix::EasingType() const { return d_func()->Settings.Easing().type(); }
TFillMode TTrelvix::FillMode() const { return d_func()->Settings.FillMode(); }
bool TTrelvix::Smooth() const { return d_func()->Settings.Smooth(); }
TEffectSettings TTrelvix::Settings() const { return d_func()->Settings; }

// The settings below are ignored while the control is active.

void TTrelvix::SetColor(TColor value)
{
    Q_D(TTrelvix);
    // Active is tested first, so a refused call leaves the settings untouched. The setter's result
    // decides whether the signal is sent.
    if (!d->Active && d->Settings.SetColor(value))
        emit ColorChanged(value);
}

void TTrelvix::SetRGBOrder(TRGBOrder value)
{
    Q_D(TTrelvix);
    if (!d->Active && d->Settings.SetRGBOrder(value))
        emit RGBOrderChanged(value);
}

void TTrelvix::SetModifier(TAnimationModifier value)
{
    Q_D(TTrelvix);
    if (!d->Active && d->Settings.SetModifier(value))
        emit ModifierChanged(value);
}

void TTrelvix::SetOperation(TAnimationOperation value)
{
    Q_D(TTrelvix);
    if (!d->Active && d->Settings.SetOperation(value))
        emit OperationChanged(value);
}

void TTrelvix::SetReverse(bool value)
{
    Q_D(TTrelvix);
    if (!d->Active && d->Settings.SetReverse(value))
        emit ReverseChanged(value);
}

void TTrelvix::SetUseThread(bool value)
{
    Q_D(TTrelvix);
    if (d->Active || !d->Settings.SetUseThread(value))
        return;
    // The control is inactive here, so neither driver is running while they are exchanged. The old
    // one goes before the new one is made, and Timer is null as long as a thread is used.
    if (value) {
        delete d->Timer;
        d->Timer = nullptr;
        d->Thread = NewThread<TTrelvixThread>(this, d->Interval);
        d->ThreadFlags = d->Thread->Flags();
    } else {
        d->ReleaseThread();
        d->CreateTimer();
    }
    emit UseThreadChanged(value);
}

void TTrelvix::SetFillMode(TFillMode value)
{
    Q_D(TTrelvix);
    if (d->Active || !d->Settings.SetFillMode(value))
        return;
    // The fitted copies need no Forget: the mode is part of their key, so the next paint fits them
    // again.
    Invalidate();
    emit FillModeChanged(value);
}

void TTrelvix::SetSmooth(bool value)
{
    Q_D(TTrelvix);
    if (d->Active || !d->Settings.SetSmooth(value))
        return;
    Invalidate();
    emit SmoothChanged(value);
}

// The settings below are taken at once, also while the control is active.

void TTrelvix::SetDelta(std::int32_t value)
{
    // In a timed run the next tick works out the effect's end with the new Delta, since Layout
    // reads it from the settings.
    if (d_func()->Settings.SetDelta(value))
        emit DeltaChanged(value);
}

void TTrelvix::SetSteps(std::int32_t value)
{
    if (d_func()->Settings.SetSteps(value))
        emit StepsChanged(value);
}

void TTrelvix::SetInterval(std::uint32_t value)
{
    Q_D(TTrelvix);
    if (!d->Settings.SetInterval(value))
        return;
    // Relaxed order is enough, as no other data is handed over with the number.
    d->Interval->store(value, std::memory_order_relaxed);
    if (d->Timer)
        d->Timer->SetInterval(value);
    emit IntervalChanged(value);
}

void TTrelvix::SetDuration(int value)
{
    Q_D(TTrelvix);
    if (!d->Settings.SetDuration(value))
        return;
    // The pacing keeps its own duration and curve, so a change to the settings must be repeated
    // there.
    d->Pacing.SetDuration(value);
    emit DurationChanged(value);
}

void TTrelvix::SetEasing(const QEasingCurve& value)
{
    Q_D(TTrelvix);
    if (!d->Settings.SetEasing(value))
        return;
    d->Pacing.SetEasing(value);
    emit EasingChanged(value);
}

void TTrelvix::SetEasingType(QEasingCurve::Type value)
{
    Q_D(TTrelvix);
    if (!d->Settings.SetEasingType(value, "TTrelvix"))
        return;
    d->Pacing.SetEasing(d->Settings.Easing());
    emit EasingChanged(d->Settings.Easing());
}

void TTrelvix::SetSettings(const TEffectSettings& settings)
{
    // Each value goes through its own setter, with its own signal and checks. On an active control
    // only Delta, Steps, Interval, Duration and Easing are therefore taken; the others keep their
    // old values.
    SetOperation(settings.Operation());
    SetModifier(settings.Modifier());
    SetReverse(settings.Reverse());
    SetDelta(settings.Delta());
    SetSteps(settings.Steps());
    SetInterval(settings.Interval());
    SetDuration(settings.Duration());
    SetEasing(settings.Easing());
    SetColor(settings.Color());
    SetUseThread(settings.UseThread());
    SetRGBOrder(settings.RGBOrder());
    SetFillMode(settings.FillMode());
    SetSmooth(settings.Smooth());
}

void TTrelvix::SetClock(TMonotonicClock clock)
{
    d_func()->Pacing.SetClock(std::move(clock));
}

std::int32_t TTrelvix::Progress() const
{
    return d_func()->Progress;
}

void TTrelvix::SetProgress(std::int32_t value)
{
    // Neither repaints nor emits. A run paced by ticks counts on from this value, while the next
    // tick of a timed effect replaces it.
    d_func()->Progress = value;
}

TTimer* TTrelvix::Timer() const
{
    return d_func()->Timer;
}

TTrelvixThread* TTrelvix::Thread() const
{
    return d_func()->Thread;
}

void TTrelvix::Start()
{
    Q_D(TTrelvix);
    if (d->Active)
        return;
    // Reset puts Progress at -1, so with Steps 1 the first tick of a run paced by ticks gives 0.
    Reset();
    d->RunOpen = true;
    d->Pacing.Run();
    if (d->Settings.UseThread())
        d->ThreadFlags->Resume();
    else
        d->Timer->SetEnabled(true);
    // Comes last because its signal can run a handler that stops or deletes the control.
    d->SetActive(true);
}

void TTrelvix::Stop()
{
    Q_D(TTrelvix);
    if (!d->Active)
        return;
    if (d->Settings.UseThread()) {
        // A paused run can be stopped too, and its thread is already suspended.
        if (!d->ThreadFlags->Suspended())
            d->ThreadFlags->Suspend();
    } else {
        d->Timer->SetEnabled(false);
    }
    d->Pacing.Hold();
    // Closes the run, so that a later finishing paint does not emit Finished for it. Callers that
    // end a run take the flag before they come here.
    d->RunOpen = false;
    d->SetActive(false);
}

void TTrelvix::Pause()
{
    Q_D(TTrelvix);
    // A pause leaves Active and RunOpen true: the settings that are locked during a run stay
    // locked, and Start does nothing until Stop.
    if (!d->Active || IsPaused())
        return;
    if (d->Settings.UseThread())
        d->ThreadFlags->Suspend();
    else
        d->Timer->SetEnabled(false);
    d->Pacing.Hold();
}

void TTrelvix::Resume()
{
    Q_D(TTrelvix);
    if (!d->Active || !IsPaused())
        return;
    // The stopwatch goes on from the time it held, so the pause does not count as played time.
    d->Pacing.Run();
    if (d->Settings.UseThread())
        d->ThreadFlags->Resume();
    else
        d->Timer->SetEnabled(true);
}

bool TTrelvix::IsPaused() const
{
    Q_D(const TTrelvix);
    // Read from the driver, not from a flag of its own. It is therefore also true for a control
    // that is not running, which is why Pause and Resume test Active as well.
    return d->Settings.UseThread() ? d->ThreadFlags->Suspended() : !d->Timer->Enabled();
}

void TTrelvix::Reset()
{
    Q_D(TTrelvix);
    // An operation without an effect keeps its Progress. The stopwatch returns to 0 in either case
    // and keeps running if it was, so Reset can also restart a run in progress.
    if (FindEffect(d->Settings.Operation()))
        d->Progress = -1;
    d->Pacing.Restart();
}

const TBitmap& TTrelvixPrivate::ShownBitmap()
{
    Q_Q(TTrelvix);
    // Bars take the canvas brush's colour, which is the background Paint uses. With Pad the result
    // is the picture itself, otherwise the cached copy, which a later fit overwrites.
    return FittedBitmap.Get(*Bitmap, Settings.FillMode(), q->FrameWidth(), q->FrameHeight(), q->Canvas().Brush.Color);
}

const TBitmap& TTrelvixPrivate::ShownBackdrop()
{
    Q_Q(TTrelvix);
    return FittedBackdrop.Get(*Backdrop, Settings.FillMode(), q->FrameWidth(), q->FrameHeight(),
                              q->Canvas().Brush.Color);
}

TEffectLayout TTrelvixPrivate::Layout()
{
    Q_Q(TTrelvix);
    // Uses the fitted picture's size, as Paint does, so that Tick and the paint work out the same
    // end for the effect.
    const TBitmap& picture = ShownBitmap();
    return {q->FrameWidth(), q->FrameHeight(), picture.Width(), picture.Height(), Settings.Delta(),
            Settings.Modifier()};
}

bool TTrelvixPrivate::Painted() const
{
    // Empty for a control that is hidden (itself or a parent), of no size, or covered.
    return !q_func()->visibleRegion().isEmpty();
}

void TTrelvix::Tick(TObject*)
{
    Q_D(TTrelvix);
    const TEffectInfo* effect = FindEffect(d->Settings.Operation());
    // A timed run derives Progress from the clock, so late ticks skip ahead instead of lengthening
    // it. Otherwise Steps is added, 4 with Steps 3 giving 7; the sum is unsigned because signed
    // overflow is undefined, so it wraps past INT32_MAX.
    if (d->Pacing.Timed() && effect)
        d->Progress = d->Pacing.Progress(effect->End(d->Layout()));
    else
        d->Progress = static_cast<std::int32_t>(static_cast<std::uint32_t>(d->Progress) +
                                                static_cast<std::uint32_t>(d->Settings.Steps()));
    Invalidate();
    const QPointer<TTrelvix> alive(this);
    emit ProgressChanged(d->Progress);
    // A visible control leaves the end to its paint. The handler may have stopped the run or
    // deleted the control, so both are checked first.
    if (alive && d->Active && !d->Painted())
        d->FinishUnpainted();
}

void TTrelvixPrivate::FinishUnpainted()
{
    const TEffectInfo* effect = FindEffect(Settings.Operation());
    if (!effect || ShownBitmap().Empty())
        return;  // a paint would draw no effect: nothing ends
    const TEffectEnd end = effect->End(Layout());
    // The same test a paint would make, plus Reachable: an end that cannot be reached must not
    // stop the run.
    if (!end.Reachable() || Progress < end.Finishing)
        return;
    // Progress is left where a finishing paint would leave it: with Value and Finishing both 20, a
    // tick that jumped to 23 ends at 20.
    Progress = static_cast<std::int32_t>(end.Value);
    // RunOpen is read before the call because Stop, inside it, clears the flag.
    AnnounceEnd(std::exchange(RunOpen, false));
}

void TTrelvixPrivate::AnnounceEnd(bool endsRun)
{
    Q_Q(TTrelvix);
    const QPointer<TTrelvix> alive(q);
    // Stopping first means that handlers of the end find the control inactive and may change its
    // settings or start it again.
    q->Stop();
    if (!alive)
        return;  // a handler of ActiveChanged deleted the control
    // Inside a paint event the end is posted, so that its handlers run after the event. Qt owns
    // the posted event and drops it if the control is destroyed before delivery.
    if (q->InPaintEvent())
        QCoreApplication::postEvent(q, new TEndEvent(endsRun));
    else
        RaiseEnd(endsRun);
}

void TTrelvixPrivate::RaiseEnd(bool endsRun)
{
    Q_Q(TTrelvix);
    const QPointer<TTrelvix> alive(q);
    std::exception_ptr error;
    // An error from a Done handler is held until Finished has been emitted, then passed on. Done
    // is raised for each finishing paint, also a repaint after the run; Finished only for the one
    // that closed an open run.
    try {
        q->DoDone();
    } catch (...) {
        error = std::current_exception();
    }
    if (alive && endsRun)
        emit q->Finished();
    if (error)
        std::rethrow_exception(error);
}

bool TTrelvix::event(QEvent* event)
{
    if (event->type() != TEndEvent::Kind())
        return TGraphicControl::event(event);
    // The answer travels with the event: RunOpen was cleared when the end was met, and a new run
    // may have opened it since.
    const bool endsRun = static_cast<TEndEvent*>(event)->EndsRun;
    CallHandler([this, endsRun] { d_func()->RaiseEnd(endsRun); });
    return true;
}

void TTrelvix::DoDone()
{
    const QPointer<TTrelvix> alive(this);
    // OnDone runs before the signal; if it throws, Done is not emitted.
    if (OnDone)
        OnDone(this);
    if (alive)
        emit Done();
}

void TTrelvix::BitmapChanged(TObject*)
{
    Q_D(TTrelvix);
    // An empty picture has no pixel (0, 0): the background goes back to the button face.
    Canvas().Brush.Color = d->Bitmap->Empty() ? clBtnFace : d->Bitmap->Canvas().Pixels(0, 0);
    // Only the picture's own copy is dropped. The backdrop's copy has the bar colour in its key,
    // so a new background colour makes it fit again by itself.
    d->FittedBitmap.Forget();
    Invalidate();
    if (!std::exchange(d->QuietBitmapChange, false))
        emit BitmapModified();
}

void TTrelvix::Paint()
{
    Q_D(TTrelvix);
    const TColor background = Canvas().Brush.Color;
    // Held in an optional so that it can be freed before the handlers run, not at the end of the
    // method.
    std::optional<TBitmap> frame(std::in_place);
    const std::int32_t width = FrameWidth();
    const std::int32_t height = FrameHeight();
    const TBitmap& backdrop = d->ShownBackdrop();
    const TEffectSettings& settings = d->Settings;
    // The context takes its settings and sizes once, so the whole frame is composed from one set
    // of values. Only its Progress is written back afterwards.
    TDrawContext context{*frame,           d->ShownBitmap(), width,           height,
                         settings.Delta(), settings.Modifier(), settings.Reverse(), settings.Color(),
                         settings.RGBOrder(), d->Progress};
    context.Backdrop = &backdrop;
    context.Smooth = settings.Smooth();
    std::exception_ptr error;
    try {
        ComposeFrame(context, settings.Operation(), background, Designing());
    } catch (...) {
        // Held until the frame is shown and the end is handled, then thrown again below.
        error = std::current_exception();
    }
    d->Progress = context.Progress;  // as the paint settled it
    // Whatever was drawn reaches the screen, and the end of the effect is still handled,
    // before an error passes on.
    PresentFrame(Surface(), *frame, width, height, background, &backdrop);
    frame.reset();
    // The end is handled once the frame is on the screen: OnDone sees the final frame.
    ShowCanvas();
    // Nothing of the control is touched after this: a handler may have deleted it.
    if (context.Finished)
        d->AnnounceEnd(std::exchange(d->RunOpen, false));
    // `error` is a local, so this holds even after a handler has deleted the control.
    if (error)
        std::rethrow_exception(error);
}

} // namespace trelvix
