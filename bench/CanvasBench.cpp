// The canvas's stretching copy in the shapes the effects use, and its filtered copy.
#include "bench/BenchSupport.h"

namespace trelvix::bench {
namespace {

struct TCopyCase {
    // The middle part of the benchmark's name, between the kind of copy and the size.
    const char* Name;
    // Source and destination rectangles for a frame of w x h; `columns` repeats a one-pixel
    // wide copy for every column of the frame.
    TRect (*Src)(std::int32_t w, std::int32_t h);
    TRect (*Dst)(std::int32_t w, std::int32_t h);
    // When set, Src and Dst are not called and may be null, as in ColumnByColumn.
    bool Columns = false;
    bool Smooth = false;
};

// Mirroring is expressed by swapped destination edges, such as left = w and right = 0. Halves are
// integer divisions, so at 446 x 75 Enlarged2x stretches 223 x 37 pixels, a little more than
// twofold in height.
const TCopyCase Cases[] = {
    {"OneToOne", [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); },
     [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); }},
    {"MirroredX", [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); },
     [](std::int32_t w, std::int32_t h) { return Rect(w, 0, 0, h); }},
    {"MirroredY", [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); },
     [](std::int32_t w, std::int32_t h) { return Rect(0, h, w, 0); }},
    {"Enlarged2x", [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w / 2, h / 2); },
     [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); }},
    {"Shrunk2x", [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); },
     [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w / 2, h / 2); }},
    {"ColumnByColumn", nullptr, nullptr, true},
};

// The filtered copy: spans of one or two pixels (a zoom's first steps), two, eight.
const TCopyCase SmoothCases[] = {
    {"Shrunk1.25x", [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); },
     [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w * 4 / 5, h * 4 / 5); }, false, true},
    {"Shrunk2x", [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); },
     [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w / 2, h / 2); }, false, true},
    {"Shrunk8x", [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w, h); },
     [](std::int32_t w, std::int32_t h) { return Rect(0, 0, w / 8, h / 8); }, false, true},
};

// Times one copy of the given shape, together with making, sizing and filling the frame, since a
// new frame is built inside the loop on each pass. Only the picture is prepared outside the
// timing.
void CopyCase(benchmark::State& state, const TCopyCase& c, TSize size)
{
    auto picture = DemoLikePicture(size);
    for (auto _ : state) {
        TBitmap frame;
        frame.SetSize(size.W, size.H);
        frame.Canvas().FillRect(Rect(0, 0, size.W, size.H));
        // Must be tested before the other branches, which call Dst and Src.
        if (c.Columns) {
            // Mirrors the picture one column at a time: with W = 446, x = 0 reads column 445 and x
            // = 445 reads column 0.
            for (std::int32_t x = 0; x < size.W; ++x)
                frame.Canvas().CopyRect(Rect(x, 0, x + 1, size.H), picture->Canvas(),
                                        Rect(size.W - 1 - x, 0, size.W - x, size.H));
        } else if (c.Smooth) {
            frame.Canvas().SmoothCopyRect(c.Dst(size.W, size.H), picture->Canvas(), c.Src(size.W, size.H));
        } else {
            frame.Canvas().CopyRect(c.Dst(size.W, size.H), picture->Canvas(), c.Src(size.W, size.H));
        }
        benchmark::DoNotOptimize(frame.Bits());
    }
}

// Runs during static initialisation, so the cases are registered before main starts the
// benchmarks. The lambdas hold c by reference, which works because both case tables have static
// storage; size is a loop variable and has to be copied.
[[maybe_unused]] const bool Registered = [] {
    for (TSize size : {DemoSize, FullHd})
        for (const TCopyCase& c : Cases)
            benchmark::RegisterBenchmark(("CopyRect/" + std::string(c.Name) + "/" + size.Name()).c_str(),
                                         [&c, size](benchmark::State& s) { CopyCase(s, c, size); });
    // The separate prefix keeps the names apart, as Shrunk2x occurs in both tables.
    for (TSize size : {DemoSize, FullHd})
        for (const TCopyCase& c : SmoothCases)
            benchmark::RegisterBenchmark(("SmoothCopyRect/" + std::string(c.Name) + "/" + size.Name()).c_str(),
                                         [&c, size](benchmark::State& s) { CopyCase(s, c, size); });
    return true;
}();

} // namespace
} // namespace trelvix::bench
