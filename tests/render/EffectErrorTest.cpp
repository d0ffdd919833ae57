// An effect that raises: its message on standard error, status 1, and no output at all.
#include <gtest/gtest.h>

#include <sstream>

#include <QTemporaryDir>

#include "render/RenderCommand.h"
#include "tests/effects/PixelBufferFailure.h"
#include "tests/render/RenderTestSupport.h"

namespace trelvix {
namespace {

// Runs the renderer in process, once for each kind of output, while reads of the pixel buffer are
// made to fail. A temporary folder holds the input picture and is also where the output would go,
// so the folder's listing afterwards shows whether anything was left behind. The picture has to be
// saved before the failure is switched on.
struct TEffectErrorCase {
    const char* Name;
    std::vector<std::string> Arguments;  // the output is appended
    const char* Out;
    std::string Lines;  // printed before the failing paint
};

void PrintTo(const TEffectErrorCase& c, std::ostream* os) { *os << c.Name; }

class EffectError : public ::testing::TestWithParam<TEffectErrorCase> {};

TEST_P(EffectError, Status1AndNothingWritten)
{
    const TEffectErrorCase& c = GetParam();
    QTemporaryDir dir;
    const std::string picture = dir.filePath("picture.png").toStdString();
    SaveBitmapToPng(*test::PictureFromText({"abc", "def"}), picture);
    std::vector<std::string> arguments = c.Arguments;
    // The parameter is const and shared, so the paths of this run's temporary folder go into a
    // copy.
    arguments.insert(arguments.end(), {"--picture", picture, "--out", dir.filePath(c.Out).toStdString()});

    // Named, so that it lives until the test ends; an unnamed temporary would be gone before
    // RunRender is called.
    const test::PixelBufferFailure failure(test::PixelBufferFailure::GetFails);
    std::ostringstream out, err;
    EXPECT_EQ(render::RunRender(arguments, out, err), render::ExitEffectError);
    EXPECT_EQ(err.str(), "trelvix-render: Unable to get bitmap.\n");
    EXPECT_EQ(out.str(), c.Lines);
    // Comparing the whole listing also catches a half-written file or an empty "frames" folder,
    // not just a finished output.
    EXPECT_EQ(test::Entries(dir.path().toStdString()), std::vector<std::string>{"picture.png"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectError,
    ::testing::Values(TEffectErrorCase{"OneFrame", {"--effect", "fade", "--progress", "3"}, "frame.png", ""},
                      TEffectErrorCase{"FrameDirectory", {"--effect", "RGB", "--play"}, "frames", ""},
                      TEffectErrorCase{"WebP", {"--effect", "Fade", "--play"}, "run.webp", ""},
                      TEffectErrorCase{"Strip", {"--effect", "rgb", "--play", "--strip", "3"}, "strip.png", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace trelvix
