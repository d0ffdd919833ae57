#include "component/TrelvixStack.h"

#include <utility>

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

// The widget an event for `object` acts on: the object itself, or a shortcut's widget.
QWidget* WidgetOf(QObject* object)
{
    if (object->isWidgetType())
        return static_cast<QWidget*>(object);
    if (auto* shortcut = qobject_cast<QShortcut*>(object))
        return qobject_cast<QWidget*>(shortcut->parent());
    return nullptr;
}

} // namespace

// The control that plays the stack's transitions. Until its first tick it shows what the
// screen showed when the transition began: a paint before that would draw the frame of
// Progress -1, which is not the start of a transition for every effect.
class TTransitionPlayer : public TTrelvix {
public:
    explicit TTransitionPlayer(QWidget* owner) : TTrelvix(owner)
    {
        connect(this, &TTrelvix::ProgressChanged, this, [this] { FTicked = true; });
    }
    void Begin(const TBitmap& shown)
    {
        Surface().Assign(&shown);
        FTicked = false;
    }

protected:
    void Paint() override
    {
        if (FTicked)
            TTrelvix::Paint();
        else
            ShowCanvas();
    }

private:
    bool FTicked = false;
};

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
        FControl->OnDone = nullptr;
}

int TTrelvixStack::addWidget(QWidget* widget)
{
    const int index = FLayout->addWidget(widget);
    PageAdded();
    return index;
}

int TTrelvixStack::insertWidget(int index, QWidget* widget)
{
    const int at = FLayout->insertWidget(index, widget);
    PageAdded();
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
    if (index < 0)
        return;
    if (index >= count()) {
        FPendingIndex = index;
        return;
    }
    FPendingIndex = -1;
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
    } else {
        Grab(currentWidget(), outgoing);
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
    Grab(page, incoming);
    StartTransition(outgoing, incoming, page);
}

void TTrelvixStack::Grab(QWidget* page, TBitmap& picture) const
{
    const QPixmap grabbed = page->grab();
    // A page that leaves parts of itself unpainted shows the stack's background there.
    QImage composed(grabbed.size(), QImage::Format_RGB32);
    composed.fill(palette().color(backgroundRole()));
    {
        QPainter painter(&composed);
        painter.drawPixmap(QRect(QPoint(0, 0), grabbed.size()), grabbed, grabbed.rect());
    }
    AssignFromQImage(picture, composed);
}

TTransitionPlayer& TTrelvixStack::Control()
{
    if (!FControl) {
        FControl = new TTransitionPlayer(this);
        FControl->setObjectName(QStringLiteral("TransitionControl"));
        FControl->hide();
        FControl->OnDone = [this](TObject*) {
            // Raised inside the control's paint, with the last frame on the screen: the live
            // page takes over once that paint is done.
            QMetaObject::invokeMethod(
                this, [this, transition = FTransitionSerial] {
                    if (transition == FTransitionSerial)
                        EndTransition();
                },
                Qt::QueuedConnection);
        };
    }
    return *FControl;
}

void TTrelvixStack::StartTransition(const TBitmap& outgoing, const TBitmap& incoming, QWidget* incomingPage)
{
    TTransitionPlayer& control = Control();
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
    control.Begin(outgoing);
    control.setGeometry(contentsRect());
    control.raise();
    control.show();

    ++FTransitionSerial;
    FInTransition = true;
    FTransitionSize = size();
    FIncoming = incomingPage;
    BlockInput(true);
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
    emit TransitionDone();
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
    if (FInTransition && IsInput(event->type())) {
        if (QWidget* target = WidgetOf(watched); target && (target == this || isAncestorOf(target))) {
            event->accept();  // taken, so it goes to no parent either
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TTrelvixStack::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (FInTransition && size() != FTransitionSize)
        EndTransition();
}

void TTrelvixStack::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    EndTransition();
}

} // namespace trelvix
