/*
 * Installing the handler is process-wide, and messages reach the live object only through one
 * shared static pointer, so instances must not overlap: a second one takes over the pointer and
 * clears it when it ends.
 */
#pragma once
// Collects what Qt reports (qWarning and worse) while it lives, instead of printing it.
#include <string>
#include <vector>

#include <QtGlobal>

namespace trelvix::test {

class QtMessages {
public:
    QtMessages()
    {
        Current() = this;
        FPrevious = qInstallMessageHandler(&QtMessages::Handle);
    }
    ~QtMessages()
    {
        // The handler goes back first, so Handle is out of use before the pointer it reads is
        // cleared.
        qInstallMessageHandler(FPrevious);
        Current() = nullptr;
    }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    std::vector<std::string> Messages;

private:
    static QtMessages*& Current()
    {
        static QtMessages* current = nullptr;
        return current;
    }
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Debug and info messages are dropped here, not passed on to the previous handler.
        if (type != QtDebugMsg && type != QtInfoMsg && Current())
            Current()->Messages.push_back(message.toStdString());
    }
    QtMessageHandler FPrevious = nullptr;
};

} // namespace trelvix::test
