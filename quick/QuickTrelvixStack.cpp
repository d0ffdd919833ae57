#include "quick/QuickTrelvixStack.h"

#include <climits>
#include <cmath>

#include <QCoreApplication>
#include <QQmlInfo>
#include <QQuickWindow>

#include "component/TransitionResize.h"
#include "component/effects/EffectTable.h"
#include "platform/gui/InputEvent.h"
#include "quick/SettingChecks.h"

namespace trelvix {
namespace {

// Above every page.
constexpr qreal PlayerZ = 1e9;

} // namespace

TQuickTrelvixStack::TQuickTrelvixStack(QQuickItem* parent)
    : QQuickItem(parent), FOutgoing(new TQuickPicture(this, "page")), FIncoming(new TQuickPicture(this, "page"))
{
    for (TQuickPicture* picture : {FOutgoing, FIncoming})
        connect(picture, &TQuickPicture::Settled, this, [this] { StartWhenTaken(FChange); });
    // The transitions' stretching follows Qt Quick's smooth (true unless told otherwise).
    FSettings.SetSmooth(smooth());
    connect(this, &QQuickItem::smoothChanged, this, [this](bool value) { FSettings.SetSmooth(value); });
}

TQuickTrelvixStack::~TQuickTrelvixStack()
{
    if (FInputHeld)
        QCoreApplication::instance()->removeEventFilter(this);
    // The player goes with the items' destructor, after this one: it calls back no more.
    if (FPlayer) {
        disconnect(FPlayer, nullptr, this, nullptr);
        disconnect(&FPlayer->Run(), nullptr, this, nullptr);
    }
}

int TQuickTrelvixStack::currentIndex() const { return FCurrent; }
int TQuickTrelvixStack::count() const { return FCount; }
TQuickTrelvix::Effect TQuickTrelvixStack::effect() const { return static_cast<TQuickTrelvix::Effect>(FSettings.Operation()); }
TQuickTrelvix::Direction TQuickTrelvixStack::direction() const
{
    return static_cast<TQuickTrelvix::Direction>(FSettings.Modifier());
}
bool TQuickTrelvixStack::reversed() const { return FSettings.Reverse(); }
int TQuickTrelvixStack::delta() const { return FSettings.Delta(); }
int TQuickTrelvixStack::duration() const { return FSettings.Duration(); }
QEasingCurve TQuickTrelvixStack::easing() const { return FSettings.Easing(); }
int TQuickTrelvixStack::interval() const { return static_cast<int>(FSettings.Interval()); }
bool TQuickTrelvixStack::transitioning() const { return FTransitioning; }
QObject* TQuickTrelvixStack::clock() const { return FClock; }

void TQuickTrelvixStack::setEffect(TQuickTrelvix::Effect effect)
{
    if (EffectInRange(this, effect) && FSettings.SetOperation(static_cast<TAnimationOperation>(effect)))
        emit effectChanged();
}

void TQuickTrelvixStack::setDirection(TQuickTrelvix::Direction direction)
{
    if (DirectionInRange(this, direction) && FSettings.SetModifier(static_cast<TAnimationModifier>(direction)))
        emit directionChanged();
}

void TQuickTrelvixStack::setReversed(bool reversed)
{
    if (FSettings.SetReverse(reversed))
        emit reversedChanged();
}

void TQuickTrelvixStack::setDelta(int delta)
{
    if (FSettings.SetDelta(delta))
        emit deltaChanged();
}

void TQuickTrelvixStack::setDuration(int milliseconds)
{
    if (MillisecondsInRange(this, "duration", milliseconds, 0) && FSettings.SetDuration(milliseconds))
        emit durationChanged();
}

void TQuickTrelvixStack::setEasing(const QEasingCurve& curve)
{
    if (FSettings.SetEasing(curve))
        emit easingChanged();
}

void TQuickTrelvixStack::setInterval(int milliseconds)
{
    // A transition must tick to reach its duration.
    if (MillisecondsInRange(this, "interval", milliseconds, 1) &&
        FSettings.SetInterval(static_cast<std::uint32_t>(milliseconds)))
        emit intervalChanged();
}

void TQuickTrelvixStack::setClock(QObject* clock)
{
    if (clock == FClock)
        return;
    FClock = clock;
    emit clockChanged();
}

std::chrono::nanoseconds TQuickTrelvixStack::Now() const
{
    if (!FClock)
        return SteadyClockNow();
    return std::chrono::nanoseconds(std::llround(FClock->property("time").toDouble() * 1e6));
}

QList<QQuickItem*> TQuickTrelvixStack::Pages() const
{
    QList<QQuickItem*> pages = childItems();
    pages.removeOne(FPlayer);
    return pages;
}

QQuickItem* TQuickTrelvixStack::Page(int index) const
{
    const QList<QQuickItem*> pages = Pages();
    return index >= 0 && index < pages.size() ? pages[index] : nullptr;
}

void TQuickTrelvixStack::componentComplete()
{
    QQuickItem::componentComplete();
    PagesChanged();
}

void TQuickTrelvixStack::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemChildAddedChange:
    case ItemChildRemovedChange:
        if (value.item != FPlayer)
            PagesChanged();
        break;
    case ItemVisibleHasChanged:
    case ItemSceneChange:
        if (!isVisible() || !window())
            EndTransition();
        break;
    default:
        break;
    }
}

