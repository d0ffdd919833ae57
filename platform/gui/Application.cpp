/*
 * Errors caught by CallHandler, or passed in by other callers, meet in Report, which calls
 * OnException at once or queues a message box on Qt's event loop.
 */
#include "platform/gui/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace trelvix {

TApplication& Application()
{
    static TApplication application;
    return application;
}

void TApplication::HandleException(const std::exception& error)
{
    Report(error.what());
}

void TApplication::HandleUnknownException()
{
    Report("Unknown error.");
}

void TApplication::Report(const std::string& message)
{
    if (OnException) {
        OnException(message);
        return;
    }
    const QString text = QString::fromStdString(message);
    const QString title = QString::fromStdString(Title);
    // The zero delay runs this only after control returns to the event loop, when message may be
    // gone, so the lambda holds its own copies.
    QTimer::singleShot(0, qApp, [text, title] {
        QMessageBox::critical(QApplication::activeWindow(), title, text);
    });
}

void CallHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        Application().HandleException(error);
    } catch (...) {
        Application().HandleUnknownException();
    }
}

} // namespace trelvix
