#include "component/Trelvix.h"

#include <exception>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "component/FrameComposition.h"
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
        static const int kind = QEvent::registerEventType();
        return static_cast<QEvent::Type>(kind);
    }
    explicit TEndEvent(bool endsRun) : QEvent(Kind()), EndsRun(endsRun) {}
    const bool EndsRun;
};

} // namespace

TTrelvix::TTrelvix(QWidget* owner)
    : TGraphicControl(owner), FInterval(std::make_shared<std::atomic<std::uint32_t>>(100))
{
    FAbout = std::make_unique<TStrings>();
    FAbout->Add("Component: TTrelvix");
    FAbout->Add("Version: 3.0.1");
    FAbout->Add("Author: The Trelvix developers");
    FAbout->Add("E-mail: trelvix@example.com");
    SetHeight(65);
    SetWidth(65);
    // Opaque: set by the base class, so the parent is never erased behind the control.
    Canvas().Brush.Color = clBtnFace;
    FActive = false;
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->OnChange = [this](TObject* sender) { BitmapChanged(sender); };
    FBackdrop = std::make_unique<TBitmap>();
    FBackdrop->OnChange = [this](TObject*) {
        FFittedBackdrop.Forget();
        Invalidate();
    };
    // Delta 10, Interval 100, Operation aoMarquee, Reverse False, Modifier amLeft, Steps 1 are
    // the members' initial values.
    CreateTimer();
}

TTrelvix::~TTrelvix()
{
    FBitmap.reset();
    FBackdrop.reset();
    FAbout.reset();
    if (FUseThread) {
        ReleaseThread();
    } else {
        delete FTimer;
        FTimer = nullptr;
    }
}

void TTrelvix::CreateTimer()
{
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(Interval());
    FTimer->OnTimer = [this](TObject* sender) { Tick(sender); };
}

// Lets the thread run out: terminated, and resumed until it really runs, it leaves its loop
// and frees itself. The control keeps nothing of it.
void TTrelvix::ReleaseThread()
{
    const std::shared_ptr<TThreadFlags> flags = std::move(FThreadFlags);
    FThread = nullptr;
    flags->Terminate();
    while (flags->Suspended())
        flags->Resume();
}

QStringList TTrelvix::AboutLines() const
{
    QStringList lines;
    for (const std::string& line : FAbout->Lines())
        lines << QString::fromStdString(line);
    return lines;
}

void TTrelvix::LoadAboutLines(const QStringList& lines)
{
    FAbout->Clear();
    for (const QString& line : lines)
        FAbout->Add(line.toStdString());
}

void TTrelvix::SetActive(bool value)
{
    if (value == FActive)
        return;
    if (value)
        Start();
    else
        Stop();
}

void TTrelvix::SetBitmap(const TBitmap* value)
{
    if (FActive)
        return;
    FBitmap->Assign(value);
    Invalidate();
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
    assign(&picture);
}

} // namespace

QPixmap TTrelvix::BitmapPixmap() const
{
    return PixmapOf(*FBitmap);
}

void TTrelvix::SetBitmapPixmap(const QPixmap& value)
{
    AssignPixmap(value, [this](const TBitmap* picture) { SetBitmap(picture); });
}

void TTrelvix::SetBackdrop(const TBitmap* value)
{
    if (FActive)
        return;
    FBackdrop->Assign(value);
    Invalidate();
}

QPixmap TTrelvix::BackdropPixmap() const
{
    return PixmapOf(*FBackdrop);
}

void TTrelvix::SetBackdropPixmap(const QPixmap& value)
{
    AssignPixmap(value, [this](const TBitmap* picture) { SetBackdrop(picture); });
}

void TTrelvix::SetColor(TColor value)
{
    if (!FActive)
        FColor = value;
}

void TTrelvix::SetInterval(std::uint32_t value)
{
    FInterval->store(value, std::memory_order_relaxed);
    if (FTimer)
        FTimer->SetInterval(value);
}

void TTrelvix::SetRGBOrder(TRGBOrder value)
{
    if (!FActive)
        FRGBOrder = value;
}

void TTrelvix::SetModifier(TAnimationModifier value)
{
    if (value != FModifier && !FActive)
        FModifier = value;
}

void TTrelvix::SetOperation(TAnimationOperation value)
{
    if (value != FOperation && !FActive)
        FOperation = value;
}

void TTrelvix::SetReverse(bool value)
{
    if (value != FReverse && !FActive)
        FReverse = value;
}

void TTrelvix::SetUseThread(bool value)
{
    if (value == FUseThread || FActive)
        return;
    FUseThread = value;
    if (value) {
        delete FTimer;
        FTimer = nullptr;
        FThread = NewThread<TTrelvixThread>(this, FInterval);
        FThreadFlags = FThread->Flags();
    } else {
        ReleaseThread();
        CreateTimer();
    }
}

void TTrelvix::SetEasingType(QEasingCurve::Type value)
{
    if (IsStandardCurve(value))
        SetEasing(QEasingCurve(value));
    else
        WarnNotStandardCurve("TTrelvix", value);
}

void TTrelvix::SetFillMode(TFillMode value)
{
    if (value == FFillMode || FActive)
        return;
    FFillMode = value;
    Invalidate();
}

void TTrelvix::Start()
{
    if (FActive)
        return;
    Reset();
    FRunOpen = true;
    FPacing.Run();
    if (FUseThread)
        FThreadFlags->Resume();
    else
        FTimer->SetEnabled(true);
    FActive = true;
}

