#pragma once
#include <string>

#include "platform/graphics/Bitmap.h"

namespace trelvix::render {

// The bitmap as the bytes of a 24-bit PNG file, ready to be written where it belongs.
std::string PngBytes(const TBitmap& bitmap);

} // namespace trelvix::render
