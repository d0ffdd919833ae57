#pragma once
#include <cstdint>

#include "Types.h"
#include "../platform/graphics/Bitmap.h"
#include "../platform/graphics/Export.h"

namespace trelvix {

// `picture` fitted to width x height by `mode` into `fitted`: scaled smoothly (Stretch), or
// scaled with its aspect kept and centred (PreserveAspectFit, with bars of `bars` beside it;
// PreserveAspectCrop, cut to the size). Pad, an empty picture or an empty size give the
// picture as it is; so does a picture that already has the size the mode gives it.
TRELVIX_EXPORT void FitPicture(const TBitmap& picture, TFillMode mode, std::int32_t width, std::int32_t height,
                               TColor bars, TBitmap& fitted);

// A picture fitted by a fill mode, kept until the picture, the size, the mode or the bars'
// colour changes, so that a run scales its pictures once, not on every frame.
class TRELVIX_EXPORT TFittedPicture {
public:
    // The picture to paint: `picture` itself for Pad, otherwise its fitted copy.
    const TBitmap& Get(const TBitmap& picture, TFillMode mode, std::int32_t width, std::int32_t height,
                       TColor bars);
    // The picture has changed: the next Get fits it again.
    void Forget() { FValid = false; }

private:
    TBitmap FFitted;
    bool FValid = false;
    TFillMode FMode = TFillMode::Pad;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    TColor FBars = 0;
};

} // namespace trelvix