void TTrelvix::Stop()
{
    if (!FActive)
        return;
    if (FUseThread) {
        if (!FThreadFlags->Suspended())
            FThreadFlags->Suspend();
    } else {
        FTimer->SetEnabled(false);
    }
    FPacing.Hold();
    FActive = false;
    FRunOpen = false;
}

void TTrelvix::Pause()
{
    if (!FActive || IsPaused())
        return;
    if (FUseThread)
        FThreadFlags->Suspend();
    else
        FTimer->SetEnabled(false);
    FPacing.Hold();
}

void TTrelvix::Resume()
{
    if (!FActive || !IsPaused())
        return;
    FPacing.Run();
    if (FUseThread)
        FThreadFlags->Resume();
    else
        FTimer->SetEnabled(true);
}

bool TTrelvix::IsPaused() const
{
    return FUseThread ? FThreadFlags->Suspended() : !FTimer->Enabled();
}

void TTrelvix::Reset()
{
    if (FindEffect(FOperation))
        FProgress = -1;
    FPacing.Restart();
}

const TBitmap& TTrelvix::ShownBitmap()
{
    return FFittedBitmap.Get(*FBitmap, FFillMode, FrameWidth(), FrameHeight(), Canvas().Brush.Color);
}

const TBitmap& TTrelvix::ShownBackdrop()
{
    return FFittedBackdrop.Get(*FBackdrop, FFillMode, FrameWidth(), FrameHeight(), Canvas().Brush.Color);
}

TEffectLayout TTrelvix::Layout()
{
    const TBitmap& picture = ShownBitmap();
    return {FrameWidth(), FrameHeight(), picture.Width(), picture.Height(), FDelta, FModifier};
}

bool TTrelvix::Painted() const
{
    // Empty for a control that is hidden (itself or a parent), of no size, or covered.
    return !visibleRegion().isEmpty();
}

void TTrelvix::Tick(TObject*)
{
    const TEffectInfo* effect = FindEffect(FOperation);
    if (FPacing.Timed() && effect)
        FProgress = FPacing.Progress(effect->End(Layout()));
    else
        FProgress = static_cast<std::int32_t>(static_cast<std::uint32_t>(FProgress) + static_cast<std::uint32_t>(FSteps));
    Invalidate();
    const QPointer<TTrelvix> alive(this);
    emit ProgressChanged(FProgress);
    if (alive && FActive && !Painted())
        FinishUnpainted();
}

void TTrelvix::FinishUnpainted()
{
    const TEffectInfo* effect = FindEffect(FOperation);
    if (!effect || ShownBitmap().Empty())
        return;  // a paint would draw no effect: nothing ends
    const TEffectEnd end = effect->End(Layout());
    if (!end.Reachable() || FProgress < end.Finishing)
        return;
    FProgress = static_cast<std::int32_t>(end.Value);
    AnnounceEnd(std::exchange(FRunOpen, false));
}

void TTrelvix::AnnounceEnd(bool endsRun)
{
    Stop();
    if (InPaintEvent())
        QCoreApplication::postEvent(this, new TEndEvent(endsRun));
    else
        RaiseEnd(endsRun);
}

void TTrelvix::RaiseEnd(bool endsRun)
{
    const QPointer<TTrelvix> alive(this);
    std::exception_ptr error;
    try {
        DoDone();
    } catch (...) {
        error = std::current_exception();
    }
    if (alive && endsRun)
        emit Finished();
    if (error)
        std::rethrow_exception(error);
}

bool TTrelvix::event(QEvent* event)
{
    if (event->type() != TEndEvent::Kind())
        return TGraphicControl::event(event);
    const bool endsRun = static_cast<TEndEvent*>(event)->EndsRun;
    CallHandler([this, endsRun] { RaiseEnd(endsRun); });
    return true;
}

void TTrelvix::DoDone()
{
    const QPointer<TTrelvix> alive(this);
    if (OnDone)
        OnDone(this);
    if (alive)
        emit Done();
}

void TTrelvix::BitmapChanged(TObject*)
{
    // An empty picture has no pixel (0, 0): the background goes back to the button face.
    Canvas().Brush.Color = FBitmap->Empty() ? clBtnFace : FBitmap->Canvas().Pixels(0, 0);
    FFittedBitmap.Forget();
    Invalidate();
}

void TTrelvix::Paint()
{
    const TColor background = Canvas().Brush.Color;
    std::optional<TBitmap> frame(std::in_place);
    const std::int32_t width = FrameWidth();
    const std::int32_t height = FrameHeight();
    const TBitmap& backdrop = ShownBackdrop();
    TDrawContext context{*frame, ShownBitmap(), width, height, FDelta, FModifier,
                         FReverse, FColor, FRGBOrder, FProgress};
    context.Backdrop = &backdrop;
    std::exception_ptr error;
    try {
        ComposeFrame(context, FOperation, background, Designing());
    } catch (...) {
        error = std::current_exception();
    }
    FProgress = context.Progress;  // as the paint settled it
    // Whatever was drawn reaches the screen, and the end of the effect is still handled,
    // before an error passes on.
    PresentFrame(Surface(), *frame, width, height, background, &backdrop);
    frame.reset();
    // The end is handled once the frame is on the screen: OnDone sees the final frame.
    ShowCanvas();
    // Nothing of the control is touched after this: a handler may have deleted it.
    if (context.Finished)
        AnnounceEnd(std::exchange(FRunOpen, false));
    if (error)
        std::rethrow_exception(error);
}

} // namespace trelvix