void TQuickTrelvixStack::PagesChanged()
{
    if (!isComponentComplete())
        return;  // the pages of the declaration are taken as a whole once it is complete
    const QList<QQuickItem*> pages = Pages();
    const int count = static_cast<int>(pages.size());
    // The incoming page is gone: the transition has nothing to end with.
    if (FTransitioning && !pages.contains(FIncoming->Item()))
        EndTransition();
    int current = FCurrent;
    if (count == 0)
        current = -1;
    else if (current < 0)
        current = 0;
    else if (current >= count)
        current = count - 1;
    const QPointer<TQuickTrelvixStack> alive(this);
    if (count != FCount) {
        FCount = count;
        emit countChanged();
    }
    if (alive && current != FCurrent) {
        FCurrent = current;
        emit currentIndexChanged();
    }
    if (!alive)
        return;
    if (FTransitioning) {
        // A page added meanwhile waits hidden; the pages shown stay as they are.
        for (QQuickItem* page : pages)
            if (page != FShown && page != FIncoming->Item())
                page->setVisible(false);
    } else {
        ShowOnly(Page(FCurrent));
    }
}

void TQuickTrelvixStack::ShowOnly(QQuickItem* shown)
{
    FShown = shown;
    for (QQuickItem* page : Pages()) {
        page->setPosition(QPointF(0, 0));
        page->setSize(size());
        page->setVisible(page == shown);
    }
}

void TQuickTrelvixStack::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    for (QQuickItem* page : Pages())
        page->setSize(now.size());
    if (FPlayer)
        FPlayer->setSize(now.size());
    if (FTransitioning && !TransitionPlaysOnAt(now.size(), FStartSize))
        EndTransition();
}

bool TQuickTrelvixStack::WantsTransition() const
{
    const QQuickWindow* shownOn = window();
    return isComponentComplete() && FSettings.Duration() > 0 && FindEffect(FSettings.Operation()) && shownOn &&
           shownOn->isVisible() && isVisible() && width() > 0 && height() > 0 && FShown;
}

void TQuickTrelvixStack::setCurrentIndex(int index)
{
    if (!isComponentComplete()) {
        // A declaration's index, taken as the pages come.
        if (index != FCurrent) {
            FCurrent = index;
            emit currentIndexChanged();
        }
        return;
    }
    if (index == FCurrent || index < 0 || index >= FCount)
        return;
    QQuickItem* outgoing = FShown;
    FCurrent = index;
    emit currentIndexChanged();
    if (FCurrent != index)
        return;  // a handler changed the page again: that change is the one shown
    QQuickItem* incoming = Page(index);
    if (!WantsTransition()) {
        EndTransition();
        ShowOnly(incoming);
        return;
    }
    Change(outgoing, incoming);
}

void TQuickTrelvixStack::Change(QQuickItem* outgoing, QQuickItem* incoming)
{
    const std::uint64_t change = ++FChange;
    SetTransitioning(true);
    // What leaves is what the screen shows: the frame of a transition that this change takes
    // over, or the page shown.
    FFromScreen.reset();
    if (FPlayer && FPlayer->running()) {
        auto frame = std::make_shared<TBitmap>();
        frame->Assign(&FPlayer->Frame());
        FFromScreen = std::move(frame);
        FPlayer->stop();
    }
    FStartSize = this->size();
    const qreal scale = window()->effectiveDevicePixelRatio();
    const QSize size(qRound(width() * scale), qRound(height() * scale));
    const QColor behind = window()->color();
    FOutgoing->SetItem(FFromScreen ? nullptr : outgoing);
    FOutgoing->Take(size, behind);
    FIncoming->SetItem(incoming);
    FIncoming->Take(size, behind);
    StartWhenTaken(change);
}

