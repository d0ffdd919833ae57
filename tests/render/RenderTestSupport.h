/*
 * Everything here is inline, so several test programs' sources can include it without clashing
 * definitions. The helpers hold no state: each call opens what it needs, returns a value and
 * leaves nothing running. Decode reports bad input as a GoogleTest failure, so it belongs inside a
 * running test, and its pixels have the same 0x00RRGGBB layout that tests build from a bitmap's
 * scan lines.
 */
#pragma once
// Helpers of the renderer's tests: running trelvix-render as a program, pictures on disk, and
// listing what a directory holds.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <webp/demux.h>

#include <QProcess>
#include <QStringList>

#include "platform/graphics/Bitmap.h"
#include "platform/gui/ImageFile.h"

namespace trelvix::test {

struct TProgramRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the built trelvix-render with `arguments` and waits for it to end.
inline TProgramRun RunRenderProgram(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    // The arguments go over as a list without a shell, so spaces and quotes arrive unchanged.
    process.start(QStringLiteral(TRELVIX_RENDER_PROGRAM), list);
    // -1 waits without a time limit, where the default gives up after 30 seconds. QProcess buffers
    // both streams meanwhile, so a program that prints a lot is not blocked by a full pipe.
    process.waitForFinished(-1);
    TProgramRun run;
    // The exit code means something only after a normal exit, so a crash is reported as -1.
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput().toStdString();
    run.Err = process.readAllStandardError().toStdString();
    return run;
}

// Every entry of `directory` (names only, sorted), hidden ones included.
inline std::vector<std::string> Entries(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // The iterator gives entries in no fixed order, and callers compare against whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

inline std::unique_ptr<TBitmap> ReadPicture(const std::string& path)
{
    auto bitmap = std::make_unique<TBitmap>();
    LoadBitmapFromFile(*bitmap, path);
    return bitmap;
}

// Sizes are compared first, so the loops never read past the smaller picture. Pixels are compared
// as whole values, not channel by channel.
inline bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (std::int32_t y = 0; y < a.Height(); ++y)
        for (std::int32_t x = 0; x < a.Width(); ++x)
            if (a.ScanLine(y)[x] != b.ScanLine(y)[x])
                return false;
    return true;
}

// A frame of an animated WebP read back with libwebp's decoder.
struct TDecodedFrame {
    std::vector<std::uint32_t> Pixels;  // 0x00RRGGBB
    // A frame's duration is this less the EndMs of the frame before it.
    int EndMs;                          // the decoder's timestamp: when the frame ends
};

// The decoder reads from the memory of bytes, which must stay unchanged until the decoder is
// deleted. If no decoder can be made, the list is empty and width, height and loops keep the
// caller's values.
inline std::vector<TDecodedFrame> Decode(const std::string& bytes, int& width, int& height, int& loops)
{
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    std::vector<TDecodedFrame> frames;
    if (!decoder) {
        ADD_FAILURE() << "not a WebP animation";
        return frames;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    width = static_cast<int>(info.canvas_width);
    height = static_cast<int>(info.canvas_height);
    loops = static_cast<int>(info.loop_count);
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        std::uint8_t* rgba = nullptr;
        int timestamp = 0;
        // The buffer belongs to the decoder and is reused by the next call, so the pixels are
        // copied out at once. Each one holds the whole canvas, not just the part that changed.
        WebPAnimDecoderGetNext(decoder, &rgba, &timestamp);
        TDecodedFrame frame{{}, timestamp};
        // Packs four bytes into one value and drops alpha: 0x12, 0x34, 0x56, 0xFF becomes
        // 0x123456.
        for (int i = 0; i < width * height; ++i)
            frame.Pixels.push_back(static_cast<std::uint32_t>(rgba[4 * i] << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2]));
        frames.push_back(frame);
    }
    WebPAnimDecoderDelete(decoder);
    return frames;
}

} // namespace trelvix::test
