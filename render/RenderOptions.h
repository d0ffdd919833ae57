#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QEasingCurve>

#include "render/FramePainter.h"
#include "render/NumberParsing.h"

namespace trelvix::render {

enum class TOutputKind {
    SingleFrame,     // --progress P --out FILE.png
    FrameDirectory,  // --play --out DIR
    WebP,            // --play --out FILE.webp
    Strip,           // --play --strip N --out FILE.png
};

// The command line of trelvix-render, checked and with every default filled in except those
// that depend on the picture (its size).
struct TRenderOptions {
    bool Help = false;
    bool ListEffects = false;
    TPaintProperties Properties;
    std::int32_t Steps = 1;
    std::uint32_t Interval = 100;
    std::int32_t Duration = 0;  // above 0: a run paced by time, this many milliseconds long
    QEasingCurve::Type Easing = QEasingCurve::Linear;
    std::optional<std::string> Picture;  // empty: the demonstration picture
    std::optional<std::string> Backdrop; // empty: no backdrop
    std::optional<TSize> Size;           // empty: the picture's size
    TFillMode FillMode = TFillMode::Pad; // how the picture and the backdrop fit the size
    std::optional<int> Quality;          // a lossy WebP of this quality (0 to 100); empty: lossless
    std::int32_t Progress = 0;           // for SingleFrame
    std::int64_t MaxFrames = 10000;      // paints of a played run at most
    std::optional<std::int32_t> KeepFrames;
    std::size_t StripFrames = 0;
    TOutputKind Output = TOutputKind::SingleFrame;
    std::string Out;
};

// Reads the arguments that follow the program's name. Raises ERenderInput with a one-line
// message naming the problem.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string RenderUsage();

} // namespace trelvix::render
