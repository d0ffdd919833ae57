// One paint of any effect with any properties: Modifier, Reverse, Delta, Progress (the whole
// 32-bit range), Color, RGBOrder, a control and a picture of up to a few hundred pixels a
// side, any pixels, and now and then a backdrop of any size. The paint must not crash or trip a sanitizer, must give a surface of
// the control's size, and must take time in proportion to the frame, not to Delta or
// Progress. An effect with a slow reference (tests/support/EffectReferences.h) must draw its
// frame pixel for pixel, and the canvas's vector code (Twister's lines) must draw what its portable code draws.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "component/effects/EffectTable.h"
#include "platform/graphics/VectorCode.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/EffectReferences.h"

namespace trelvix {
namespace {

using fuzz::TFuzzInput;

constexpr std::int32_t MaxSide = 320;
// A paint of at most MaxSide x MaxSide pixels takes milliseconds, even with the sanitizers;
// one that takes this long has work that grows with something else.
constexpr auto PaintLimit = std::chrono::seconds(2);

struct TCase {
    test::TFrameSetup Setup;
    std::int32_t Progress = 0;
    TBitmap Picture;
    TBitmap Backdrop;
    std::string Description;
};

std::int32_t Side(TFuzzInput& in)
{
    switch (in.Byte() % 8) {
    case 0: return static_cast<std::int32_t>(in.Range(0, 3));
    case 1: return static_cast<std::int32_t>(in.Range(0, MaxSide));
    default: return static_cast<std::int32_t>(in.Range(1, 64));
    }
}

TColor Color(TFuzzInput& in)
{
    switch (in.Byte() % 4) {
    case 0: return static_cast<TColor>(clSystemColor | in.Byte());
    case 1: return static_cast<TColor>(in.UInt32());
    default: return static_cast<TColor>(in.UInt32() & 0xFFFFFF);
    }
}

// The picture's pixels: distinct everywhere, one colour, a few colours in a pattern, or the
// input's own bytes.
void FillPicture(TBitmap& picture, std::int32_t w, std::int32_t h, TFuzzInput& in, std::string& description)
{
    picture.SetSize(w, h);
    const int kind = in.Byte() % 4;
    description += " picture " + std::to_string(w) + "x" + std::to_string(h) + " kind " + std::to_string(kind);
    if (picture.Empty())
        return;
    const std::uint32_t a = in.UInt32() & 0xFFFFFF, b = in.UInt32() & 0xFFFFFF;
    const std::uint32_t period = 1 + in.Byte() % 17;
    const std::string bytes = kind == 3 ? in.Rest() : std::string();
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const auto i = static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(w) + static_cast<std::uint32_t>(x);
            std::uint32_t pixel;
            switch (kind) {
            case 0: pixel = 0x800000u | (static_cast<std::uint32_t>(y & 0x7FF) << 12) | static_cast<std::uint32_t>(x & 0xFFF); break;
            case 1: pixel = a; break;
            case 2: pixel = (x + 2 * y) % period == 0 ? a : (i % 3 == 0 ? b : a ^ b); break;
            default: {
                if (bytes.empty()) {
                    pixel = a;
                    break;
                }
                const std::size_t k = 3 * static_cast<std::size_t>(i) % bytes.size();
                pixel = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])) << 16 |
                        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[(k + 1) % bytes.size()])) << 8 |
                        static_cast<unsigned char>(bytes[(k + 2) % bytes.size()]);
                break;
            }
            }
            picture.ScanLine(y)[x] = pixel;
        }
}

