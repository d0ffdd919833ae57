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

#include "component/Trelvix.h"
#include "component/effects/EffectTable.h"
#include "platform/gui/ImageFile.h"

namespace trelvix {
namespace {

// The events that carry input to a widget, and shortcuts that would act for one.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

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

TTrelvixStack::TTrelvixStack(QWidget* parent) : QFrame(parent), FLayout(new QStackedLayout(this))
{
    connect(FLayout, &QStackedLayout::currentChanged, this, &TTrelvixStack::currentChanged);
    connect(FLayout, &QStackedLayout::widgetRemoved, this, &TTrelvixStack::PageRemoved);
}

TTrelvixStack::~TTrelvixStack()
{
    // The pages and the player go with QWidget's destructor, after this one: nothing of them
    // may call back into this part of the object any more.
    disconnect(FLayout, nullptr, this, nullptr);
    BlockInput(false);
    if (FControl)
        disconnect(FControl, nullptr, this, nullptr);
}

int TTrelvixStack::addWidget(QWidget* widget)
{
    const int index = FLayout->addWidget(widget);
    PageAdded();
    return index;
}

int TTrelvixStack::insertWidget(int index, QWidget* widget)
{
    const int last = count();
    const int at = FLayout->insertWidget(index, widget);
    if (at == last)
        PageAdded();  // at the end: as addWidget
    else if (at >= 0)
        FPendingIndex = -1;
    return at;
}

void TTrelvixStack::PageAdded()
{
    if (FPendingIndex < 0 || FPendingIndex >= count())
        return;
    const int index = std::exchange(FPendingIndex, -1);
    EndTransition();
    FLayout->setCurrentIndex(index);
}

void TTrelvixStack::removeWidget(QWidget* widget)
{
    FPendingIndex = -1;
    FLayout->removeWidget(widget);
}

QWidget* TTrelvixStack::currentWidget() const
{
    return FLayout->currentWidget();
}

int TTrelvixStack::currentIndex() const
{
    return FLayout->currentIndex();
}

int TTrelvixStack::indexOf(const QWidget* widget) const
{
    return FLayout->indexOf(widget);
}

QWidget* TTrelvixStack::widget(int index) const
{
    return FLayout->widget(index);
}

int TTrelvixStack::count() const
{
    return FLayout->count();
}

void TTrelvixStack::SetDuration(int value)
{
    if (value >= 0)
        FDuration = value;
}

void TTrelvixStack::SetInterval(std::uint32_t value)
{
    if (value >= 1 && value <= INT32_MAX)
        FInterval = value;
    else
        qWarning("TTrelvixStack::SetInterval: %u ms is not from 1 to 2147483647 and is ignored", value);
}

void TTrelvixStack::SetEasingType(QEasingCurve::Type value)
{
    if (IsStandardCurve(value))
        FEasing = QEasingCurve(value);
    else
        WarnNotStandardCurve("TTrelvixStack", value);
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

bool TTrelvixStack::WantsTransition() const
{
    return !FDesigning && FDuration > 0 && FindEffect(FOperation) && isVisible() && !contentsRect().isEmpty() &&
           currentWidget();
}

void TTrelvixStack::setCurrentIndex(int index)
{
    const bool loading = count() == 0 && !FShown;
    FPendingIndex = loading && index >= 0 ? index : -1;
    if (index < 0 || index >= count())
        return;
    if (index == currentIndex())
        return;
    if (!WantsTransition()) {
        EndTransition();
        FLayout->setCurrentIndex(index);
        return;
    }
    // What the screen shows now leaves: the current page, or the frame of the transition that
    // this change takes over.
    TBitmap outgoing;
    if (FLeaving) {
        outgoing.Assign(FLeaving);  // a handler of currentChanged changes the page again
    } else if (FInTransition) {
        FControl->Stop();
        outgoing.Assign(&FControl->Surface());
        FControl->hide();  // the new page is grabbed as the window shows it without the frame
    } else {
        Grab(outgoing);
    }
    const std::uint64_t change = ++FChangeSerial;
    FLeaving = &outgoing;
    FLayout->setCurrentIndex(index);
    FLeaving = nullptr;
    // A handler of currentChanged may have changed the page again; that change is the one
    // shown.
    if (change != FChangeSerial || currentIndex() != index)
        return;
    // The new page is shown under the transition, laid out and up to date: its picture is
    // what the transition ends with.
    QWidget* page = currentWidget();
    TBitmap incoming;
    Grab(incoming);
    StartTransition(outgoing, incoming, page);
}

void TTrelvixStack::Grab(TBitmap& picture) const
{
    // The window drawn over the stack's area: the page, and wherever the page leaves its
    // background, or the area, unpainted, what lies behind it (the stack's or its parents'
    // background, style sheet or painting).
    QWidget* top = window();
    const QRect area(mapTo(top, contentsRect().topLeft()), contentsRect().size());
    const QPixmap grabbed = top->grab(area);
    QImage composed(grabbed.size(), QImage::Format_RGB32);
    composed.fill(palette().color(backgroundRole()));
    {
        QPainter painter(&composed);
        painter.drawPixmap(QRect(QPoint(0, 0), grabbed.size()), grabbed, grabbed.rect());
    }
    AssignFromQImage(picture, composed);
}

TTrelvix& TTrelvixStack::Control()
{
    if (!FControl) {
        FControl = new TTrelvix(this);
        FControl->setObjectName(QStringLiteral("TransitionControl"));
        FControl->hide();
        // The pictures have the stack's size when the transition starts; a resize stretches
        // them.
        FControl->SetFillMode(TFillMode::Stretch);
        connect(FControl, &TTrelvix::ProgressChanged, this, &TTrelvixStack::TransitionTicked);
        connect(FControl, &TTrelvix::Finished, this, &TTrelvixStack::EndTransition);
    }
    return *FControl;
}

void TTrelvixStack::TransitionTicked()
{
    if (!FInTransition || FClock() - FTransitionStart < std::chrono::milliseconds(FDuration))
        return;
    // The tick at the Duration gives the effect the Progress whose paint finishes it and
    // shows the new page; the control's Finished then ends the transition. An effect whose
    // end lies beyond Progress's range never finishes: the transition ends here. (The
    // pictures are stretched to the frame, so they have its size.)
    const TEffectInfo* effect = FindEffect(FControl->Operation());
    const std::int32_t width = FControl->FrameWidth(), height = FControl->FrameHeight();
    if (!effect || !effect->End({width, height, width, height, FControl->Delta(), FControl->Modifier()}).Reachable())
        EndTransition();
}

void TTrelvixStack::StartTransition(const TBitmap& outgoing, const TBitmap& incoming, QWidget* incomingPage)
{
    TTrelvix& control = Control();
    control.Stop();
    control.SetUseThread(FUseThread);
    control.SetOperation(FOperation);
    control.SetModifier(FModifier);
    control.SetReverse(FReverse);
    control.SetDelta(FDelta);
    control.SetDuration(FDuration);
    control.SetEasing(FEasing);
    control.SetInterval(FInterval);
    control.SetClock(FClock);
    control.SetFrameScale(devicePixelRatioF());
    control.SetBackdrop(FReverse ? &incoming : &outgoing);
    control.SetBitmap(FReverse ? &outgoing : &incoming);
    control.setGeometry(contentsRect());
    control.raise();
    control.show();

    ++FTransitionSerial;
    FInTransition = true;
    FTransitionSize = contentsRect().size();
    FTransitionStart = FClock();
    FIncoming = incomingPage;
    BlockInput(true);
    // Until its first tick the control shows where the transition starts: the old page.
    control.Start();
}

void TTrelvixStack::EndTransition()
{
    if (!FInTransition)
        return;
    FInTransition = false;
    ++FTransitionSerial;
    FIncoming = nullptr;
    BlockInput(false);
    FControl->Stop();
    FControl->hide();
    // The pictures are not needed until the next transition.
    FControl->SetBitmap(nullptr);
    FControl->SetBackdrop(nullptr);
    QMetaObject::invokeMethod(this, &TTrelvixStack::TransitionDone, Qt::QueuedConnection);
}

void TTrelvixStack::PageRemoved(int index)
{
    // The page that the transition brings in is gone (it may be being destroyed: it is never
    // touched): the transition has nothing to end with, the current page shows.
    if (FInTransition && (FIncoming.isNull() || FLayout->indexOf(FIncoming.data()) < 0))
        EndTransition();
    emit widgetRemoved(index);
}

void TTrelvixStack::BlockInput(bool block)
{
    if (block == FInputBlocked)
        return;
    FInputBlocked = block;
    // Input goes to the widget it is meant for (the focus widget, the widget under the mouse,
    // or one a program or test names), so only the application sees all of it.
    if (block)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TTrelvixStack::eventFilter(QObject* watched, QEvent* event)
{
    if (FInTransition && IsInput(event->type()) && ActsOn(this, watched)) {
        event->accept();  // taken, so it goes to no parent either
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TTrelvixStack::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (!FInTransition)
        return;
    // Within half and twice the size the transition began at, its pictures, stretched, still
    // show the pages; beyond, the new page shows at once.
    const QSize now = contentsRect().size(), then = FTransitionSize;
    const auto near = [](int side, int original) { return 2 * side >= original && side <= 2 * original; };
    if (now.isEmpty() || !near(now.width(), then.width()) || !near(now.height(), then.height()))
        EndTransition();
    else
        FControl->setGeometry(contentsRect());
}

void TTrelvixStack::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    FShown = true;
}

void TTrelvixStack::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    EndTransition();
}

} // namespace trelvix
