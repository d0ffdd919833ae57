#pragma once
#include <QApplication>

namespace trelvix::bench {

// The application object of the benchmarks that need Qt, made on first use, on the offscreen
// platform unless QT_QPA_PLATFORM names another.
QApplication& OffscreenApplication();

} // namespace trelvix::bench
