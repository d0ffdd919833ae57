#pragma once
// Everything a program needs to use the control:
//   trelvix::TTrelvix and its enumerations (TAnimationOperation, TAnimationModifier, TRGBOrder),
//   trelvix::TTrelvixStack, pages that change with a transition,
//   trelvix::TBitmap with its canvas, colours, rectangles, pens and brushes,
//   picture files (LoadBitmapFromFile, SaveBitmapToPng, conversions to and from QImage),
//   the application object whose handler reports errors raised while painting.
//
// Installed, this header sits in include/trelvix/ beside the folders it includes; in the
// source tree those folders are found on the include path.
#include "component/Trelvix.h"
#include "component/TrelvixStack.h"
#include "platform/gui/Application.h"
#include "platform/gui/ImageFile.h"
