/*
 * Bitmaps go into libwebp's animation encoder one by one and come out as the bytes of a single
 * file. The constructor checks the size and settles the compression settings, which every later
 * Add uses unchanged. Add is then called in order of time, and Finish comes last, since it closes
 * the timeline before assembling the file. Errors are raised as ERenderInput, with libwebp's own
 * text where the encoder supplies one.
 */
#include "render/WebPAnimation.h"

#include <climits>

#include <webp/encode.h>
#include <webp/mux.h>

#include "render/RenderErrors.h"

namespace trelvix::render {
namespace {

[[noreturn]] void Fail(const std::string& why) { throw ERenderInput("cannot encode the animated WebP: " + why); }

// libwebp takes its times as int. 2147483647 ms still passes, while one more raises an error where
// a plain cast would change the value.
int Timestamp(std::int64_t ms)
{
    if (ms < 0 || ms > INT_MAX)
        throw ERenderInput("the animation lasts longer than an animated WebP can (" + std::to_string(INT_MAX) +
                           " ms); lower --interval or --max-frames");
    return static_cast<int>(ms);
}

} // namespace

// Owns the encoder. Encoder stays null until the last step of TWebPAnimation's constructor, so a
// constructor that throws earlier has nothing to delete here.
struct TWebPAnimation::TEncoder {
    WebPAnimEncoder* Encoder = nullptr;
    WebPConfig Config{};
    ~TEncoder()
    {
        if (Encoder)
            WebPAnimEncoderDelete(Encoder);
    }
};

TWebPAnimation::TWebPAnimation(std::int32_t width, std::int32_t height, std::optional<int> quality)
    : FEncoder(std::make_unique<TEncoder>()), FWidth(width), FHeight(height)
{
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        throw ERenderInput("an animated WebP holds sizes from 1x1 to " + std::to_string(MaxSide) + "x" +
                           std::to_string(MaxSide) + ", not " + std::to_string(width) + "x" + std::to_string(height));
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&FEncoder->Config))
        Fail("libwebp version mismatch");
    options.anim_params.loop_count = 0;  // loop for ever
    // Without mixing, every frame keeps to the mode chosen below; otherwise libwebp could pick
    // lossy compression for a frame meant to be lossless.
    options.allow_mixed = 0;
    if (quality) {
        FEncoder->Config.lossless = 0;
        FEncoder->Config.quality = static_cast<float>(*quality);
    } else {
        FEncoder->Config.lossless = 1;
        FEncoder->Config.quality = 75;  // for lossless: the effort spent on a smaller file
    }
    FEncoder->Config.method = 4;
    // Also catches a quality outside 0 to 100, which is not checked before.
    if (!WebPValidateConfig(&FEncoder->Config))
        Fail("invalid encoder settings");
    FEncoder->Encoder = WebPAnimEncoderNew(width, height, &options);
    if (!FEncoder->Encoder)
        Fail("out of memory");
}

// Defined here because unique_ptr needs the complete TEncoder to delete it, and the header only
// declares that type.
TWebPAnimation::~TWebPAnimation() = default;

void TWebPAnimation::Add(const TBitmap& frame, std::int64_t startMs)
{
    if (frame.Width() != FWidth || frame.Height() != FHeight)
        Fail("a frame is not of the animation's size");
    const int timestamp = Timestamp(startMs);
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        Fail("libwebp version mismatch");
    // Has to be set before the import, which would otherwise convert the pixels to YUV and lose
    // exact colours.
    picture.use_argb = 1;
    picture.width = FWidth;
    picture.height = FHeight;
    // Pixels are 0x00RRGGBB words: in memory the bytes blue, green, red and an unused one.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.Bits());
    // BGRX makes the import ignore the fourth byte, so it is not read as transparency. The stride
    // takes the rows as unpadded: 446 pixels are 1784 bytes.
    const bool imported = WebPPictureImportBGRX(&picture, bytes, FWidth * 4) != 0;
    const bool added = imported && WebPAnimEncoderAdd(FEncoder->Encoder, &picture, timestamp, &FEncoder->Config) != 0;
    // The import allocates memory in the picture, so it is freed before a failure is raised.
    WebPPictureFree(&picture);
    if (!added)
        Fail(imported ? WebPAnimEncoderGetError(FEncoder->Encoder) : "out of memory");
}

std::string TWebPAnimation::Finish(std::int64_t endMs)
{
    // A null frame marks the end of the input, and its time gives the last frame its length:
    // started at 200 and ended at 300, it shows for 100 ms.
    if (!WebPAnimEncoderAdd(FEncoder->Encoder, nullptr, Timestamp(endMs), nullptr))
        Fail(WebPAnimEncoderGetError(FEncoder->Encoder));
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(FEncoder->Encoder, &data))
        Fail(WebPAnimEncoderGetError(FEncoder->Encoder));
    // Copied first, because WebPDataClear frees the memory that `data` points to.
    std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
    WebPDataClear(&data);
    return bytes;
}

} // namespace trelvix::render
