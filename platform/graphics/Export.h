#pragma once
// TRELVIX_EXPORT marks what the library libtrelvix offers its users: the control, the picture
// and canvas types, picture files, the application object's error handler. The library is built
// with hidden visibility, so everything not marked stays inside it. The macro comes from the
// header that CMake's GenerateExportHeader writes for the compiler in use, installed beside
// this one.
//
// The public headers (installed under include/trelvix/) include each other by paths relative to
// themselves, so that they need no include directory but the one above trelvix/.
#include "TrelvixExportMacros.h"
