/*
 * Creates one QApplication on the first call and returns the same object afterwards.
 */
#include "bench/OffscreenApplication.h"

namespace trelvix::bench {

QApplication& OffscreenApplication()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "trelvix_bench";
    static char* argv[] = {name, nullptr};
    // Must come before the constructor, which reads the variable to pick its platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

} // namespace trelvix::bench
