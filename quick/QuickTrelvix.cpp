/*
 * Drives one effect run from QML and hands its composed frames to the scene graph. Property
 * setters store into FSettings and push it to FRun; start() or PlayPictures() marks the item
 * running, and BeginWhenTaken() starts FRun once its pictures are there. A tick asks for an
 * update, updatePaintNode() composes and uploads the frame, and the window's frameSwapped leads
 * through FrameShown() and FRun.AnnounceEnd() to RunFinished(), which resets the state and emits
 * finished(). FRunning is the item's own state and can be true before FRun is active, while
 * pictures are pending or the declaration is incomplete.
 */
#include "quick/QuickTrelvix.h"

#include <chrono>
#include <cmath>

#include <QQmlInfo>
#include <QQuickWindow>
#include <QSGImageNode>

#include "platform/graphics/Color.h"
#include "quick/SettingChecks.h"

namespace trelvix {
namespace {

// The channel orders as rgbOrder names them, in TRGBOrder's order.
constexpr const char* OrderNames[] = {"RGB", "RBG", "GRB", "GBR", "BRG", "BGR"};

// toRgb() first, because a QColor may hold another colour model such as HSV. Alpha is dropped, so
// a half-transparent red is stored as plain red and color() reads back opaque.
TColor ToColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return RGBColor(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                    static_cast<std::uint8_t>(rgb.blue()));
}

} // namespace

TQuickTrelvix::TQuickTrelvix(QQuickItem* parent)
    : QQuickItem(parent), FSource(this, "source"), FBackdrop(this, "backdrop")
{
    // Without this flag the scene graph does not call updatePaintNode(), and nothing would be
    // drawn.
    setFlag(ItemHasContents);
    // Qt Quick's own smooth (true unless the item is told otherwise) picks the filtered stretch.
    FSettings.SetSmooth(smooth());
    FRun.SetSettings(FSettings);
    connect(this, &QQuickItem::smoothChanged, this, [this](bool value) {
        if (FSettings.SetSmooth(value))
            SettingsChanged();
    });
    // Both callbacks capture this without a guard; that holds because FRun is a member and is
    // destroyed with the item.
    FRun.FrameSize = [this] { return FrameSize(); };
    FRun.Painted = [this] { return Painted(); };
    connect(&FRun, &TQuickRun::Ticked, this, [this] {
        update();
        TellProgress();
    });
    connect(&FRun, &TQuickRun::Finished, this, &TQuickTrelvix::RunFinished);
    connect(&FSource, &TQuickPicture::StatusChanged, this, &TQuickTrelvix::statusChanged);
    // Loaded refreshes the picture shown between runs, while Settled retries a start that was
    // waiting. BeginWhenTaken() checks both pictures itself, so the order in which they settle
    // does not matter.
    for (TQuickPicture* picture : {&FSource, &FBackdrop}) {
        connect(picture, &TQuickPicture::Loaded, this, &TQuickTrelvix::PicturesChanged);
        connect(picture, &TQuickPicture::Settled, this, &TQuickTrelvix::BeginWhenTaken);
    }
}

TQuickTrelvix::~TQuickTrelvix() = default;

