#include "component/TrelvixStack.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedLayout>
#include <QPointer>

#include "component/Trelvix.h"
#include "component/TrelvixStack_p.h"
#include "component/TransitionResize.h"
#include "component/effects/EffectTable.h"
#include "platform/gui/ImageFile.h"
#include "platform/gui/InputEvent.h"

namespace trelvix {
namespace {

// Whether an event for `object` acts on `stack` or a widget on it: the object is such a
// widget, a shortcut of one, or an action one of them holds.
bool ActsOn(const QWidget* stack, QObject* object)
{
    const auto onStack = [stack](const QObject* candidate) {
        if (!candidate || !candidate->isWidgetType())
            return false;
        const auto* widget = static_cast<const QWidget*>(candidate);
        return widget == stack || stack->isAncestorOf(widget);
    };
    if (onStack(object))
        return true;
    if (auto* shortcut = qobject_cast<QShortcut*>(object))
        return onStack(shortcut->parent());
    if (auto* action = qobject_cast<QAction*>(object)) {
        const QList<QObject*> holders = action->associatedObjects();
        return std::any_of(holders.begin(), holders.end(), onStack);
    }
    return false;
}

} // namespace

TTrelvixStackPrivate::TTrelvixStackPrivate(TTrelvixStack* stack) : q_ptr(stack), Layout(new QStackedLayout(stack)) {}

TTrelvixStack::TTrelvixStack(QWidget* parent) : QFrame(parent), FPrivate(std::make_unique<TTrelvixStackPrivate>(this))
{
    Q_D(TTrelvixStack);
    connect(d->Layout, &QStackedLayout::currentChanged, this, &TTrelvixStack::currentChanged);
    connect(d->Layout, &QStackedLayout::widgetRemoved, this, [d](int index) { d->PageRemoved(index); });
}

TTrelvixStack::~TTrelvixStack()
{
    Q_D(TTrelvixStack);
    // The pages and the player go with QWidget's destructor, after this one: nothing of them
    // may call back into this part of the object any more.
    disconnect(d->Layout, nullptr, this, nullptr);
    d->BlockInput(false);
    if (d->Player)
        disconnect(d->Player, nullptr, this, nullptr);
}

int TTrelvixStack::addWidget(QWidget* widget)
{
    Q_D(TTrelvixStack);
    const int before = count();
    const int index = d->Layout->addWidget(widget);
    d->PageAdded();
    if (count() != before)
        emit countChanged(count());
    return index;
}

int TTrelvixStack::insertWidget(int index, QWidget* widget)
{
    Q_D(TTrelvixStack);
    const int last = count();
    const int at = d->Layout->insertWidget(index, widget);
    if (at == last)
        d->PageAdded();  // at the end: as addWidget
    else if (at >= 0)
        d->PendingIndex = -1;
    if (count() != last)
        emit countChanged(count());
    return at;
}

void TTrelvixStackPrivate::PageAdded()
{
    Q_Q(TTrelvixStack);
    if (PendingIndex < 0 || PendingIndex >= q->count())
        return;
    const int index = std::exchange(PendingIndex, -1);
    EndTransition();
    Layout->setCurrentIndex(index);
}

void TTrelvixStack::removeWidget(QWidget* widget)
{
    Q_D(TTrelvixStack);
    d->PendingIndex = -1;
    d->Layout->removeWidget(widget);
}

QWidget* TTrelvixStack::currentWidget() const
{
    return d_func()->Layout->currentWidget();
}

int TTrelvixStack::currentIndex() const
{
    return d_func()->Layout->currentIndex();
}

int TTrelvixStack::indexOf(const QWidget* widget) const
{
    return d_func()->Layout->indexOf(widget);
}

QWidget* TTrelvixStack::widget(int index) const
{
    return d_func()->Layout->widget(index);
}

int TTrelvixStack::count() const
{
    return d_func()->Layout->count();
}

TAnimationOperation TTrelvixStack::Operation() const { return d_func()->Settings.Operation(); }
TAnimationModifier TTrelvixStack::Modifier() const { return d_func()->Settings.Modifier(); }
bool TTrelvixStack::Reverse() const { return d_func()->Settings.Reverse(); }
std::int32_t TTrelvixStack::Delta() const { return d_func()->Settings.Delta(); }
int TTrelvixStack::Duration() const { return d_func()->Settings.Duration(); }
QEasingCurve TTrelvixStack::Easing() const { return d_func()->Settings.Easing(); }
QEasingCurve::Type TTrelvixStack::EasingType() const { return d_func()->Settings.Easing().type(); }
std::uint32_t TTrelvixStack::Interval() const { return d_func()->Settings.Interval(); }
bool TTrelvixStack::UseThread() const { return d_func()->Settings.UseThread(); }
bool TTrelvixStack::Smooth() const { return d_func()->Settings.Smooth(); }
TEffectSettings TTrelvixStack::Settings() const { return d_func()->Settings; }

void TTrelvixStack::SetOperation(TAnimationOperation value)
{
    if (d_func()->Settings.SetOperation(value))
        emit OperationChanged(value);
}

void TTrelvixStack::SetModifier(TAnimationModifier value)
{
    if (d_func()->Settings.SetModifier(value))
        emit ModifierChanged(value);
}

void TTrelvixStack::SetReverse(bool value)
{
    if (d_func()->Settings.SetReverse(value))
        emit ReverseChanged(value);
}

void TTrelvixStack::SetDelta(std::int32_t value)
{
    if (d_func()->Settings.SetDelta(value))
        emit DeltaChanged(value);
}

void TTrelvixStack::SetDuration(int value)
{
    if (d_func()->Settings.SetDuration(value))
        emit DurationChanged(value);
}

void TTrelvixStack::SetEasing(const QEasingCurve& value)
{
    if (d_func()->Settings.SetEasing(value))
        emit EasingChanged(value);
}

void TTrelvixStack::SetEasingType(QEasingCurve::Type value)
{
    Q_D(TTrelvixStack);
    if (d->Settings.SetEasingType(value, "TTrelvixStack"))
        emit EasingChanged(d->Settings.Easing());
}

void TTrelvixStack::SetInterval(std::uint32_t value)
{
    // A transition must tick to reach its Duration.
    if (value < 1 || value > INT32_MAX) {
        qWarning("TTrelvixStack::SetInterval: %u ms is not from 1 to 2147483647 and is ignored", value);
        return;
    }
    if (d_func()->Settings.SetInterval(value))
        emit IntervalChanged(value);
}

void TTrelvixStack::SetUseThread(bool value)
{
    if (d_func()->Settings.SetUseThread(value))
        emit UseThreadChanged(value);
}

void TTrelvixStack::SetSmooth(bool value)
{
    if (d_func()->Settings.SetSmooth(value))
        emit SmoothChanged(value);
}

void TTrelvixStack::SetSettings(const TEffectSettings& settings)
{
    Q_D(TTrelvixStack);
    SetOperation(settings.Operation());
    SetModifier(settings.Modifier());
    SetReverse(settings.Reverse());
    SetDelta(settings.Delta());
    SetDuration(settings.Duration());
    SetEasing(settings.Easing());
    SetInterval(settings.Interval());
    SetUseThread(settings.UseThread());
    SetSmooth(settings.Smooth());
    // No property of their own: taken as they come.
    d->Settings.SetSteps(settings.Steps());
    d->Settings.SetColor(settings.Color());
    d->Settings.SetRGBOrder(settings.RGBOrder());
    d->Settings.SetFillMode(settings.FillMode());
}

bool TTrelvixStack::InTransition() const
{
    return d_func()->InTransition;
}

void TTrelvixStack::SetClock(TMonotonicClock clock)
{
    d_func()->Clock = std::move(clock);
}

bool TTrelvixStack::Designing() const
{
    return d_func()->Designing;
}

void TTrelvixStack::SetDesigning(bool designing)
{
    d_func()->Designing = designing;
}

void TTrelvixStack::setCurrentWidget(QWidget* widget)
{
    const int index = indexOf(widget);
    if (index < 0) {
        qWarning("TTrelvixStack::setCurrentWidget: widget %p not contained in stack", static_cast<void*>(widget));
        return;
    }
    setCurrentIndex(index);
}

bool TTrelvixStackPrivate::WantsTransition() const
{
    Q_Q(const TTrelvixStack);
    return !Designing && Settings.Duration() > 0 && FindEffect(Settings.Operation()) && q->isVisible() &&
           !q->contentsRect().isEmpty() && q->currentWidget();
}

void TTrelvixStack::setCurrentIndex(int index)
{
    Q_D(TTrelvixStack);
    const bool loading = count() == 0 && !d->Shown;
    d->PendingIndex = loading && index >= 0 ? index : -1;
    if (index < 0 || index >= count())
        return;
    if (index == currentIndex())
        return;
    if (!d->WantsTransition()) {
        d->EndTransition();
        d->Layout->setCurrentIndex(index);
        return;
    }
    // What the screen shows now leaves: the current page, or the frame of the transition that
    // this change takes over.
    TBitmap outgoing;
    if (d->Leaving) {
        outgoing.Assign(d->Leaving);  // a handler of currentChanged changes the page again
    } else if (d->InTransition) {
        d->Player->Stop();
        outgoing.Assign(&d->Player->Surface());
        d->Player->hide();  // the new page is grabbed as the window shows it without the frame
    } else {
        d->Grab(outgoing);
    }
    const std::uint64_t change = ++d->ChangeSerial;
    d->Leaving = &outgoing;
    d->Layout->setCurrentIndex(index);
    d->Leaving = nullptr;
    // A handler of currentChanged may have changed the page again; that change is the one
    // shown.
    if (change != d->ChangeSerial || currentIndex() != index)
        return;
    // The new page is shown under the transition, laid out and up to date: its picture is
    // what the transition ends with.
    QWidget* page = currentWidget();
    TBitmap incoming;
    d->Grab(incoming);
    d->StartTransition(outgoing, incoming, page);
}

void TTrelvixStackPrivate::Grab(TBitmap& picture) const
{
    Q_Q(const TTrelvixStack);
    // The window drawn over the stack's area: the page, and wherever the page leaves its
    // background, or the area, unpainted, what lies behind it (the stack's or its parents'
    // background, style sheet or painting).
    QWidget* top = q->window();
    const QRect area(q->mapTo(top, q->contentsRect().topLeft()), q->contentsRect().size());
    const QPixmap grabbed = top->grab(area);
    QImage composed(grabbed.size(), QImage::Format_RGB32);
    composed.fill(q->palette().color(q->backgroundRole()));
    {
        QPainter painter(&composed);
        painter.drawPixmap(QRect(QPoint(0, 0), grabbed.size()), grabbed, grabbed.rect());
    }
    AssignFromQImage(picture, composed);
}

TTrelvix& TTrelvixStackPrivate::Control()
{
    Q_Q(TTrelvixStack);
    if (!Player) {
        Player = new TTrelvix(q);
        Player->setObjectName(QStringLiteral("TransitionControl"));
        Player->hide();
        QObject::connect(Player, &TTrelvix::ProgressChanged, q, [this] { TransitionTicked(); });
        QObject::connect(Player, &TTrelvix::Finished, q, [this] { EndTransition(); });
    }
    return *Player;
}

void TTrelvixStackPrivate::TransitionTicked()
{
    if (!InTransition || Clock() - TransitionStart < std::chrono::milliseconds(Settings.Duration()))
        return;
    // The tick at the Duration gives the effect the Progress whose paint finishes it and
    // shows the new page; the control's Finished then ends the transition. An effect whose
    // end lies beyond Progress's range never finishes: the transition ends here. (The
    // pictures are stretched to the frame, so they have its size.)
    const TEffectInfo* effect = FindEffect(Player->Operation());
    const std::int32_t width = Player->FrameWidth(), height = Player->FrameHeight();
    if (!effect || !effect->End({width, height, width, height, Player->Delta(), Player->Modifier()}).Reachable())
        EndTransition();
}

void TTrelvixStackPrivate::StartTransition(const TBitmap& outgoing, const TBitmap& incoming, QWidget* incomingPage)
{
    Q_Q(TTrelvixStack);
    TTrelvix& control = Control();
    control.Stop();
    // The pictures have the stack's size when the transition starts; a resize stretches them.
    TEffectSettings settings = Settings;
    settings.SetFillMode(TFillMode::Stretch);
    control.SetSettings(settings);
    control.SetClock(Clock);
    control.SetFrameScale(q->devicePixelRatioF());
    const bool reverse = Settings.Reverse();
    control.SetBackdrop(reverse ? &incoming : &outgoing);
    control.SetBitmap(reverse ? &outgoing : &incoming);
    control.setGeometry(q->contentsRect());
    control.raise();
    control.show();

    InTransition = true;
    TransitionSize = q->contentsRect().size();
    TransitionStart = Clock();
    Incoming = incomingPage;
    BlockInput(true);
    // Until its first tick the control shows where the transition starts: the old page.
    control.Start();
}

void TTrelvixStackPrivate::EndTransition()
{
    Q_Q(TTrelvixStack);
    if (!InTransition)
        return;
    InTransition = false;
    Incoming = nullptr;
    BlockInput(false);
    Player->Stop();
    Player->hide();
    // The pictures are not needed until the next transition.
    Player->SetBitmap(nullptr);
    Player->SetBackdrop(nullptr);
    QMetaObject::invokeMethod(q, &TTrelvixStack::TransitionDone, Qt::QueuedConnection);
}

void TTrelvixStackPrivate::PageRemoved(int index)
{
    Q_Q(TTrelvixStack);
    // The page that the transition brings in is gone (it may be being destroyed: it is never
    // touched): the transition has nothing to end with, the current page shows.
    if (InTransition && (Incoming.isNull() || Layout->indexOf(Incoming.data()) < 0))
        EndTransition();
    const QPointer<TTrelvixStack> alive(q);
    emit q->widgetRemoved(index);
    if (alive)
        emit q->countChanged(q->count());
}

void TTrelvixStackPrivate::BlockInput(bool block)
{
    Q_Q(TTrelvixStack);
    if (block == InputBlocked)
        return;
    InputBlocked = block;
    // Input goes to the widget it is meant for (the focus widget, the widget under the mouse,
    // or one a program or test names), so only the application sees all of it.
    if (block)
        qApp->installEventFilter(q);
    else
        qApp->removeEventFilter(q);
}

bool TTrelvixStack::eventFilter(QObject* watched, QEvent* event)
{
    if (d_func()->InTransition && IsInputEvent(event->type()) && ActsOn(this, watched)) {
        event->accept();  // taken, so it goes to no parent either
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TTrelvixStack::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Q_D(TTrelvixStack);
    if (!d->InTransition)
        return;
    if (!TransitionPlaysOnAt(contentsRect().size(), d->TransitionSize))
        d->EndTransition();
    else
        d->Player->setGeometry(contentsRect());
}

void TTrelvixStack::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    d_func()->Shown = true;
}

void TTrelvixStack::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    d_func()->EndTransition();
}

} // namespace trelvix
