// The canvas against its slow, per-pixel reference (tests/support/CanvasReference.h): the input
// is a sequence of operations on three small bitmaps (resizing, fills, stretching and brush
// copies with any rectangles, 64-bit ones too, outlines, single pixels, whole-bitmap fills and
// hand-overs, the area verbs (each read as its series of single calls), brushes with a picture,
// and the raw row and pixel access), applied to the bitmaps and to plain pixel arrays alike. Any difference, crash or sanitizer report is a finding; the operations so far
// are printed before the program stops.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/BitmapPixels.h"
#include "platform/graphics/RunArea.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/CanvasReference.h"

namespace trelvix {
namespace {

using fuzz::TFuzzInput;
using test::TReferenceImage;

// Plays one input twice, on real bitmaps and on plain reference arrays, and stops at the first
// disagreement. Run decodes three starting images, loads them into the bitmaps, then takes up to
// 48 operations, each applied to both sides of a TState. Pixels and sizes are compared in full by
// Compare, on a check operation and at the end; some reads are checked on the spot. Choices come
// from TFuzzInput alone, so the order in which bytes are taken defines the test: adding or moving
// a read gives a saved input another meaning. Brush settings last from one operation to the next,
// so both sides must follow them.
constexpr int BitmapCount = 3;
constexpr int MaxOperations = 48;
// Small enough that the near coordinates from Coord, -12 to 51, fall on both sides of every bitmap
// edge.
constexpr std::int32_t MaxSide = 40;

// Bitmaps[i] and Images[i] must go through the same operations, or the next comparison reports a
// difference that is the test's own. Brushes are given the addresses of elements of Bitmaps, so a
// TState has to stay where it is while its canvases are in use.
struct TState {
    TBitmap Bitmaps[BitmapCount];
    TReferenceImage Images[BitmapCount];
    int BrushPicture[BitmapCount] = {-1, -1, -1};  // the bitmap each canvas's brush holds, or -1
    std::ostringstream Log;