QUrl TQuickTrelvix::source() const { return FSource.Url(); }
QUrl TQuickTrelvix::backdrop() const { return FBackdrop.Url(); }
QQuickItem* TQuickTrelvix::sourceItem() const { return FSource.Item(); }
QQuickItem* TQuickTrelvix::backdropItem() const { return FBackdrop.Item(); }
// These getters, like the setters below, cast directly between the QML enumerations and the
// settings' own, so both must keep the same order of values.
TQuickTrelvix::Status TQuickTrelvix::status() const { return static_cast<Status>(FSource.Status()); }
TQuickTrelvix::FillMode TQuickTrelvix::fillMode() const { return static_cast<FillMode>(FSettings.FillMode()); }
TQuickTrelvix::Effect TQuickTrelvix::effect() const { return static_cast<Effect>(FSettings.Operation()); }
TQuickTrelvix::Direction TQuickTrelvix::direction() const { return static_cast<Direction>(FSettings.Modifier()); }
bool TQuickTrelvix::reversed() const { return FSettings.Reverse(); }
int TQuickTrelvix::delta() const { return FSettings.Delta(); }
int TQuickTrelvix::steps() const { return FSettings.Steps(); }
int TQuickTrelvix::interval() const { return static_cast<int>(FSettings.Interval()); }
int TQuickTrelvix::duration() const { return FSettings.Duration(); }
QEasingCurve TQuickTrelvix::easing() const { return FSettings.Easing(); }
QColor TQuickTrelvix::color() const { return QColor::fromRgb(static_cast<QRgb>(ColorToRGB(FSettings.Color()))); }
QString TQuickTrelvix::rgbOrder() const { return QString::fromLatin1(OrderNames[FSettings.RGBOrder()]); }
bool TQuickTrelvix::useThread() const { return FSettings.UseThread(); }
bool TQuickTrelvix::running() const { return FRunning; }
bool TQuickTrelvix::paused() const { return FPaused; }
int TQuickTrelvix::progress() const { return FRun.Progress(); }
QObject* TQuickTrelvix::clock() const { return FClock; }

void TQuickTrelvix::setSource(const QUrl& url)
{
    if (FSource.SetUrl(url))
        emit sourceChanged();
}

void TQuickTrelvix::setBackdrop(const QUrl& url)
{
    if (FBackdrop.SetUrl(url))
        emit backdropChanged();
}

void TQuickTrelvix::setSourceItem(QQuickItem* item)
{
    if (!FSource.SetItem(item))
        return;
    // Handed to the run before the signal, so that a handler of sourceItemChanged already finds
    // the new picture in place.
    PicturesChanged();
    emit sourceItemChanged();
}

void TQuickTrelvix::setBackdropItem(QQuickItem* item)
{
    if (!FBackdrop.SetItem(item))
        return;
    PicturesChanged();
    emit backdropItemChanged();
}

void TQuickTrelvix::setFillMode(FillMode mode)
{
    // The enumeration has int as its type, so QML can pass any number. The test relies on Pad
    // being the first value and PreserveAspectCrop the last.
    if (mode < Pad || mode > PreserveAspectCrop) {
        qmlWarning(this).nospace() << "fillMode " << static_cast<int>(mode) << " is none of Pad, Stretch, PreserveAspectFit, "
                         << "PreserveAspectCrop and is ignored";
        return;
    }
    if (!FSettings.SetFillMode(static_cast<TFillMode>(mode)))
        return;
    SettingsChanged();
    emit fillModeChanged();
}

void TQuickTrelvix::setEffect(Effect effect)
{
    // The range check stands first, so a refused number is never cast or stored. A setter that
    // returns false ends the call with neither a redraw nor a signal.
    if (!EffectInRange(this, effect) || !FSettings.SetOperation(static_cast<TAnimationOperation>(effect)))
        return;
    SettingsChanged();
    emit effectChanged();
}

void TQuickTrelvix::setDirection(Direction direction)
{
    if (!DirectionInRange(this, direction) || !FSettings.SetModifier(static_cast<TAnimationModifier>(direction)))
        return;
    SettingsChanged();
    emit directionChanged();
}

void TQuickTrelvix::setReversed(bool reversed)
{
    if (!FSettings.SetReverse(reversed))
        return;
    SettingsChanged();
    emit reversedChanged();
}

void TQuickTrelvix::setDelta(int delta)
{
    if (!FSettings.SetDelta(delta))
        return;
    SettingsChanged();
    emit deltaChanged();
}

void TQuickTrelvix::setSteps(int steps)
{
    if (!FSettings.SetSteps(steps))
        return;
    SettingsChanged();
    emit stepsChanged();
}

void TQuickTrelvix::setInterval(int milliseconds)
{
    // Checked as an int before the cast: -1 would otherwise turn into 4294967295 as an unsigned
    // 32-bit number.
    if (!MillisecondsInRange(this, "interval", milliseconds, 0) ||
        !FSettings.SetInterval(static_cast<std::uint32_t>(milliseconds)))
        return;
    SettingsChanged();
    emit intervalChanged();
}

