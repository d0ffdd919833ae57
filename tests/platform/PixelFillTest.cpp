#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/PixelFill.h"

namespace trelvix {
namespace {

// Every length about the fill's steps: below and at two blocks, within the first run, at and
// past the run that is copied onwards, several runs and a part of one; from an odd address
// on. Every pixel of the run takes the colour and none beside it changes.
TEST(FillPixels, EveryPixelOfTheRunAndNoneBesideIt)
{
    for (std::size_t n : {0u, 1u, 31u, 32u, 33u, 47u, 100u, 2047u, 2048u, 2049u, 2063u, 4096u, 4097u, 6145u, 10000u})
        for (std::size_t offset : {0u, 1u, 3u}) {
            SCOPED_TRACE(::testing::Message() << "length " << n << " from " << offset);
            std::vector<std::uint32_t> pixels(n + offset + 2, 0xA5A5A5A5u);
            FillPixels(pixels.data() + offset, n, 0x00123456u);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const bool inside = i >= offset && i < offset + n;
                ASSERT_EQ(pixels[i], inside ? 0x00123456u : 0xA5A5A5A5u) << "pixel " << i;
            }
        }
}

} // namespace
} // namespace trelvix
