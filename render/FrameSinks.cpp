/*
 * Turns a run of paints into files: a directory of PNGs, an animated WebP or one PNG strip. The
 * first two take in each paint as it arrives, while the strip and the thinning sink hold copies in
 * a TFrameKeeper and do their work in Finish. Files go through staged objects that are committed
 * as the last step, so an exception before it leaves the output uncommitted.
 */
#include "render/FrameSinks.h"

#include <cstdio>
#include <optional>

#include "render/FrameKeeper.h"
#include "render/FrameStrip.h"
#include "render/PngBytes.h"
#include "render/RenderErrors.h"
#include "render/StagedOutput.h"
#include "render/WebPAnimation.h"

namespace trelvix::render {
namespace {

class TPngDirectorySink : public TFrameSink {
public:
    explicit TPngDirectorySink(const std::string& directory) : FDirectory(directory) {}
    void Add(std::int64_t index, const TBitmap& surface) override
    {
        char name[40];
        // Five digits are a minimum, not a limit: 7 gives frame-00007.png, but past 99999 the
        // names no longer sort as text in paint order.
        std::snprintf(name, sizeof name, "frame-%05lld.png", static_cast<long long>(index));
        FDirectory.WriteFile(name, PngBytes(surface));
    }
    void Finish(std::int64_t) override { FDirectory.Commit(); }

private:
    TStagedDirectory FDirectory;
};

class TWebPSink : public TFrameSink {
public:
    TWebPSink(const std::string& file, std::int32_t width, std::int32_t height, std::uint32_t intervalMs,
              std::optional<int> quality)
        : FAnimation(width, height, quality), FFile(file), FInterval(intervalMs)
    {
    }
    void Add(std::int64_t index, const TBitmap& surface) override
    {
        FAnimation.Add(surface, index * FInterval);
    }
    void Finish(std::int64_t paints) override
    {
        // The end time gives the last paint its duration: 4 paints at 40 ms end at 160, 40 after
        // paint 3 began.
        FFile.Write(FAnimation.Finish(paints * FInterval));
        FFile.Commit();
    }

private:
    TWebPAnimation FAnimation;
    TStagedFile FFile;
    std::int64_t FInterval;
};

class TStripSink : public TFrameSink {
public:
    // The keeper has room for at least eight candidates per wanted frame: 5 wanted give 64, 10
    // give 80.
    TStripSink(const std::string& file, std::size_t count)
        : FFile(file), FCount(count), FKeeper(std::max<std::size_t>(64, 8 * count))
    {
    }
    void Add(std::int64_t index, const TBitmap& surface) override { FKeeper.Add(index, surface); }
    void Finish(std::int64_t) override
    {
        std::vector<const TBitmap*> frames;
        // The list above holds bare pointers into these pictures, so chosen must live until the
        // strip is composed.
        const std::vector<TKeptFrame> chosen = ChooseStripFrames(FKeeper.Frames(), FCount);
        for (const TKeptFrame& frame : chosen)
            frames.push_back(frame.Picture.get());
        TBitmap strip;
        ComposeStrip(strip, frames, 3, clWhite);
        FFile.Write(PngBytes(strip));
        FFile.Commit();
    }

private:
    TStagedFile FFile;
    std::size_t FCount;
    TFrameKeeper FKeeper;
};

class TThinningSink : public TFrameSink {
public:
    TThinningSink(std::size_t capacity, std::unique_ptr<TFrameSink> next) : FKeeper(capacity), FNext(std::move(next)) {}
    void Add(std::int64_t index, const TBitmap& surface) override { FKeeper.Add(index, surface); }
    void Finish(std::int64_t paints) override
    {
        for (const TKeptFrame& frame : FKeeper.Frames())
            FNext->Add(frame.Index, *frame.Picture);
        // The full count is passed on, not the number kept: with capacity 4 and 10 paints, 0, 4, 8
        // and 9 go on, and a WebP still ends at 10 intervals.
        FNext->Finish(paints);
    }

private:
    TFrameKeeper FKeeper;
    std::unique_ptr<TFrameSink> FNext;
};

} // namespace

std::unique_ptr<TFrameSink> MakePngDirectorySink(const std::string& directory)
{
    return std::make_unique<TPngDirectorySink>(directory);
}

std::unique_ptr<TFrameSink> MakeWebPSink(const std::string& file, std::int32_t width, std::int32_t height,
                                         std::uint32_t intervalMs, std::optional<int> quality)
{
    // With 0, each paint would start at time 0 and the run would last no time.
    if (intervalMs == 0)
        throw ERenderInput("an animated WebP needs an --interval of at least 1 ms");
    return std::make_unique<TWebPSink>(file, width, height, intervalMs, quality);
}

std::unique_ptr<TFrameSink> MakeStripSink(const std::string& file, std::size_t count)
{
    return std::make_unique<TStripSink>(file, count);
}

std::unique_ptr<TFrameSink> MakeThinningSink(std::size_t capacity, std::unique_ptr<TFrameSink> next)
{
    return std::make_unique<TThinningSink>(capacity, std::move(next));
}

} // namespace trelvix::render
