#pragma once
#include <QObject>
#include <QPointer>

class QToolButton;
class QWidget;

namespace trelvix {

class TTrelvixStack;

// What Qt Designer shows of a stack on a form, as it shows a QStackedWidget: a frame around
// it, so that an empty page is not invisible, and two small arrows at its top right corner
// that go to the previous and the next page (through the form's cursor, so that the property
// editor and undo follow). Its widgets are the stack's children but not part of the form.
class StackDecoration : public QObject {
    Q_OBJECT
public:
    explicit StackDecoration(TTrelvixStack* stack);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Go(int step);
    void Place();

    TTrelvixStack* FStack;
    QWidget* FFrame;
    QToolButton* FPrevious;
    QToolButton* FNext;
};

} // namespace trelvix
