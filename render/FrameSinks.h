#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Bitmap.h"

namespace trelvix::render {

// Where the paints of a played run go. Paints arrive in order (index 0 is the paint after
// Start); Finish is called once with the number of paints and makes the output appear. A sink
// destroyed without Finish leaves nothing behind.
class TFrameSink {
public:
    virtual ~TFrameSink() = default;
    virtual void Add(std::int64_t index, const TBitmap& surface) = 0;
    virtual void Finish(std::int64_t paints) = 0;
};

// frame-00000.png, frame-00001.png, ... (named after the paint's index) in a new directory.
std::unique_ptr<TFrameSink> MakePngDirectorySink(const std::string& directory);

// One animated WebP; every paint is shown for `intervalMs` (at least 1). Lossless, or lossy
// at `quality` (0 to 100) when given.
std::unique_ptr<TFrameSink> MakeWebPSink(const std::string& file, std::int32_t width, std::int32_t height,
                                         std::uint32_t intervalMs, std::optional<int> quality = std::nullopt);

// One PNG of `count` frames spread over the run, the first and the last included, stacked top
// to bottom with a white gap between them.
std::unique_ptr<TFrameSink> MakeStripSink(const std::string& file, std::size_t count);

// Passes at most `capacity` of the paints on to `next`: every k-th and the last (see
// TFrameKeeper), with their own indices, so that a WebP shows each of them for k intervals.
std::unique_ptr<TFrameSink> MakeThinningSink(std::size_t capacity, std::unique_ptr<TFrameSink> next);

} // namespace trelvix::render