void TQuickTrelvix::setDuration(int milliseconds)
{
    if (!MillisecondsInRange(this, "duration", milliseconds, 0) || !FSettings.SetDuration(milliseconds))
        return;
    SettingsChanged();
    emit durationChanged();
}

void TQuickTrelvix::setEasing(const QEasingCurve& curve)
{
    if (!FSettings.SetEasing(curve))
        return;
    SettingsChanged();
    emit easingChanged();
}

void TQuickTrelvix::setColor(const QColor& color)
{
    if (!FSettings.SetColor(ToColor(color)))
        return;
    SettingsChanged();
    emit colorChanged();
}

void TQuickTrelvix::setRgbOrder(const QString& order)
{
    // The index of the matching name is the TRGBOrder value: "GBR" matches at i = 3. The
    // comparison is case-sensitive, so "rgb" falls through to the warning. A match returns even
    // when the order is unchanged, so the warning is only reached when no name fits.
    for (int i = 0; i < static_cast<int>(std::size(OrderNames)); ++i) {
        if (order != QLatin1String(OrderNames[i]))
            continue;
        if (FSettings.SetRGBOrder(static_cast<TRGBOrder>(i))) {
            SettingsChanged();
            emit rgbOrderChanged();
        }
        return;
    }
    qmlWarning(this).noquote() << QStringLiteral("rgbOrder \"%1\" is none of RGB, RBG, GRB, GBR, BRG, BGR and is ignored")
                                      .arg(order);
}

void TQuickTrelvix::setUseThread(bool useThread)
{
    if (!FSettings.SetUseThread(useThread))
        return;
    SettingsChanged();
    emit useThreadChanged();
}

void TQuickTrelvix::setClock(QObject* clock)
{
    if (clock == FClock)
        return;
    FClock = clock;
    emit clockChanged();
}

// Goes through the property setters where they fit, so their checks and signals apply. Interval,
// colour and channel order are already in the settings' own types and are stored directly, without
// the conversions from QML types.
void TQuickTrelvix::SetSettings(const TEffectSettings& settings)
{
    setEffect(static_cast<Effect>(settings.Operation()));
    setDirection(static_cast<Direction>(settings.Modifier()));
    setReversed(settings.Reverse());
    setDelta(settings.Delta());
    setSteps(settings.Steps());
    if (FSettings.SetInterval(settings.Interval()))
        emit intervalChanged();
    setDuration(settings.Duration());
    setEasing(settings.Easing());
    if (FSettings.SetColor(settings.Color()))
        emit colorChanged();
    if (FSettings.SetRGBOrder(settings.RGBOrder()))
        emit rgbOrderChanged();
    setUseThread(settings.UseThread());
    setFillMode(static_cast<FillMode>(settings.FillMode()));
    // Sets the item's own property; a change reaches FSettings through the smoothChanged
    // connection made in the constructor.
    setSmooth(settings.Smooth());
    // The values stored directly above have not been passed to the run yet; this call does it.
    SettingsChanged();
}

void TQuickTrelvix::SettingsChanged()
{
    // A run takes what it takes at once; the rest waits for the next run.
    FRun.SetSettings(FSettings);
    update();
}

void TQuickTrelvix::PicturesChanged()
{
    // FPlaysGiven stays true after a given run has ended, so the item's own pictures do not
    // replace the given ones until start() clears it.
    if (FRunning || FPlaysGiven)
        return;  // the next run takes them
    FRun.SetPictures(FSource.Picture(), FBackdrop.Picture());
    update();
}

void TQuickTrelvix::start()
{
    if (FRunning)
        return;
    FPlaysGiven = false;
    // Emits runningChanged before the run begins. If a handler calls stop() there,
    // BeginWhenTaken() finds FRunning false and starts nothing.
    SetRunningState(true);
    // A run asked for while the item is being made (running: true in its declaration) waits
    // for the rest of the declaration, its pictures and its size: componentComplete() begins it.
    if (isComponentComplete())
        TakeLooksAndBegin();
}

