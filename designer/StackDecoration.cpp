/*
 * Draws a frame and two page arrows over a stack while it is being designed. The three widgets are
 * children of the stack, so they move and die with it, but they must be kept above its pages.
 * Place restores their position and order, and runs whenever the page changes or the event filter
 * sees the stack resized, shown or given a child. The arrows lead to Go, which picks the page.
 */
#include "StackDecoration.h"

#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QEvent>
#include <QPainter>
#include <QToolButton>

#include <trelvix/Trelvix.h>

namespace trelvix {
namespace {

// A thin frame over the whole stack that lets every click through.
class StackFrame : public QWidget {
public:
    explicit StackFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a background of its own the frame leaves the page beneath it visible.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws the right and bottom edges just outside the given size, so a 200
        // by 150 widget needs a 199 by 149 rectangle to show them.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Designer lets widgets named so take the mouse on a form.
QToolButton* Arrow(QWidget* parent, Qt::ArrowType direction, const char* name, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(direction);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setFixedSize(14, 14);
    return button;
}

} // namespace

StackDecoration::StackDecoration(TTrelvixStack* stack)
    : QObject(stack),
      FStack(stack),
      FFrame(new StackFrame(stack)),
      FPrevious(Arrow(stack, Qt::LeftArrow, "__qt__passive_previous", tr("Previous page"))),
      FNext(Arrow(stack, Qt::RightArrow, "__qt__passive_next", tr("Next page")))
{
    connect(FPrevious, &QToolButton::clicked, this, [this] { Go(-1); });
    connect(FNext, &QToolButton::clicked, this, [this] { Go(1); });
    // Pages come and go and the current one is raised: the decoration goes on top again.
    connect(stack, &TTrelvixStack::currentChanged, this, &StackDecoration::Place);
    // Installed after the frame and arrows exist, so their own ChildAdded events do not reach
    // Place while the fields are still unset.
    stack->installEventFilter(this);
    Place();
}

bool StackDecoration::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FStack && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded ||
                              event->type() == QEvent::Show))
        Place();
    return QObject::eventFilter(watched, event);
}

void StackDecoration::Place()
{
    FFrame->setGeometry(FStack->rect());
    // In a stack 200 wide the next arrow sits at x 184 and the previous one at 170.
    FNext->move(FStack->width() - FNext->width() - 2, 2);
    FPrevious->move(FNext->x() - FPrevious->width(), 2);
    const bool pages = FStack->count() > 1;
    FPrevious->setVisible(pages);
    FNext->setVisible(pages);
    FFrame->raise();
    FPrevious->raise();
    FNext->raise();
}

void StackDecoration::Go(int step)
{
    const int count = FStack->count();
    if (count < 2)
        return;
    // Adding count keeps the sum from going negative: with 3 pages, going back from page 0 gives
    // (0 - 1 + 3) % 3 = 2.
    const int index = (FStack->currentIndex() + step + count) % count;
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(FStack))
        form->cursor()->setWidgetProperty(FStack, QStringLiteral("currentIndex"), index);
    else
        FStack->setCurrentIndex(index);
}

} // namespace trelvix
