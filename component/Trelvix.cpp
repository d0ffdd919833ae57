#include "component/Trelvix.h"

#include <exception>
#include <optional>

#include "component/FrameComposition.h"
#include "component/TrelvixThread.h"
#include "component/effects/EffectTable.h"
#include "platform/gui/ImageFile.h"

namespace trelvix {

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
    FBackdrop->OnChange = [this](TObject*) { Invalidate(); };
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
}

void TTrelvix::Start()
{
    if (FActive)
        return;
    Reset();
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

TEffectLayout TTrelvix::Layout() const
{
    return {FrameWidth(), FrameHeight(), FBitmap->Width(), FBitmap->Height(), FDelta, FModifier};
}

void TTrelvix::Tick(TObject*)
{
    const TEffectInfo* effect = FindEffect(FOperation);
    if (FPacing.Timed() && effect)
        FProgress = FPacing.Progress(effect->End(Layout()));
    else
        FProgress = static_cast<std::int32_t>(static_cast<std::uint32_t>(FProgress) + static_cast<std::uint32_t>(FSteps));
    Invalidate();
    emit ProgressChanged(FProgress);
}

void TTrelvix::DoDone()
{
    if (OnDone)
        OnDone(this);
    emit Done();
}

void TTrelvix::BitmapChanged(TObject*)
{
    // An empty picture has no pixel (0, 0): the background goes back to the button face.
    Canvas().Brush.Color = FBitmap->Empty() ? clBtnFace : FBitmap->Canvas().Pixels(0, 0);
    Invalidate();
}

void TTrelvix::Paint()
{
    const TColor background = Canvas().Brush.Color;
    std::optional<TBitmap> frame(std::in_place);
    const std::int32_t width = FrameWidth();
    const std::int32_t height = FrameHeight();
    TDrawContext context{*frame, *FBitmap, width, height, FDelta, FModifier,
                         FReverse, FColor, FRGBOrder, FProgress};
    context.Backdrop = FBackdrop.get();
    std::exception_ptr error;
    try {
        ComposeFrame(context, FOperation, background, Designing());
    } catch (...) {
        error = std::current_exception();
    }
    // Whatever was drawn reaches the screen, and the end of the effect is still handled,
    // before an error passes on.
    PresentFrame(Surface(), *frame, width, height, background, FBackdrop.get());
    frame.reset();
    // The end is handled once the frame is on the screen: OnDone sees the final frame.
    ShowCanvas();
    if (context.Finished) {
        Stop();
        DoDone();
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace trelvix