void TQuickTrelvix::TakeLooksAndBegin()
{
    // The items' looks are taken now, at the frame's size; the run begins once every picture
    // is there.
    const QSize size = FrameSize();
    FSource.Take(size, color());
    FBackdrop.Take(size, color());
    // With nothing pending this starts the run at once; otherwise it returns, and a later Settled
    // signal calls it again.
    BeginWhenTaken();
}

void TQuickTrelvix::componentComplete()
{
    QQuickItem::componentComplete();
    if (FRunning && !FPlaysGiven && !FRun.Active())
        TakeLooksAndBegin();
}

void TQuickTrelvix::PlayPictures(TQuickRun::TPicture picture, TQuickRun::TPicture backdrop)
{
    // Ends the current run first: BeginWhenTaken() does nothing while FRun is active, and
    // SetRunningState(true) would emit no signal for the new run.
    stop();
    FPlaysGiven = true;
    FGivenPicture = std::move(picture);
    FGivenBackdrop = std::move(backdrop);
    SetRunningState(true);
    BeginWhenTaken();
}

void TQuickTrelvix::ReleasePictures()
{
    // The run ignores new pictures while it plays, so it must be stopped before it can let go of
    // its own references.
    stop();
    FGivenPicture.reset();
    FGivenBackdrop.reset();
    FRun.SetPictures(nullptr, nullptr);
    update();
}

// May be called at any time and repeatedly: it acts only when a run is wanted, none is active and
// the pictures it needs are there.
void TQuickTrelvix::BeginWhenTaken()
{
    if (!FRunning || FRun.Active())
        return;
    if (FPlaysGiven) {
        FRun.SetPictures(FGivenPicture, FGivenBackdrop);
    } else {
        if (FSource.Pending() || FBackdrop.Pending())
            return;
        FRun.SetPictures(FSource.Picture(), FBackdrop.Picture());
    }
    // Passed again because the run skipped the settings that shape a run if they changed while the
    // previous one played.
    FRun.SetSettings(FSettings);
    if (QObject* clock = FClock) {
        // The run may call this reader after the clock object is destroyed; the guarded pointer is
        // then null and the time reads as 0. Milliseconds become whole nanoseconds: 16.5 gives
        // 16500000.
        const QPointer<QObject> reader(clock);
        FRun.SetClock([reader] {
            const double milliseconds = reader ? reader->property("time").toDouble() : 0;
            return std::chrono::nanoseconds(std::llround(milliseconds * 1e6));
        });
    } else {
        FRun.SetClock(SteadyClockNow);
    }
    // A mark left from an earlier run would end this one at the next frame swap.
    FEndShown = false;
    FRun.Start();
    // pause() may have been called while the pictures were still loading, when there was no active
    // run to hold; the pause takes effect here.
    if (FPaused)
        FRun.Pause();
    update();
    TellProgress();
}

void TQuickTrelvix::stop()
{
    if (!FRunning)
        return;
    FRun.Stop();
    // A frameSwapped call may still be queued; with the mark cleared, FrameShown() ignores it and
    // a stopped run does not emit finished().
    FEndShown = false;
    SetPausedState(false);
    SetRunningState(false);
}

void TQuickTrelvix::pause()
{
    if (!FRunning || FPaused)
        return;
    FRun.Pause();
    SetPausedState(true);
}

void TQuickTrelvix::resume()
{
    if (!FRunning || !FPaused)
        return;
    FRun.Resume();
    SetPausedState(false);
}

void TQuickTrelvix::setRunning(bool running)
{
    if (running)
        start();
    else
        stop();
}

void TQuickTrelvix::setPaused(bool paused)
{
    if (paused)
        pause();
    else
        resume();
}

void TQuickTrelvix::SetRunningState(bool running)
{
    if (running == FRunning)
        return;
    // Stored before the signal, so a handler reads the new value and may safely call start() or
    // stop() from within it.
    FRunning = running;
    emit runningChanged();
}

void TQuickTrelvix::SetPausedState(bool paused)
{
    if (paused == FPaused)
        return;
    FPaused = paused;
    emit pausedChanged();
}

