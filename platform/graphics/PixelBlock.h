#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace trelvix {

// The pixel memory of a bitmap: a block from the pool of PixelPool.h, which takes it back
// when the block is freed.
struct PixelBlockDeleter {
    std::size_t Count = 0;
    void operator()(std::uint32_t* block) const noexcept;
};
using PixelBlock = std::unique_ptr<std::uint32_t[], PixelBlockDeleter>;

} // namespace trelvix
