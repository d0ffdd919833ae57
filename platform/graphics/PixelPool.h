#pragma once
#include <cstddef>

#include "PixelBlock.h"

namespace trelvix {

// Pixel memory of the bitmaps. Blocks that are freed are kept in a small pool and handed
// out again for a request of the same size, so that an animation that creates and frees a
// frame of the same size on every paint touches no new pages.

// Uninitialised memory for `count` pixels; an empty block for 0.
PixelBlock AcquirePixels(std::size_t count);

// Drops every pooled block (tests use this to see allocation behaviour from a clean state).
void ClearPixelPool();

} // namespace trelvix
