#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Bitmap.h"

namespace trelvix::render {

// An animated WebP built with libwebp's animation encoder. Frames are encoded losslessly, so
// every pixel of a painted frame comes back as it was, unless a quality is given: then they
// are encoded lossy at that quality (0 to 100), for a smaller file. Unchanged parts of
// consecutive frames cost next to nothing, and a frame equal to the one before only lengthens
// that one.
class TWebPAnimation {
public:
    // The largest side WebP can hold.
    static constexpr std::int32_t MaxSide = 16383;

    TWebPAnimation(std::int32_t width, std::int32_t height, std::optional<int> quality = std::nullopt);
    ~TWebPAnimation();
    TWebPAnimation(const TWebPAnimation&) = delete;
    TWebPAnimation& operator=(const TWebPAnimation&) = delete;

    // Adds a frame of the animation's size shown from `startMs` on; start times must increase.
    void Add(const TBitmap& frame, std::int64_t startMs);
    // Ends the last frame at `endMs` (after its start) and returns the file's bytes.
    std::string Finish(std::int64_t endMs);

private:
    struct TEncoder;
    std::unique_ptr<TEncoder> FEncoder;
    std::int32_t FWidth;
    std::int32_t FHeight;
};

} // namespace trelvix::render