    // The picture of bitmap i's brush as the reference sees it, or nullptr.
    const TReferenceImage* PictureOf(int i) const
    {
        // Looked up anew on each call, so a change to image j shows in the brushes that hold it. A
        // picture with a zero side, say 0x12, counts as no picture and the reference uses the
        // plain brush colour.
        const int j = BrushPicture[i];
        return j >= 0 && Images[j].W > 0 && Images[j].H > 0 ? &Images[j] : nullptr;
    }
};

// Aborts rather than returns, so that the fuzzer takes the input as a failing one; callers rely on
// it not coming back.
[[noreturn]] void Fail(TState& state, const std::string& what)
{
    std::fprintf(stderr, "canvas fuzz: %s\noperations:\n%s", what.c_str(), state.Log.str().c_str());
    std::abort();
}

void Compare(TState& state, int i, const char* when)
{
    // Sizes are settled first: the pixel loop uses the actual size for both images, so with
    // unequal sizes it would read the expected one out of range.
    const TReferenceImage actual = test::ImageOf(state.Bitmaps[i]);
    const TReferenceImage& expected = state.Images[i];
    if (actual.W != expected.W || actual.H != expected.H)
        Fail(state, std::string(when) + ": bitmap " + std::to_string(i) + " is " + std::to_string(actual.W) + "x" +
                        std::to_string(actual.H) + ", expected " + std::to_string(expected.W) + "x" +
                        std::to_string(expected.H));
    for (std::int32_t y = 0; y < actual.H; ++y)
        for (std::int32_t x = 0; x < actual.W; ++x)
            if (actual.At(x, y) != expected.At(x, y)) {
                char message[160];
                std::snprintf(message, sizeof message, "%s: bitmap %d pixel (%d, %d) is %06X, expected %06X", when, i,
                              x, y, actual.At(x, y), expected.At(x, y));
                Fail(state, message);
            }
}

// Coordinates: mostly around the bitmaps, sometimes far out or at the 32-bit limits.
std::int32_t Coord(TFuzzInput& in)
{
    const std::uint8_t kind = in.Byte();
    // The remainder gives -12 to 51: byte 100 becomes 36 - 12 = 24. Bytes 128 to 159 start the
    // cycle again, so -12 to 19 come up more often.
    if (kind < 160)
        return static_cast<std::int32_t>(kind % 64) - 12;
    if (kind < 200)
        return in.Interesting32();
    return static_cast<std::int32_t>(in.Range(-1000, 1000));
}

TRect AnyRect(TFuzzInput& in)
{
    // Separate declarators are evaluated from left to right, which fixes which bytes become which
    // edge; as function arguments the order would be open. The edges are not sorted, so reversed
    // and empty rectangles occur.
    const std::int32_t l = Coord(in), t = Coord(in), r = Coord(in), b = Coord(in);
    return TRect{l, t, r, b};
}

// Edges beyond the 32-bit range too: now and then moved by a multiple of 2^32.
TRect64 AnyRect64(TFuzzInput& in)
{
    // A quarter of the shift bytes move the edge, by -4 to 4 times 2^32: byte 200 gives 200 % 9 -
    // 4 = -2, byte 202 gives 0. Cutting such an edge to 32 bits would give the near coordinate
    // back, so code that drops the high half draws where the reference does not.
    auto edge = [&in] {
        const std::int64_t coord = Coord(in);
        const std::uint8_t shift = in.Byte();
        return shift < 192 ? coord : coord + (std::int64_t{shift % 9} - 4) * (std::int64_t{1} << 32);
    };
    const std::int64_t l = edge(), t = edge(), r = edge(), b = edge();
    return TRect64{l, t, r, b};
}

// Few distinct pixel values, so that ANDs of spans and colour matches happen often.
std::uint32_t Pixel(TFuzzInput& in)
{
    static constexpr std::uint32_t Palette[] = {0xC0C0C0, 0xFFFFFF, 0x000000, 0x0F0F0F, 0xF0F0F0, 0x123456};
    const std::uint8_t kind = in.Byte();
    // 192 is a multiple of the six palette entries, so each is equally likely. Both returns leave
    // the top byte zero, as the reference pixels need for a direct comparison.
    if (kind < 192)
        return Palette[kind % std::size(Palette)];
    return in.UInt32() & 0xFFFFFF;
}

// Any colour: plain ones with or without stray top bits, and system colours.
TColor Color(TFuzzInput& in)
{
    switch (in.Byte() % 4) {
    case 0: return static_cast<TColor>(clSystemColor | in.Byte());
    case 1: return static_cast<TColor>(in.UInt32());
    default: return static_cast<TColor>(Pixel(in));
    }
}

// Takes the 64-bit type so that 32-bit rectangles, which convert to it, are logged by the same
// code.
std::string Text(const TRect64& r)
{
    std::ostringstream text;
    text << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
    return text.str();
}

// An area of one to three products of runs, each run given by a pair of edges, and the edge
// pairs as given, for the reference's series of single calls.
struct TArea {
    TRunArea Area;
    std::vector<TRect64> Rects;
};

// Builds the same area in two forms: the runs for the area verbs, and each column pair crossed
// with each row pair for the reference. Two column runs and three row runs give six rectangles; at
// most there are 3 * 4 * 4 = 48.
TArea AnyArea(TFuzzInput& in, std::int32_t width, std::int32_t height)
{
    TArea area;
    for (int k = 1 + in.Byte() % 3; k > 0; --k) {
        TAxisRuns columns(width), rows(height);
        std::vector<std::pair<std::int64_t, std::int64_t>> columnEdges, rowEdges;
        // Zero runs are allowed: the product then adds no rectangle to Rects, but is still added
        // to the area, so empty products are tried as well.
        for (int n = in.Byte() % 5; n > 0; --n) {
            const std::int64_t a = Coord(in), b = Coord(in);
            columns.Add(a, b);
            columnEdges.emplace_back(a, b);
        }
        for (int n = in.Byte() % 5; n > 0; --n) {
            const std::int64_t a = Coord(in), b = Coord(in);
            rows.Add(a, b);
            rowEdges.emplace_back(a, b);
        }
        for (const auto& [x1, x2] : columnEdges)
            for (const auto& [y1, y2] : rowEdges)
                area.Rects.push_back(TRect64{x1, y1, x2, y2});
        // The runs are given away here; the rectangles were built from the separate edge lists,
        // which keep the coordinates unclipped and in the order drawn.
        area.Area.Add(std::move(columns), std::move(rows));
    }
    return area;
}

// A pixel value that tells rows and columns apart, for the raw writes.
std::uint32_t Stamp(std::uint32_t seed, std::int32_t x, std::int32_t y)
{
    // Unsigned arithmetic may wrap, and the mask keeps 24 bits. With seed 0, the pixel at x = 2, y
    // = 1 is 0x020406 + 0x302010 = 0x322416.
    return (seed + static_cast<std::uint32_t>(x) * 0x010203u + static_cast<std::uint32_t>(y) * 0x302010u) & 0xFFFFFF;
}

void Run(TFuzzInput& in)
{
    TState state;
    for (int i = 0; i < BitmapCount; ++i) {
        TReferenceImage& image = state.Images[i];
        image.W = static_cast<std::int32_t>(in.Range(0, MaxSide));
        image.H = static_cast<std::int32_t>(in.Range(0, MaxSide));
        image.P.resize(static_cast<std::size_t>(image.W) * image.H);
        const std::uint32_t base = Pixel(in);
        const std::uint8_t variety = in.Byte();
        // Below 64 the whole image is one colour, which also keeps a variety of 0 away from the
        // remainder. From 64 up the pattern repeats with k, not with rows, so it runs on across
        // row ends.
        for (std::size_t k = 0; k < image.P.size(); ++k)
            image.P[k] = variety < 64 ? base : Stamp(base, static_cast<std::int32_t>(k % 7), static_cast<std::int32_t>(k % variety));
        test::LoadImage(state.Bitmaps[i], image);
        state.Log << "bitmap " << i << ": " << image.W << "x" << image.H << " base " << base << " variety "
                  << int{variety} << "\n";
    }

    // Ends with the input or after 48 operations, whichever comes first; an operation begun on the
    // last bytes is still carried out.
    for (int step = 0; step < MaxOperations && !in.Empty(); ++step) {
        const int op = in.Byte() % 17;
        // i and j may be equal, so a bitmap is also copied from, assigned from and swapped with
        // itself.
        const int i = in.Byte() % BitmapCount, j = in.Byte() % BitmapCount;
        TBitmap& bitmap = state.Bitmaps[i];
        TCanvas& canvas = bitmap.Canvas();
        TReferenceImage& image = state.Images[i];
        // Taken before the operation, from the settings left by earlier ones. No value means a
        // clear brush, which the reference must treat as painting nothing, not as some colour.
        const std::optional<std::uint32_t> brush =
            canvas.Brush.Style == bsClear ? std::nullopt : std::optional(ColorToRGB(canvas.Brush.Color));
        switch (op) {
        case 0: {
            const auto w = static_cast<std::int32_t>(in.Range(-2, MaxSide));
            const auto h = static_cast<std::int32_t>(in.Range(-2, MaxSide));
            state.Log << "SetSize " << i << " " << w << "x" << h << "\n";
            // The old size is needed after the resize, to tell newly gained pixels from kept ones.
            const std::int32_t oldW = image.W, oldH = image.H;
            test::ReferenceResize(image, w, h, ColorToRGB(canvas.Brush.Color));
            // The picture covers only gained pixels, and only as far as it reaches. Growing from
            // 10 to 20 columns with a 15-column picture takes columns 10 to 14 from it; 15 to 19
            // stay as ReferenceResize left them.
            if (const TReferenceImage* picture = state.PictureOf(i))
                for (std::int32_t y = 0; y < std::min(image.H, picture->H); ++y)
                    for (std::int32_t x = 0; x < std::min(image.W, picture->W); ++x)
                        if (x >= oldW || y >= oldH)
                            image.At(x, y) = picture->At(x, y);
            // All three ways are held to the one expected image, so the size passed through
            // between two single-side calls must leave no trace in the result.
            switch (in.Byte() % 3) {
            case 0: bitmap.SetSize(w, h); break;
            case 1: bitmap.SetWidth(w); bitmap.SetHeight(h); break;
            default: bitmap.SetHeight(h); bitmap.SetWidth(w); break;
            }
            break;
        }
        case 1: {
            canvas.Brush.Color = Color(in);
            canvas.Brush.Style = in.Byte() % 4 == 0 ? bsClear : bsSolid;
            // Now and then another bitmap as the brush's picture.
            state.BrushPicture[i] = j != i && in.Byte() % 3 == 0 ? j : -1;
            // Never the canvas's own bitmap, since j == i leaves -1. The null pointer also drops a
            // picture set earlier, in step with BrushPicture.
            canvas.Brush.Bitmap = state.BrushPicture[i] >= 0 ? &state.Bitmaps[j] : nullptr;
            state.Log << "Brush " << i << " " << canvas.Brush.Color << (canvas.Brush.Style == bsClear ? " clear" : "")
                      << (state.BrushPicture[i] >= 0 ? " picture " + std::to_string(j) : "") << "\n";
            break;
        }
        case 2: {
            const TRect r = AnyRect(in);
            state.Log << "FillRect " << i << " " << Text(r) << "\n";
            // A clear brush wins over its picture: the reference stays as it is, and FillRect,
            // still called, must change nothing.
            if (brush)
                test::ReferenceFill(image, r, *brush, state.PictureOf(i));
            canvas.FillRect(r);
            break;
        }
        case 3: {
            const bool wide = in.Bool();
            // Now and then the filtered stretch (SmoothCopyRect), which takes 64-bit rects.
            const bool smooth = wide && in.Byte() % 3 == 0;
            const TRect64 d = wide ? AnyRect64(in) : TRect64(AnyRect(in));
            const TRect64 s = wide ? AnyRect64(in) : TRect64(AnyRect(in));
            state.Log << (smooth ? "SmoothCopyRect " : "CopyRect ") << i << " " << Text(d) << " from " << j << " "
                      << Text(s) << (wide ? " (64-bit)" : "") << "\n";
            if (smooth) {
                test::ReferenceSmoothCopy(image, state.Images[j], d, s);
                canvas.SmoothCopyRect(d, state.Bitmaps[j].Canvas(), s);
                break;
            }
            test::ReferenceCopy(image, state.Images[j], d, s);
            // The narrow call gets back exactly the rectangles drawn, because without wide both
            // came from 32-bit ones.
            if (wide)
                canvas.CopyRect(d, state.Bitmaps[j].Canvas(), s);
            else
                canvas.CopyRect(TRect(d), state.Bitmaps[j].Canvas(), TRect(s));
            break;
        }
        case 4: {
            const TRect d = AnyRect(in), s = AnyRect(in);
            const TColor color = in.Bool() ? Color(in) : static_cast<TColor>(Pixel(in));
            state.Log << "BrushCopy " << i << " " << Text(d) << " from " << j << " " << Text(s) << " colour " << color
                      << "\n";
            // The colour to match goes in as it is, stray top bits and system colours included,
            // without ColorToRGB. A clear brush is passed on as no value.
            test::ReferenceCopy(image, state.Images[j], d, s, static_cast<std::uint32_t>(color), brush);
            canvas.BrushCopy(d, state.Bitmaps[j], s, color);
            break;
        }
        case 5: {
            const std::int32_t x = Coord(in), y = Coord(in);
            // Judged by the reference's size. Outside it a write must do nothing and a read must
            // give clInvalid, so the canvas is called in both cases.
            const bool inside = x >= 0 && y >= 0 && x < image.W && y < image.H;
            if (in.Bool()) {
                const TColor color = Color(in);
                state.Log << "SetPixels " << i << " " << x << ", " << y << " " << color << "\n";
                if (inside)
                    image.At(x, y) = ColorToRGB(color);
                canvas.SetPixels(x, y, color);
            } else {
                state.Log << "Pixels " << i << " " << x << ", " << y << "\n";
                const TColor expected = inside ? static_cast<TColor>(image.At(x, y)) : clInvalid;
                if (canvas.Pixels(x, y) != expected)
                    Fail(state, "Pixels gives " + std::to_string(canvas.Pixels(x, y)) + ", expected " +
                                    std::to_string(expected));
            }
            break;
        }
        case 6: {
            const TRect r = AnyRect(in);
            // The pen is set anew for each outline, so unlike the brush it carries nothing over
            // from earlier operations.
            canvas.Pen.Color = Color(in);
            canvas.Pen.Style = in.Bool() ? psDash : psSolid;
            state.Log << "Rectangle " << i << " " << Text(r) << " pen " << canvas.Pen.Color
                      << (canvas.Pen.Style == psDash ? " dashed" : "") << "\n";
            if (const TReferenceImage* picture = state.PictureOf(i); picture && brush) {
                // The inside is a fill with the brush's picture, then the outline.
                const std::int64_t left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
                const std::int64_t top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
                // The outline is one pixel wide, so the inside starts one further in. Edges 3 and
                // 6 leave columns 4 to 5 excluding 5, that is column 4; edges 3 and 5 leave none.
                // The 64-bit sums keep edges at the 32-bit limits from overflowing.
                if (left + 1 < right - 1 && top + 1 < bottom - 1)
                    test::ReferenceFill(image, TRect64{left + 1, top + 1, right - 1, bottom - 1}, *brush, picture);
                // No brush is passed, or the reference would paint its plain colour over the
                // picture just filled in.
                test::ReferenceRectangle(image, r.Left, r.Top, r.Right, r.Bottom, ColorToRGB(canvas.Pen.Color),
                                         canvas.Pen.Style == psDash, std::nullopt);
            } else {
                test::ReferenceRectangle(image, r.Left, r.Top, r.Right, r.Bottom, ColorToRGB(canvas.Pen.Color),
                                         canvas.Pen.Style == psDash, brush);
            }
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
            break;
        }
        case 7:
            state.Log << "Assign " << i << " from " << j << "\n";
            bitmap.Assign(&state.Bitmaps[j]);
            // A source with a zero side is expected to arrive as a default image, not with its
            // other side kept. Assigning a bitmap to itself changes nothing, and BrushPicture is
            // left alone in either case.
            if (i != j)
                image = state.Images[j].W && state.Images[j].H ? state.Images[j] : TReferenceImage{};
            break;
        case 8: {
            // Rows written whole through the raw access of a caller that overwrites them.
            const std::int32_t top = Coord(in), bottom = Coord(in);
            const std::uint32_t seed = Pixel(in);
            state.Log << "RowsForOverwrite " << i << " " << top << ".." << bottom << "\n";
            // The reference clamps the rows itself, while the call gets them as drawn. Reversed or
            // outside ranges make the loop empty, so the pointer is then not used.
            const std::int32_t from = std::max(top, 0), to = std::min(bottom, image.H);
            std::uint32_t* bits = TBitmapPixels::RowsForOverwrite(bitmap, top, bottom);
            // The pointer is indexed from row 0 of the bitmap, not from top. Each pixel of the
            // requested rows is written, since their old content cannot be counted on.
            for (std::int32_t y = from; y < to; ++y)
                for (std::int32_t x = 0; x < image.W; ++x)
                    bits[static_cast<std::size_t>(y) * image.W + x] = image.At(x, y) = Stamp(seed, x, y);
            bitmap.Changed();
            break;
        }
        case 9: {
            // A drawing caller: with a one-colour bitmap it writes every pixel itself.
            const TRect r = AnyRect(in);
            const std::uint32_t seed = Pixel(in);
            state.Log << "PixelsToDraw " << i << " " << Text(r) << "\n";
            const auto [bits, background] = TBitmapPixels::PixelsToDraw(bitmap);
            for (std::int32_t y = 0; y < image.H; ++y)
                for (std::int32_t x = 0; x < image.W; ++x) {
                    std::uint32_t& pixel = bits[static_cast<std::size_t>(y) * image.W + x];
                    // With a background the buffer's content is not to be read, so every pixel
                    // gets that colour before the rectangle is drawn. The check sees each
                    // reference pixel before its own stamp, so stamps already made do not disturb
                    // it.
                    if (background) {
                        if (image.At(x, y) != *background)
                            Fail(state, "PixelsToDraw gives one colour " + std::to_string(*background) +
                                            " for a bitmap of many");
                        pixel = *background;
                    }
                    // Right and bottom edges are left out, and reversed ones sorted: 5 and 2 cover
                    // columns 2, 3 and 4.
                    const bool inRect = x >= std::min(r.Left, r.Right) && x < std::max(r.Left, r.Right) &&
                                        y >= std::min(r.Top, r.Bottom) && y < std::max(r.Top, r.Bottom);
                    if (inRect)
                        pixel = image.At(x, y) = Stamp(seed, x, y);
                }
            bitmap.Changed();
            break;
        }
        case 10: {
            const std::uint32_t rgb = in.UInt32();
            state.Log << "FillAll " << i << " " << rgb << "\n";
            // Handed over with its top byte, which the bitmap is expected to drop: 0xFF123456 must
            // read back as 0x123456.
            TBitmapPixels::FillAll(bitmap, rgb);
            std::fill(image.P.begin(), image.P.end(), rgb & 0xFFFFFF);
            break;
        }
        case 11:
            state.Log << "SwapImage " << i << " " << j << "\n";
            bitmap.SwapImage(state.Bitmaps[j]);
            // Only the images trade places. BrushPicture is not swapped, so each brush stays with
            // its canvas, and a brush holding one of the two bitmaps now shows the other image.
            std::swap(image, state.Images[j]);
            break;
        case 13:
        case 14:
        case 15: {
            // The area verbs: CopyArea and BrushCopyArea from bitmap j (in place), FillArea.
            const TArea area = AnyArea(in, image.W, image.H);
            // Read for all three verbs, though only BrushCopyArea uses it.
            const TColor color = static_cast<TColor>(Pixel(in));
            state.Log << (op == 13 ? "CopyArea " : op == 14 ? "FillArea " : "BrushCopyArea ") << i << " from " << j
                      << ":";
            for (const TRect64& r : area.Rects)
                state.Log << " " << Text(r);
            state.Log << "\n";
            // A copy, because with i == j a later rectangle would otherwise read pixels that an
            // earlier one had changed, while the area verb is expected to work from the source as
            // it was.
            const TReferenceImage source = state.Images[j];
            for (const TRect64& r : area.Rects) {
                // FillArea with a clear brush matches no branch, so the reference expects no
                // change.
                if (op == 13)
                    test::ReferenceCopy(image, source, r, r);
                else if (op == 14 && brush)
                    test::ReferenceFill(image, r, *brush, state.PictureOf(i));
                else if (op == 15)
                    test::ReferenceCopy(image, source, r, r, static_cast<std::uint32_t>(color), brush);
            }
            if (op == 13)
                canvas.CopyArea(area.Area, state.Bitmaps[j].Canvas());
            else if (op == 14)
                canvas.FillArea(area.Area);
            else
                canvas.BrushCopyArea(area.Area, state.Bitmaps[j], color);
            break;
        }
        case 12:
            state.Log << "Check " << i << "\n";
            // Comparing is an operation of its own, so several changes can pile up unread; a
            // difference found here may stem from any earlier step in the log.
            Compare(state, i, "check");
            break;
        default:
            // Without looking at the pixels: a bitmap kept as one colour must be that colour.
            state.Log << "UniformColor " << i << "\n";
            // Checked one way only: no value is accepted even if all pixels are equal, and an
            // empty image passes with any colour.
            if (const std::optional<std::uint32_t> colour = bitmap.UniformColor())
                for (std::uint32_t p : image.P)
                    if (p != *colour)
                        Fail(state, "UniformColor gives " + std::to_string(*colour) + " for a bitmap of many");
            break;
        }
    }
    // Catches differences in bitmaps that no check operation happened to visit after their last
    // change.
    for (int i = 0; i < BitmapCount; ++i)
        Compare(state, i, "end");
}

} // namespace
} // namespace trelvix

// The entry point libFuzzer calls for each input, found by its unmangled C name. Run keeps its
// state in a local, so bitmaps and log start afresh each time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    trelvix::fuzz::TFuzzInput in(data, size);
    trelvix::Run(in);
    return 0;
}
