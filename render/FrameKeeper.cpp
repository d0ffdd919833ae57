/*
 * Thins by doubling the stride whenever the store is full; the newest paint is held beside the
 * store, so Frames can end on it.
 */
#include "render/FrameKeeper.h"

#include <algorithm>
#include <stdexcept>

namespace trelvix::render {

TFrameKeeper::TFrameKeeper(std::size_t capacity) : FCapacity(capacity)
{
    if (capacity < 2)
        throw std::invalid_argument("a frame keeper needs room for the first and the last frame");
}

void TFrameKeeper::Add(std::int64_t index, const TBitmap& surface)
{
    auto copy = std::make_shared<TBitmap>();
    // FLatest and FEvery share this one copy, so the caller may reuse its surface.
    copy->Assign(&surface);
    FLatest = TKeptFrame{index, copy};
    if (index % FStride != 0)
        return;
    // With capacity 4, paint 4 finds 0 to 3 held: the stride becomes 2, 0 and 2 stay, and 4 joins
    // them.
    while (FEvery.size() == FCapacity) {
        FStride *= 2;
        std::erase_if(FEvery, [this](const TKeptFrame& frame) { return frame.Index % FStride != 0; });
        if (index % FStride != 0)
            return;
    }
    FEvery.push_back(FLatest);
}

std::vector<TKeptFrame> TFrameKeeper::Frames() const
{
    std::vector<TKeptFrame> frames = FEvery;
    if (FLatest.Picture && (frames.empty() || frames.back().Index != FLatest.Index)) {
        // With no room left, the last paint takes the place of the last multiple of the stride.
        if (frames.size() == FCapacity)
            frames.pop_back();
        frames.push_back(FLatest);
    }
    return frames;
}

} // namespace trelvix::render
