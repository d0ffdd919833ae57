// The demonstration program: the main form, then the About box, then the event loop.
#include <QApplication>

#include "demo/AbtUnit.h"
#include "demo/MainUnit.h"
#include "platform/gui/Application.h"
#include "platform/gui/Thread.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("trelvix-demo");
    QApplication::setApplicationVersion(TRELVIX_DEMO_VERSION);
    trelvix::Application().Title = "Trelvix ActiveX Control Demonstration";
    int result;
    {
        trelvix::TMainForm mainForm;
        trelvix::TAboutForm aboutForm;
        mainForm.SetAboutForm(&aboutForm);
        mainForm.show();
        result = QApplication::exec();
    }
    // The forms are gone, and with them the control; let a tick thread finish leaving.
    trelvix::TThread::WaitForAll(std::chrono::seconds(2));
    return result;
}
