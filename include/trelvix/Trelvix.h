#pragma once
// Everything a program needs to use the control:
//   trelvix::TTrelvix and its enumerations (TAnimationOperation, TAnimationModifier, TRGBOrder),
//   trelvix::TTrelvixStack, pages that change with a transition,
//   trelvix::TEffectSettings, the settings the two share, as one value,
//   trelvix::TBitmap with its canvas, colours, rectangles, pens and brushes,
//   picture files (LoadBitmapFromFile, SaveBitmapToPng, conversions to and from QImage),
//   the application object whose handler reports errors raised while painting,
//   the version macros (TRELVIX_VERSION_STR, TRELVIX_VERSION, TRELVIX_VERSION_CHECK).
//
// Installed, this header sits in include/trelvix/ beside the folders it includes; in the
// source tree those folders are found on the include path. The headers compile as C++17 and
// C++20.
#include "TrelvixVersion.h"
#include "component/Trelvix.h"
#include "component/TrelvixStack.h"
#include "platform/gui/Application.h"
#include "platform/gui/ImageFile.h"
