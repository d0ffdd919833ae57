// The Qt Quick Test program of the QML module's tests (tst_*.qml): the module is found through
// the import path the tests are given (-import build/qml), as an application finds it.
#include <QtQuickTest>

QUICK_TEST_MAIN(trelvix_quick)