void TQuickTrelvix::TellProgress()
{
    // Progress can change both at a tick and while a frame is composed; remembering the last value
    // told keeps one value from being signalled twice in a row.
    if (FRun.Progress() == FToldProgress)
        return;
    FToldProgress = FRun.Progress();
    emit progressChanged();
}

void TQuickTrelvix::RunFinished()
{
    // The run has stopped; the item tells of it as the control does: first that it no longer
    // runs, then that it finished.
    const QPointer<TQuickTrelvix> alive(this);
    FEndShown = false;
    TellProgress();
    // A handler of any of these signals may destroy the item, so the guard is tested again before
    // each further step.
    if (alive)
        SetPausedState(false);
    if (alive)
        SetRunningState(false);
    if (alive)
        emit finished();
}

void TQuickTrelvix::FrameShown()
{
    // Runs after every swap of the window, also those caused by other items. The exchange clears
    // the mark as it reads it, so one last frame is announced once; it is atomic because
    // updatePaintNode() may set it on the render thread.
    if (FEndShown.exchange(false))
        FRun.AnnounceEnd();
}

QSize TQuickTrelvix::FrameSize() const
{
    // Without a window the scale is 1. Sizes are rounded to whole device pixels: a width of 101 at
    // a ratio of 1.5 is 151.5 and becomes 152.
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1;
    return {qRound(width() * scale), qRound(height() * scale)};
}

bool TQuickTrelvix::Painted() const
{
    const QQuickWindow* shownOn = window();
    // When this is false no frame swap can be counted on to report the end, so the run has to
    // finish at a tick instead.
    return shownOn && shownOn->isVisible() && shownOn->isExposed() && isVisible() && !FrameSize().isEmpty();
}

QSGNode* TQuickTrelvix::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    // Called while the GUI thread waits (the scene graph may call it on its render thread).
    auto* image = static_cast<QSGImageNode*>(node);
    const QSize size = FrameSize();
    // Returning null does not free the old node, so it is deleted here. Nothing is composed for an
    // empty frame.
    if (size.isEmpty() || !window()) {
        delete image;
        return nullptr;
    }
    const std::int32_t before = FRun.Progress();
    const bool last = FRun.Compose();
    // One texture of the whole frame: the one upload of this frame.
    QSGTexture* texture = window()->createTextureFromImage(FRun.Image());
    if (!image) {
        image = window()->createImageNode();
        // Owning the texture makes the node delete the previous one when the next frame's is set;
        // otherwise a texture would leak with each frame.
        image->setOwnsTexture(true);
        // The frame already has the window's device pixels, so filtering could only blur it.
        image->setFiltering(QSGTexture::Nearest);
    }
    image->setTexture(texture);
    // The target is in item units and the source in pixels: an item of 200 by 100 at a ratio of 2
    // shows a source of 400 by 200.
    image->setRect(boundingRect());
    image->setSourceRect(QRectF(0, 0, size.width(), size.height()));
    // Compose() may have settled Progress. The signal is queued because QML handlers must run on
    // the GUI thread, not on the render thread.
    if (FRun.Progress() != before)
        QMetaObject::invokeMethod(this, &TQuickTrelvix::TellProgress, Qt::QueuedConnection);
    if (last)
        FEndShown = true;  // told of once the window has shown this frame
    return image;
}

void TQuickTrelvix::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    // A move alone leaves the frame's pixels as they are, so only a new size needs another frame.
    if (now.size() != before.size())
        update();
}

void TQuickTrelvix::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        // The old window may live on and keep swapping frames, which must no longer end this
        // item's run.
        if (FWindow)
            disconnect(FWindow, nullptr, this, nullptr);
        FWindow = value.window;
        // Queued: the frame is on the screen, and the end is told on the GUI thread.
        if (FWindow)
            connect(FWindow, &QQuickWindow::frameSwapped, this, &TQuickTrelvix::FrameShown, Qt::QueuedConnection);
    }
    // The frame's size depends on the window's pixel ratio, and an item shown again needs a
    // current frame.
    if (change == ItemSceneChange || change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged)
        update();
}

} // namespace trelvix