void TQuickTrelvixStack::StartWhenTaken(std::uint64_t change)
{
    if (change != FChange || !FTransitioning || FOutgoing->Pending() || FIncoming->Pending())
        return;
    if (FPlayer && FPlayer->running())
        return;  // started already
    const TQuickRun::TPicture outgoing = FFromScreen ? FFromScreen : FOutgoing->Picture();
    const TQuickRun::TPicture incoming = FIncoming->Picture();
    FFromScreen.reset();
    if (!FPlayer) {
        // Made without a parent first, so that it is never taken for a page.
        FPlayer = new TQuickTrelvix;
        FPlayer->setObjectName(QStringLiteral("transitionPlayer"));
        FPlayer->setParent(this);
        FPlayer->setParentItem(this);
        FPlayer->setZ(PlayerZ);
        connect(&FPlayer->Run(), &TQuickRun::Ticked, this, &TQuickTrelvixStack::Ticked);
        connect(FPlayer, &TQuickTrelvix::finished, this, &TQuickTrelvixStack::EndTransition);
    }
    ShowOnly(FIncoming->Item());
    // The pictures have the stack's size when the transition starts; a resize stretches them.
    TEffectSettings settings = FSettings;
    settings.SetFillMode(TFillMode::Stretch);
    FPlayer->SetSettings(settings);
    FPlayer->setClock(FClock);
    FPlayer->setPosition(QPointF(0, 0));
    FPlayer->setSize(size());
    FPlayer->setVisible(true);
    const bool reverse = FSettings.Reverse();
    FStart = Now();
    FPlayer->PlayPictures(reverse ? outgoing : incoming, reverse ? incoming : outgoing);
}

void TQuickTrelvixStack::Ticked()
{
    if (!FTransitioning || !FPlayer || Now() - FStart < std::chrono::milliseconds(FSettings.Duration()))
        return;
    // The tick at the duration finishes the effect, and the player's finished() ends the
    // transition; an effect whose end lies beyond Progress's range never finishes: the
    // transition ends here. (The pictures are stretched to the frame.)
    const TEffectInfo* effect = FindEffect(FPlayer->Settings().Operation());
    const QSize size = FPlayer->FrameSize();
    if (!effect || !effect->End({size.width(), size.height(), size.width(), size.height(), FPlayer->delta(),
                                 FPlayer->Settings().Modifier()})
                         .Reachable())
        EndTransition();
}

void TQuickTrelvixStack::EndTransition()
{
    if (!FTransitioning)
        return;
    ++FChange;  // looks still being taken are of no use any more
    SetTransitioning(false);
    FFromScreen.reset();
    if (FPlayer) {
        FPlayer->stop();
        FPlayer->setVisible(false);
        FPlayer->ReleasePictures();  // not needed until the next transition
    }
    FOutgoing->SetItem(nullptr);
    FIncoming->SetItem(nullptr);
    ShowOnly(Page(FCurrent));
    QMetaObject::invokeMethod(this, &TQuickTrelvixStack::transitionFinished, Qt::QueuedConnection);
}

void TQuickTrelvixStack::SetTransitioning(bool transitioning)
{
    if (transitioning == FTransitioning)
        return;
    FTransitioning = transitioning;
    // Input goes to the item it is meant for (the focus item, the one under the mouse), so only
    // the application sees all of it.
    if (transitioning != FInputHeld) {
        FInputHeld = transitioning;
        if (transitioning)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
    }
    emit transitioningChanged();
}

bool TQuickTrelvixStack::eventFilter(QObject* watched, QEvent* event)
{
    if (FTransitioning && IsInputEvent(event->type())) {
        // The item the event is for, or that holds the object it is for (a shortcut).
        QObject* object = watched;
        while (object && !qobject_cast<QQuickItem*>(object))
            object = object->parent();
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item && (item == this || isAncestorOf(item))) {
            event->accept();
            return true;
        }
    }
    return QQuickItem::eventFilter(watched, event);
}

} // namespace trelvix
