// trelvix-render run as a program: its frames against the control's, its progress lines, its
// outputs, and its answers to bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include <QTemporaryDir>

#include "component/effects/EffectTable.h"
#include "render/FramePainter.h"
#include "render/RenderCommand.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/ControlFixture.h"

namespace trelvix {
namespace {

namespace fs = std::filesystem;
using test::RunRenderProgram;

// A scratch directory holding a small picture, written as a PNG file.
class ProgramFixture {
public:
    // The tests pass temporaries such as *PictureFromText(...), which die at the end of the
    // declaration, so the fixture keeps its own TBitmap instead of a reference. All members are
    // constructed before this body runs, so the directory already exists when the PNG is written.
    explicit ProgramFixture(const TBitmap& picture)
    {
        Picture.Assign(&picture);
        SaveBitmapToPng(Picture, PicturePath());
    }
    fs::path Dir() const { return fs::path(FDir.path().toStdString()); }
    std::string PicturePath() const { return (Dir() / "picture.png").string(); }
    // Only builds a path and creates nothing, so it also serves for outputs the program has yet to
    // write. A trailing slash in the name is kept, which the FramesOntoAFile case relies on.
    std::string Path(const std::string& name) const { return (Dir() / name).string(); }

    // Public so that a control or painter in the test can be given the same pixels the program
    // reads from the PNG.
    TBitmap Picture;

private:
    // Removes the directory and its contents when the fixture is destroyed, so output files have
    // to be read while the fixture is in scope.
    QTemporaryDir FDir;
};

// Builds one progress line: the P that was set, the P after the paint, and whether the effect
// finished. Line(9, 8, true) gives "progress_in=9 progress_out=8 finished=1" and a line break. The
// break is part of the result, so lines can be added together and compared with the whole output
// of a run.
std::string Line(std::int32_t in, std::int32_t out, bool finished)
{
    return "progress_in=" + std::to_string(in) + " progress_out=" + std::to_string(out) +
           " finished=" + (finished ? "1" : "0") + "\n";
}

// --- one frame through the program equals the control's paint ------------------------------

struct TProgramFrameCase {
    const char* Name;
    // Set on the control and also used as an index into Effects to get the name for --effect, so
    // the table has to be in the order of the enum.
    TAnimationOperation Operation;
    TAnimationModifier Modifier;
    bool Reverse;
    std::int32_t Delta;
    // Passed unchanged to both sides. It may lie below 0 or past the effect's end, where the
    // printed P can differ from it.
    std::int32_t Progress;
    bool Backdrop = false;  // a picture behind (--backdrop), of another size than the control
};

// GoogleTest finds this by the type's namespace and prints the case name in failures instead of
// the bytes of the struct.
void PrintTo(const TProgramFrameCase& c, std::ostream* os) { *os << c.Name; }

class ProgramFrame : public ::testing::TestWithParam<TProgramFrameCase> {};

// Gives the program and a control in this process the same settings, then compares the printed
// line and every pixel. The expected values come from the control, so a change that affects both
// sides alike does not fail here.
TEST_P(ProgramFrame, EqualsTheControlsSurface)
{
    const TProgramFrameCase& c = GetParam();
    // The picture is smaller than the 17 x 9 frame in both directions, so a program that ignored
    // --size would write a frame of the wrong size.
    const ProgramFixture fixture(*test::DemoLikePicture(13, 7));
    // Indexed by c.Modifier, so the order must match the values of TAnimationModifier.
    const char* modifiers[] = {"left", "right", "up", "down"};
    // The three bytes of the colour 123456 differ, so an exchange of channels changes the pixels.
    // The order is given in small letters, which the program has to accept as coGBR.
    std::vector<std::string> arguments = {"--picture", fixture.PicturePath(), "--effect", Effects[c.Operation].Name,
                                          "--modifier", modifiers[c.Modifier], "--delta", std::to_string(c.Delta),
                                          "--color", "123456", "--rgb-order", "gbr", "--size", "17x9",
                                          "--progress", std::to_string(c.Progress), "--out", fixture.Path("frame.png")};
    if (c.Reverse)
        arguments.push_back("--reverse");
    // Wider but lower than the 17 x 9 control, so the backdrop matches the frame in neither
    // direction. It is declared before the control, which gets a raw pointer to it, and is
    // therefore destroyed after it.
    const auto backdrop = test::DistinctPicture(19, 6);
    if (c.Backdrop) {
        SaveBitmapToPng(*backdrop, fixture.Path("backdrop.png"));
        arguments.insert(arguments.end(), {"--backdrop", fixture.Path("backdrop.png")});
    }
    const test::TProgramRun run = RunRenderProgram(arguments);

    TTrelvix control;
    if (c.Backdrop)
        control.SetBackdrop(backdrop.get());
    control.SetBitmap(&fixture.Picture);
    control.resize(17, 9);
    control.SetOperation(c.Operation);
    control.SetModifier(c.Modifier);
    control.SetReverse(c.Reverse);
    control.SetDelta(c.Delta);
    control.SetColor(0x123456);
    control.SetRGBOrder(coGBR);
    int done = 0;
    // Attached before SetProgress and PaintNow, so a finish reported by either of them is counted.
    control.OnDone = [&](TObject*) { ++done; };
    control.SetProgress(c.Progress);
    control.PaintNow();

    // Stops the test here on failure, because the checks below read a frame that a failed run may
    // not have written. The program's error text is shown with the failure.
    ASSERT_EQ(run.Status, 0) << run.Err;
    // control.Progress() is read after the paint, so it includes any clamping. Comparing with
    // exactly 1 means that a control reporting its end twice would not count as finished.
    EXPECT_EQ(run.Out, Line(c.Progress, control.Progress(), done == 1));
    EXPECT_TRUE(test::SamePixels(*test::ReadPicture(fixture.Path("frame.png")), control.Surface()));
}

// Progress values are chosen around the effects' limits. With a 13 x 7 picture on 17 x 9, Marquee
// moving left ends at 13 + 17 = 30, so 6 is on the way in, and moving upwards it ends at 7 + 9 =
// 16, so 40 is past the end. The last three cases add a backdrop. The names become part of the
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFrame,
    ::testing::Values(TProgramFrameCase{"MarqueeEntering", aoMarquee, amLeft, false, 10, 6},
                      TProgramFrameCase{"MarqueeUpReversePastEnd", aoMarquee, amUp, true, 10, 40},
                      TProgramFrameCase{"SliderDown", aoSlider, amDown, false, 1, 4},
                      TProgramFrameCase{"BlindsRight", aoBlinds, amRight, false, 3, 2},
                      TProgramFrameCase{"BandsInColor", aoBands, amUp, false, 4, 1},
                      TProgramFrameCase{"RGBSecondChannel", aoRGB, amLeft, false, 1, 2},
                      TProgramFrameCase{"FadeReverse", aoFade, amLeft, true, 1, 100},
                      TProgramFrameCase{"SpiralBeforeStart", aoSpiral, amLeft, false, 5, -1},
                      TProgramFrameCase{"FadeCrossingFromABackdrop", aoFade, amLeft, false, 1, 100, true},
                      TProgramFrameCase{"SliderOverABackdrop", aoSlider, amUp, false, 1, 3, true},
                      TProgramFrameCase{"SpiralOverABackdrop", aoSpiral, amLeft, true, 3, 4, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Program, TheDefaultsAreTheControlsWithTheDemonstrationPicture)
{
    // A bare directory rather than a ProgramFixture, since this run gets no --picture and has to
    // load its own.
    QTemporaryDir dir;
    const std::string out = dir.filePath("frame.png").toStdString();
    const test::TProgramRun run = RunRenderProgram({"--progress", "300", "--out", out});

    TBitmap picture;
    LoadBitmapFromFile(picture, render::DemonstrationPicture);
    TTrelvix control;  // Marquee, left, Delta 10, black, RGB order RGB
    control.SetBitmap(&picture);
    // Without --size the frame takes the size of the picture, so the control is resized to match.
    control.resize(picture.Width(), picture.Height());
    control.SetProgress(300);
    control.PaintNow();

    ASSERT_EQ(run.Status, 0) << run.Err;
    // At the picture's own size Marquee moving left ends at twice the picture's width. The
    // expected line, neither clamped nor finished, therefore needs a demonstration picture at
    // least 150 pixels wide.
    EXPECT_EQ(run.Out, Line(300, 300, false));
    EXPECT_TRUE(test::SamePixels(*test::ReadPicture(out), control.Surface()));
}

// --- the progress lines follow the effect's end test and clamp -------------------------------

struct TLineCase {
    const char* Name;
    const char* Modifier;
    std::int32_t Progress;
    // The whole standard output of the run, line break included, not a part of it.
    std::string Expected;
};

void PrintTo(const TLineCase& c, std::ostream* os) { *os << c.Name; }

class MarqueeLine : public ::testing::TestWithParam<TLineCase> {};

// A 3 x 2 picture on a 5 x 3 control: E = 3 + 5 = 8 moving sideways, 2 + 3 = 5 moving upwards.
TEST_P(MarqueeLine, Printed)
{
    const TLineCase& c = GetParam();
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    // No --effect is given, so these cases run Marquee, the default.
    const test::TProgramRun run =
        RunRenderProgram({"--picture", fixture.PicturePath(), "--size", "5x3", "--modifier", c.Modifier, "--progress",
                          std::to_string(c.Progress), "--out", fixture.Path("frame.png")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.Expected);
}

// Reaching E is not yet the end: P = 8 is printed as it is and unfinished, while 9 is clamped to 8
// and finishes. Upwards E is 5, so 6 is already past it. INT32_MAX has to clamp in the same way
// without overflowing, and -1 is left alone, since only the upper end clamps here.
INSTANTIATE_TEST_SUITE_P(Cases, MarqueeLine,
                         ::testing::Values(TLineCase{"AtTheEnd", "left", 8, Line(8, 8, false)},
                                           TLineCase{"OnePastTheEnd", "left", 9, Line(9, 8, true)},
                                           TLineCase{"FarPastTheEnd", "right", INT32_MAX, Line(INT32_MAX, 8, true)},
                                           TLineCase{"UpwardsOnePast", "up", 6, Line(6, 5, true)},
                                           TLineCase{"BeforeStart", "down", -1, Line(-1, -1, false)}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- played runs --------------------------------------------------------------------------

TEST(Program, APlayedRunWritesEveryPaintIntoTheDirectory)
{
    // E = 8; steps 3: Start sets P = -1 and paints nothing; the ticks paint P = 2, 5, 8 and 11,
    // which is clamped to 8 and finishes.
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    // A name without an extension makes --play write numbered PNG files into a directory. It does
    // not exist yet, so the program has to create it.
    const std::string out = fixture.Path("frames");
    const test::TProgramRun run = RunRenderProgram(
        {"--picture", fixture.PicturePath(), "--size", "5x3", "--steps", "3", "--play", "--out", out});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The first number of each line is P before clamping, so the last tick shows 8 + 3 = 11 going
    // in and 8 coming out.
    EXPECT_EQ(run.Out, Line(2, 2, false) + Line(5, 5, false) + Line(8, 8, false) + Line(11, 8, true));
    // Four paints give four files, numbered from 0 with five digits. The last two both show P = 8
    // and are still written separately.
    EXPECT_EQ(test::Entries(out), (std::vector<std::string>{"frame-00000.png", "frame-00001.png", "frame-00002.png",
                                                            "frame-00003.png"}));
    // One painter takes all four values in turn, as a run does, with default properties because
    // the command line sets none. It gets the raw 11 for the last frame and has to clamp it
    // itself.
    render::TFramePainter painter(fixture.Picture, render::TPaintProperties{}, 5, 3);
    const std::int32_t progress[] = {2, 5, 8, 11};
    for (int i = 0; i < 4; ++i) {
        painter.SetProgress(progress[i]);
        painter.Paint();
        EXPECT_TRUE(test::SamePixels(*test::ReadPicture(out + "/frame-0000" + std::to_string(i) + ".png"),
                                     painter.Surface()))
            << "frame " << i;
    }
    // The exact listing also shows that the run left nothing else beside its output directory.
    EXPECT_EQ(test::Entries(fixture.Dir()), (std::vector<std::string>{"frames", "picture.png"}));
}

TEST(Program, MaxFramesEndsARunThatNeverFinishes)
{
    // With steps of 0 each tick adds nothing to the starting P of -1, so the end is never reached
    // and the limit of 3 paints is what stops the run.
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    const test::TProgramRun run = RunRenderProgram({"--picture", fixture.PicturePath(), "--steps", "0", "--play",
                                                    "--max-frames", "3", "--out", fixture.Path("frames")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, Line(-1, -1, false) + Line(-1, -1, false) + Line(-1, -1, false));
    // Three equal paints still give three files: frames in a directory are not merged, unlike
    // equal neighbours in a WebP.
    EXPECT_EQ(test::Entries(fixture.Path("frames")).size(), 3u);
}

// Effects that clamp a P below 0 would see a paint before the first tick: a run has none, so
// RGB with steps 2 paints P = 1 and P = 3, its end.
TEST(Program, APlayedRunPaintsNothingBeforeTheFirstTick)
{
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    const test::TProgramRun run = RunRenderProgram({"--picture", fixture.PicturePath(), "--effect", "RGB", "--steps",
                                                    "2", "--play", "--out", fixture.Path("frames")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // From -1 in steps of 2, P is 1 and then 3. RGB finishes on reaching its end, so 3 is
    // unclamped and finished, whereas Marquee has to pass E first.
    EXPECT_EQ(run.Out, Line(1, 1, false) + Line(3, 3, true));
}

TEST(Program, ProgressWrapsAroundAtThe32BitLimit)
{
    // -1 + INT32_MIN wraps to INT32_MAX, far past the end.
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    // The value is the smallest 32-bit integer, which the option still accepts. The sum
    // -2147483649 does not fit in 32 bits, and adding 2^32 to it gives 2147483647.
    const test::TProgramRun run = RunRenderProgram({"--picture", fixture.PicturePath(), "--size", "5x3", "--steps",
                                                    "-2147483648", "--play", "--out", fixture.Path("run.webp")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // One line only: the first tick already lands past E = 8, is clamped and ends the run.
    EXPECT_EQ(run.Out, Line(INT32_MAX, 8, true));
    EXPECT_TRUE(fs::is_regular_file(fixture.Path("run.webp")));
}

TEST(Program, ATimedRunLastsItsDurationInTheWebP)
{
    // E = 8, finishing past it: 0.25 s ticks of a second, OutQuad: 8 x (0.4375, 0.75, 0.9375), then 9.
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    const std::string out = fixture.Path("run.webp");
    // A duration of 1000 ms with ticks every 250 ms gives four paints. The curve's name is written
    // in mixed case to check that case is ignored.
    const test::TProgramRun run =
        RunRenderProgram({"--picture", fixture.PicturePath(), "--size", "5x3", "--duration", "1000", "--easing",
                          "outQUAD", "--interval", "250", "--play", "--out", out});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // OutQuad is 1 - (1 - t)^2, so at t = 0.25 P is 8 x 0.4375 = 3.5, printed as 4, and at 0.75 it
    // is 7.5, printed as 8. The last tick goes to 9, one past E, because Marquee does not finish
    // at E itself.
    EXPECT_EQ(run.Out, Line(4, 4, false) + Line(6, 6, false) + Line(8, 8, false) + Line(9, 8, true));
    std::ifstream file(out, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, loops = 0;
    const std::vector<test::TDecodedFrame> frames = test::Decode(bytes, width, height, loops);
    // Collects the time at which each frame ends, counted from the start of the animation, so the
    // last entry is the length of the whole run.
    std::vector<int> ends;
    for (const test::TDecodedFrame& frame : frames)
        ends.push_back(frame.EndMs);
    // The paints at 8 and 9 show the same frame: the WebP holds it for both intervals.
    EXPECT_EQ(ends, (std::vector<int>{250, 500, 1000}));
}

// --quality writes lossy frames: a smaller file whose frames are near the painted ones, not
// equal to them; without it every pixel comes back as painted.
TEST(Program, QualityMakesALossyWebP)
{
    // Noise, which a lossless encoding cannot make small.
    TBitmap noise;
    noise.SetSize(64, 48);
    // A fixed seed makes the noise, and with it the file sizes compared below, the same on each
    // run.
    std::mt19937 random(7);
    for (std::int32_t y = 0; y < 48; ++y)
        for (std::int32_t x = 0; x < 64; ++x)
            noise.ScanLine(y)[x] = random() & 0xFFFFFFu;
    const ProgramFixture fixture(noise);
    // Plays the same Fade run with the extra options, returns its decoded frames and stores the
    // file's size through the reference. P starts at -1 and goes up by 64 a tick: 63, 127, 191 and
    // so on.
    auto decodeFirst = [&](const std::vector<std::string>& extra, std::size_t& size) {
        // The number of extra arguments keeps the two outputs apart: run0.webp for the lossless
        // run and run2.webp for the lossy one.
        const std::string out = fixture.Path("run" + std::to_string(extra.size()) + ".webp");
        std::vector<std::string> arguments = {"--picture", fixture.PicturePath(), "--effect", "Fade", "--steps", "64",
                                              "--play", "--out", out};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const test::TProgramRun run = RunRenderProgram(arguments);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // lambda returns the frames.
        EXPECT_EQ(run.Status, 0) << run.Err;
        std::ifstream file(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size = bytes.size();
        int width = 0, height = 0, loops = 0;
        std::vector<test::TDecodedFrame> frames = test::Decode(bytes, width, height, loops);
        EXPECT_EQ(width, 64);
        return frames;
    };
    std::size_t losslessSize = 0, lossySize = 0;
    const auto lossless = decodeFirst({}, losslessSize);
    const auto lossy = decodeFirst({"--quality", "30"}, lossySize);
    // Equal counts together with the next check make sure that both lists have a last frame before
    // back() is called on them.
    ASSERT_EQ(lossless.size(), lossy.size());
    ASSERT_FALSE(lossless.empty());
    // Copies the 64 x 48 = 3072 pixels out of the bitmap so that they can be compared with a
    // decoded frame as vectors.
    const std::vector<std::uint32_t> picture(fixture.Picture.Bits(), fixture.Picture.Bits() + 64 * 48);
    EXPECT_EQ(lossless.back().Pixels, picture) << "lossless: the last frame is the picture";
    EXPECT_NE(lossy.back().Pixels, picture);
    // Near: each channel of the lossy frame's average within a few levels of the picture's.
    auto mean = [](const std::vector<std::uint32_t>& pixels, int shift) {
        double sum = 0;
        for (const std::uint32_t p : pixels)
            sum += (p >> shift) & 0xFF;
        return sum / static_cast<double>(pixels.size());
    };
    // Compares averages rather than pixels, since lossy coding changes single pixels of noise a
    // lot but should leave the overall level of each channel within 8 of 255.
    for (const int shift : {0, 8, 16})
        EXPECT_NEAR(mean(lossy.back().Pixels, shift), mean(picture, shift), 8.0);
    EXPECT_LT(lossySize, losslessSize);
}

// Pictures and backdrops in the formats of Qt's image plugins load: a WebP and an SVG here.
TEST(Program, TakesPicturesInEveryFormatQtReads)
{
    const ProgramFixture fixture(*test::PictureFromText({"ab", "cd"}));
    // save() returns false if Qt cannot write WebP, which stops the test here instead of at a
    // confusing error from the program.
    ASSERT_TRUE(ToQImage(fixture.Picture).save(QString::fromStdString(fixture.Path("p.webp")), "WEBP", 100));
    {
        // The inner block closes the stream, so the SVG is completely on disk before the program
        // opens it.
        std::ofstream svg(fixture.Path("b.svg"));
        svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="2"><rect width="3" height="2" fill="#0000ff"/></svg>)";
    }
    // P = -1 is before the start of Fade, so the frame should show the backdrop. The frame has the
    // 3 x 2 size of the SVG.
    const test::TProgramRun run = RunRenderProgram({"--picture", fixture.Path("p.webp"), "--backdrop", fixture.Path("b.svg"),
                                                    "--size", "3x2", "--effect", "Fade", "--progress", "-1", "--out",
                                                    fixture.Path("out.png")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto written = test::ReadPicture(fixture.Path("out.png"));
    // Column 2 lies to the right of what a 2-pixel-wide picture covers at its own size. The value
    // is pure blue, which is in the lowest byte of a pixel.
    EXPECT_EQ(written->ScanLine(1)[2], 0x0000FFu) << "the backdrop where the transition starts";
}

// --fill-mode fits the picture and the backdrop to --size as the control does: the frame the
// program paints is the control's surface with the same FillMode.
TEST(Program, FillModeFitsThePictureAsTheControlDoes)
{
    const ProgramFixture fixture(*test::PictureFromText({"ab", "cd"}));
    // A 2 x 2 picture in a 7 x 3 frame separates the modes: stretch fills 7 x 3, fit gives 3 x 3,
    // and crop scales to 7 x 7 and cuts that to 3 rows. The capital FIT checks that case is
    // ignored.
    for (const auto& [name, mode] : {std::pair{"stretch", TFillMode::Stretch}, std::pair{"FIT", TFillMode::PreserveAspectFit},
                                     std::pair{"crop", TFillMode::PreserveAspectCrop}}) {
        // Adds the mode's name to any failure inside the loop, which would otherwise not show
        // which mode it came from.
        SCOPED_TRACE(name);
        const std::string out = fixture.Path(std::string("fitted-") + name + ".png");
        const test::TProgramRun run = RunRenderProgram({"--picture", fixture.PicturePath(), "--size", "7x3", "--effect",
                                                        "Fade", "--progress", "255", "--fill-mode", name, "--out", out});
        ASSERT_EQ(run.Status, 0) << run.Err;
        TTrelvix control;
        control.SetBitmap(&fixture.Picture);
        control.resize(7, 3);
        control.SetOperation(aoFade);
        control.SetFillMode(mode);
        control.SetProgress(255);
        control.PaintNow();
        const auto written = test::ReadPicture(out);
        ASSERT_EQ(written->Width(), 7);
        // 21 is the 7 x 3 pixels of the frame. The values are compared as whole 32-bit words, top
        // byte included.
        EXPECT_EQ(std::vector<std::uint32_t>(written->Bits(), written->Bits() + 21),
                  std::vector<std::uint32_t>(control.Surface().Bits(), control.Surface().Bits() + 21));
    }
}

TEST(Program, AStripStacksTheChosenFramesWithGaps)
{
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    const test::TProgramRun run = RunRenderProgram({"--picture", fixture.PicturePath(), "--size", "5x3", "--play",
                                                    "--strip", "4", "--out", fixture.Path("strip.png")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto strip = test::ReadPicture(fixture.Path("strip.png"));
    EXPECT_EQ(strip->Width(), 5);
    // Four frames of 3 rows and three gaps of 3 rows make 21. Gaps lie only between frames, not
    // above the first or below the last.
    EXPECT_EQ(strip->Height(), 4 * 3 + 3 * 3);
}

TEST(Program, AnExistingOutputFileIsReplacedWhole)
{
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    const std::string out = fixture.Path("frame.png");
    // The stream is a temporary, so the old file is written and closed by the end of this
    // statement, before the program runs.
    std::ofstream(out) << "an older file, longer than nothing";
    const test::TProgramRun run =
        RunRenderProgram({"--picture", fixture.PicturePath(), "--progress", "3", "--out", out});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(test::ReadPicture(out)->Width(), 3);
    // Besides the replaced file only the input remains, so a temporary file left behind by the
    // replacement would fail here.
    EXPECT_EQ(test::Entries(fixture.Dir()), (std::vector<std::string>{"frame.png", "picture.png"}));
}

TEST(Program, HelpAndTheListOfEffects)
{
    const test::TProgramRun help = RunRenderProgram({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("Usage: trelvix-render"), std::string::npos);
    const test::TProgramRun list = RunRenderProgram({"--list-effects"});
    EXPECT_EQ(list.Status, 0);
    // The first 25 characters cover three whole names and the first letter of the fourth, which
    // fixes the order at the head of the list.
    EXPECT_EQ(list.Out.substr(0, 25), "MonoSlider\nSlider\nStrip\nC");
    // One line for each effect, so adding or removing an effect means changing this count.
    EXPECT_EQ(std::count(list.Out.begin(), list.Out.end(), '\n'), 19);
}

// --- bad input ----------------------------------------------------------------------------

struct TBadInputCase {
    const char* Name;
    std::vector<std::string> Arguments;  // {dir}/ stands for the scratch directory
    std::string Message;                 // a part of the one-line message
};

void PrintTo(const TBadInputCase& c, std::ostream* os) { *os << c.Name; }

class BadInput : public ::testing::TestWithParam<TBadInputCase> {};

// Runs the program on a directory prepared with things an output could damage, then checks that it
// exits with 2, prints one line of error and leaves the directory as it was.
TEST_P(BadInput, OneLineStatus2AndNoOutput)
{
    const TBadInputCase& c = GetParam();
    const ProgramFixture fixture(*test::PictureFromText({"abc", "def"}));
    // These entries are the targets of the output and input cases: a directory that is not empty,
    // an empty directory named like a PNG, a file that is no picture, and a link to that file.
    fs::create_directory(fixture.Dir() / "full");
    std::ofstream(fixture.Dir() / "full" / "keep.txt") << "mine";
    fs::create_directory(fixture.Dir() / "folder.png");
    std::ofstream(fixture.Dir() / "text.png") << "not a picture";
    fs::create_symlink(fixture.Dir() / "text.png", fixture.Dir() / "link.png");
    // Taken after the preparation is complete, so any difference at the end comes from the
    // program.
    const std::vector<std::string> before = test::Entries(fixture.Dir());

    std::vector<std::string> arguments;
    // Adds a good picture only where the case names none. Options may not be repeated, so adding
    // it regardless could replace the expected message with one about the repetition.
    if (std::ranges::find(c.Arguments, "--picture") == c.Arguments.end())
        arguments = {"--picture", fixture.PicturePath()};
    // Taken by value because the placeholder is replaced in it, while the case itself is const.
    for (std::string argument : c.Arguments) {
        if (argument.starts_with("{dir}/"))
            argument = fixture.Path(argument.substr(6));
        arguments.push_back(argument);
    }
    const test::TProgramRun run = RunRenderProgram(arguments);

    EXPECT_EQ(run.Status, 2);
    // No progress line may appear, so the input has to be refused before anything is painted.
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(run.Err.starts_with("trelvix-render: ")) << run.Err;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    // Exactly one line break means that the message is a single, finished line, even when an
    // argument contains breaks of its own.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(test::Entries(fixture.Dir()), before);
    EXPECT_EQ(test::Entries(fixture.Dir() / "full"), std::vector<std::string>{"keep.txt"});
    // The link must still point at its old target: writing the output by renaming a file over it
    // would have replaced it.
    EXPECT_EQ(fs::read_symlink(fixture.Dir() / "link.png"), fixture.Dir() / "text.png");
}

// The scratch directory differs for each test and is not known when the cases are built, so the
// paths carry a placeholder that the test body fills in.
const std::string Png = "{dir}/out.png";
const std::string WebP = "{dir}/out.webp";

// Each case is otherwise a complete command line, so the message comes from the one fault it
// names. The numbers sit just outside the limits: 2147483648 is one above INT32_MAX, 101 one above
// the highest quality. As an interval 2147483648 still parses, and is refused only because a
// duration needs ticks of at most 2147483647 ms. An interval of 0 is refused for a WebP and for a
// timed run into a directory, with different messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        TBadInputCase{"UnknownEffect", {"--effect", "Sparkle", "--progress", "0", "--out", Png}, "unknown effect \"Sparkle\""},
        TBadInputCase{"MalformedDelta", {"--delta", "12a", "--progress", "0", "--out", Png}, "--delta: \"12a\" is not a 32-bit integer"},
        TBadInputCase{"StepsOutOfRange", {"--steps", "2147483648", "--play", "--out", WebP}, "--steps: \"2147483648\" is not a 32-bit"},
        TBadInputCase{"EmptyProgress", {"--progress", "", "--out", Png}, "--progress: \"\" is not a 32-bit integer"},
        TBadInputCase{"NegativeInterval", {"--interval", "-1", "--play", "--out", WebP}, "--interval: \"-1\" is not a whole number"},
        TBadInputCase{"ShortColor", {"--color", "12345", "--progress", "0", "--out", Png}, "--color: \"12345\" is not a colour"},
        TBadInputCase{"NonHexColor", {"--color", "GG0000", "--progress", "0", "--out", Png}, "--color: \"GG0000\""},
        TBadInputCase{"UnknownModifier", {"--modifier", "sideways", "--progress", "0", "--out", Png}, "is not one of left|right|up|down"},
        TBadInputCase{"UnknownRGBOrder", {"--rgb-order", "RGBA", "--progress", "0", "--out", Png}, "--rgb-order: \"RGBA\""},
        TBadInputCase{"ZeroWidth", {"--size", "0x5", "--progress", "0", "--out", Png}, "width and height must be at least 1"},
        TBadInputCase{"ZeroHeight", {"--size", "5x0", "--play", "--out", WebP}, "width and height must be at least 1"},
        TBadInputCase{"MalformedSize", {"--size", "5", "--progress", "0", "--out", Png}, "is not a size WxH"},
        TBadInputCase{"HugeSize", {"--size", "20000x10", "--progress", "0", "--out", Png}, "is too large"},
        TBadInputCase{"MissingPicture", {"--picture", "{dir}/none.png", "--progress", "0", "--out", Png}, "file not found"},
        TBadInputCase{"NotAPicture", {"--picture", "{dir}/text.png", "--progress", "0", "--out", Png}, "not a picture"},
        TBadInputCase{"MissingBackdrop", {"--backdrop", "{dir}/none.png", "--progress", "0", "--out", Png}, "--backdrop: "},
        TBadInputCase{"BackdropIsADirectory", {"--backdrop", "{dir}/full", "--progress", "0", "--out", Png}, "--backdrop: \""},
        TBadInputCase{"PictureIsADirectory", {"--picture", "{dir}/full", "--progress", "0", "--out", Png}, "is not a regular file"},
        TBadInputCase{"OutputDirectoryMissing", {"--progress", "0", "--out", "{dir}/none/out.png"}, "No such file or directory"},
        TBadInputCase{"OutputIsADirectory", {"--progress", "0", "--out", "{dir}/folder.png"}, "is not a regular file"},
        TBadInputCase{"OutputIsALink", {"--progress", "0", "--out", "{dir}/link.png"}, "is not a regular file"},
        TBadInputCase{"FramesIntoAFullDirectory", {"--play", "--out", "{dir}/full"}, "is not empty"},
        TBadInputCase{"FramesOntoAFile", {"--play", "--out", "{dir}/text.png/"}, "is not a directory"},
        TBadInputCase{"OneFrameAsWebP", {"--progress", "0", "--out", WebP}, "give a name ending in .png"},
        TBadInputCase{"PlayIntoAPng", {"--play", "--out", Png}, "add --strip N"},
        TBadInputCase{"NoOut", {"--progress", "0"}, "--out PATH is required"},
        TBadInputCase{"ProgressAndPlay", {"--progress", "0", "--play", "--out", Png}, "exactly one of --progress"},
        TBadInputCase{"NeitherProgressNorPlay", {"--out", Png}, "exactly one of --progress"},
        TBadInputCase{"UnknownOption", {"--bogus", "--progress", "0", "--out", Png}, "unknown option --bogus"},
        TBadInputCase{"MissingValue", {"--progress", "0", "--out", Png, "--delta"}, "--delta needs a value"},
        TBadInputCase{"Repeated", {"--delta", "1", "--delta=2", "--progress", "0", "--out", Png}, "--delta is given more than once"},
        TBadInputCase{"FlagWithValue", {"--reverse=yes", "--progress", "0", "--out", Png}, "--reverse takes no value"},
        TBadInputCase{"StrayArgument", {"extra", "--progress", "0", "--out", Png}, "unexpected argument \"extra\""},
        // Control characters of an argument are written as escapes: the message stays one line.
        TBadInputCase{"LineBreakInAnArgument", {"two\nlines\x01", "--progress", "0", "--out", Png},
                      "unexpected argument \"two\\nlines\\x01\""},
        TBadInputCase{"LineBreakInAFileName", {"--picture", "{dir}/a\rb.png", "--progress", "0", "--out", Png},
                      "a\\rb.png\": file not found"},
        TBadInputCase{"WebPWithoutTime", {"--interval", "0", "--play", "--out", WebP}, "at least 1 ms"},
        TBadInputCase{"NoPaints", {"--max-frames", "0", "--play", "--out", WebP}, "--max-frames: at least 1"},
        TBadInputCase{"KeepOnlyOne", {"--keep-frames", "1", "--play", "--out", WebP}, "--keep-frames: at least 2"},
        TBadInputCase{"EmptyStrip", {"--strip", "0", "--play", "--out", Png}, "--strip: from 1 to 100"},
        TBadInputCase{"PlayOptionWithOneFrame", {"--max-frames", "5", "--progress", "0", "--out", Png}, "--max-frames goes with --play"},
        TBadInputCase{"DurationWithOneFrame", {"--duration", "5", "--progress", "0", "--out", Png}, "--duration goes with --play"},
        TBadInputCase{"ZeroDuration", {"--duration", "0", "--play", "--out", WebP}, "--duration: at least 1 ms, not 0"},
        TBadInputCase{"NegativeDuration", {"--duration", "-40", "--play", "--out", WebP}, "--duration: at least 1 ms, not -40"},
        TBadInputCase{"MalformedDuration", {"--duration", "1s", "--play", "--out", WebP}, "--duration: \"1s\" is not a 32-bit integer"},
        TBadInputCase{"UnknownEasing", {"--duration", "300", "--easing", "Wobbly", "--play", "--out", WebP}, "--easing: unknown curve \"Wobbly\" (one of Linear, InQuad"},
        TBadInputCase{"EasingThatNeedsPoints", {"--duration", "300", "--easing", "BezierSpline", "--play", "--out", WebP}, "unknown curve \"BezierSpline\""},
        TBadInputCase{"EasingWithoutDuration", {"--easing", "OutCubic", "--play", "--out", WebP}, "--easing goes with --duration"},
        TBadInputCase{"UnknownFillMode", {"--fill-mode", "zoom", "--progress", "0", "--out", Png}, "--fill-mode: \"zoom\" is not one of pad|stretch|fit|crop"},
        TBadInputCase{"QualityOfAPng", {"--quality", "50", "--progress", "0", "--out", Png}, "--quality goes with --play"},
        TBadInputCase{"QualityOfFrames", {"--quality", "50", "--play", "--out", "{dir}/frames"}, "--quality goes with --play --out FILE.webp"},
        TBadInputCase{"QualityTooHigh", {"--quality", "101", "--play", "--out", WebP}, "--quality: from 0 to 100, not 101"},
        TBadInputCase{"QualityNegative", {"--quality", "-1", "--play", "--out", WebP}, "--quality: from 0 to 100, not -1"},
        TBadInputCase{"StepsAndDuration", {"--steps", "2", "--duration", "300", "--play", "--out", WebP}, "give one of them"},
        TBadInputCase{"DurationWithoutTicks", {"--interval", "0", "--duration", "300", "--play", "--out", "{dir}/frames"}, "ticks every 1 to 2147483647 ms, not 0"},
        TBadInputCase{"DurationWithTicksThatNeverCome", {"--interval", "2147483648", "--duration", "300", "--play", "--out", "{dir}/frames"}, "not 2147483648"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace trelvix