void Decode(TFuzzInput& in, TCase& c)
{
    test::TFrameSetup& s = c.Setup;
    // Mostly the 19 effects; now and then an operation outside the table.
    const std::uint8_t op = in.Byte();
    s.Operation = op < 250 ? op % EffectCount : EffectCount + op % 3;
    s.Modifier = static_cast<TAnimationModifier>(in.Byte() % 4);
    s.Reverse = in.Bool();
    s.Delta = in.Interesting32();
    c.Progress = in.Interesting32();
    s.Color = Color(in);
    s.RGBOrder = static_cast<TRGBOrder>(in.Byte() % 8);
    s.Width = Side(in);
    s.Height = Side(in);
    const std::int32_t pw = Side(in), ph = Side(in);
    const bool ownBackground = in.Bool();
    const TColor background = Color(in);
    c.Description = "operation " + std::to_string(s.Operation) + " modifier " + std::to_string(s.Modifier) +
                    " reverse " + std::to_string(s.Reverse) + " delta " + std::to_string(s.Delta) + " progress " +
                    std::to_string(c.Progress) + " color " + std::to_string(s.Color) + " order " +
                    std::to_string(s.RGBOrder) + " control " + std::to_string(s.Width) + "x" + std::to_string(s.Height);
    FillPicture(c.Picture, pw, ph, in, c.Description);
    // The control's background: its picture's pixel (0, 0), as the control has it, or another.
    s.Background = ownBackground && !c.Picture.Empty() ? static_cast<TColor>(c.Picture.ScanLine(0)[0]) : background;
    c.Description += " background " + std::to_string(s.Background);
    // Bytes left over: a backdrop of its own size, the picture's pattern in other colours.
    if (in.Byte() % 2 == 1) {
        const std::int32_t bw = Side(in), bh = Side(in);
        std::string ignored;
        FillPicture(c.Backdrop, bw, bh, in, ignored);
        for (std::int32_t y = 0; y < bh; ++y)
            for (std::int32_t x = 0; x < bw; ++x)
                c.Backdrop.ScanLine(y)[x] ^= 0x400000u;
        s.Backdrop = &c.Backdrop;
        c.Description += " backdrop " + std::to_string(bw) + "x" + std::to_string(bh);
    }
}

[[noreturn]] void Fail(const TCase& c, const std::string& what)
{
    std::fprintf(stderr, "effects fuzz: %s\n%s\n", what.c_str(), c.Description.c_str());
    std::abort();
}

void ExpectSamePixels(const TCase& c, const TBitmap& actual, const TBitmap& expected, const char* what)
{
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        Fail(c, std::string(what) + ": sizes differ");
    for (std::int32_t y = 0; y < actual.Height(); ++y)
        for (std::int32_t x = 0; x < actual.Width(); ++x)
            if (actual.ScanLine(y)[x] != expected.ScanLine(y)[x]) {
                char message[200];
                std::snprintf(message, sizeof message, "%s: pixel (%d, %d) is %06X, expected %06X", what, x, y,
                              actual.ScanLine(y)[x], expected.ScanLine(y)[x]);
                Fail(c, message);
            }
}

test::TFrameResult Paint(const TCase& c)
{
    const auto start = std::chrono::steady_clock::now();
    test::TFrameResult r = test::RenderFrame(c.Picture, c.Setup, c.Progress);
    const auto took = std::chrono::steady_clock::now() - start;
    if (took > PaintLimit)
        Fail(c, "one paint took " +
                    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) + " ms");
    if (r.Surface->Width() != c.Setup.Width || r.Surface->Height() != c.Setup.Height)
        Fail(c, "the surface is not the control's size");
    return r;
}

void Run(TFuzzInput& in)
{
    TCase c;
    Decode(in, c);
    const test::TFrameResult painted = Paint(c);
    // The slow references know no backdrop: with one, a paint must only be sound and in time.
    if (const auto expected = c.Setup.Backdrop ? std::unique_ptr<TBitmap>() : test::ReferenceSurface(c.Picture, c.Setup, c.Progress))
        ExpectSamePixels(c, *painted.Surface, *expected, "the reference");
    if (c.Setup.Operation == aoTwister && LineStretchHasVectorCode()) {
        const TVectorCode before = SetVectorCode(TVectorCode::Portable);
        const test::TFrameResult portable = Paint(c);
        SetVectorCode(before);
        ExpectSamePixels(c, *painted.Surface, *portable.Surface, "the portable code");
    }
}

} // namespace
} // namespace trelvix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    trelvix::fuzz::TFuzzInput in(data, size);
    trelvix::Run(in);
    return 0;
}
