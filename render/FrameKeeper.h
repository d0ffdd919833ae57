#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace trelvix::render {

struct TKeptFrame {
    std::int64_t Index = 0;  // the paint it came from
    std::shared_ptr<const TBitmap> Picture;
};

// Thins a run of paints of unknown length to at most `capacity` frames while it is painted:
// it keeps every k-th paint (k = 1, 2, 4, ... as small as the capacity allows) and always the
// first and the last paint; when the last paint finds no room, it replaces the last k-th one.
// Memory stays within `capacity` + 1 frames however long the run.
class TFrameKeeper {
public:
    explicit TFrameKeeper(std::size_t capacity);  // at least 2

    // Paints arrive in order with indices 0, 1, 2, ...
    void Add(std::int64_t index, const TBitmap& surface);

    // The kept frames in paint order, the last paint included.
    std::vector<TKeptFrame> Frames() const;
    std::int64_t Stride() const { return FStride; }

private:
    std::size_t FCapacity;
    std::int64_t FStride = 1;
    std::vector<TKeptFrame> FEvery;  // paints whose index is a multiple of FStride
    TKeptFrame FLatest;
};

} // namespace trelvix::render
