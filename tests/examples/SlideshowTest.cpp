// The slideshow example: its command line, the order of a folder's pictures and the files left
// out, the window driven by its keys with transitions stepped on a clock the test moves, and
// the program itself run on a scratch folder.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "examples/slideshow/Options.h"
#include "examples/slideshow/PictureList.h"
#include "examples/slideshow/SlideshowWindow.h"

namespace slideshow {
namespace {

using namespace std::chrono_literals;

// The three colours differ from one another and from black, the window's background, so one pixel
// or an exact count tells which picture is on show. PNG and BMP keep colours unchanged, which is
// what lets the tests compare with == after loading.
const QColor Red(220, 20, 20), Green(20, 200, 40), Blue(30, 30, 230);

// A folder of pictures 4 x 3 pixels in one colour each, sorted by name: a.png red, b.png green,
// c.png broken, d.BMP blue; beside them a text file and a folder named like a picture.
class PictureFolder {
public:
    // Each entry tries one rule of the list: the upper-case suffix of d.BMP must still count as a
    // picture, notes.txt must drop out by its suffix, the folder e.png must drop out although its
    // name fits, and c.png can only be found out by loading it. d.BMP is written before c.png, so
    // the order expected later is not the order of writing.
    PictureFolder()
    {
        Add("a.png", Red);
        Add("b.png", Green);
        Add("d.BMP", Blue);
        Write("c.png", "not a picture at all");
        Write("notes.txt", "a.png b.png");
        QDir(Dir.path()).mkdir(QStringLiteral("e.png"));
    }
    // QImage::save picks the file format from the suffix of the name, so the name must end in one
    // that Qt can write.
    void Add(const char* name, QColor colour, QSize size = QSize(4, 3))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(Path(name)));
    }
    // ASSERT_TRUE returns from the function it stands in, so this has to be a void function, and a
    // failure leaves only Write, not the test that called it. The bytes are flushed when the QFile
    // goes at the end of the function, before a list can read them.
    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString Path(const char* name) const { return Dir.filePath(QLatin1String(name)); }
    QString Folder() const { return Dir.path(); }

private:
    // The folder is deleted with all its files when this goes, so a PictureFolder must outlive
    // every list, window or program that still loads from it.
    QTemporaryDir Dir;
};

// One pixel is enough because the pictures of PictureFolder have a single colour. A null image has
// no pixel at 0, 0, so the loop over several steps checks for null first.
QRgb CornerOf(const QImage& picture)
{
    return picture.pixel(0, 0);
}

TEST(SlideshowOptions, ParsesWhatTheyMeanAndRefusesBadInput)
{
    const TOptions defaults = ParseOptions({"pictures"});
    EXPECT_EQ(defaults.Folder, "pictures");
    EXPECT_FALSE(defaults.Effect);  // random
    EXPECT_EQ(defaults.Duration, 1000);
    EXPECT_EQ(defaults.Easing, QEasingCurve::OutCubic);
    EXPECT_EQ(defaults.Interval, 4000);

    const TOptions given = ParseOptions(
        {"--effect", "checkerblinds", "--duration", "0", "--easing", "inoutsine", "--interval", "250", "dir"});
    EXPECT_EQ(given.Effect, trelvix::aoCheckerBlinds);
    EXPECT_EQ(given.Duration, 0);
    EXPECT_EQ(given.Easing, QEasingCurve::InOutSine);
    EXPECT_EQ(given.Interval, 250);
    // The last of two equal options wins, and "random" in any case clears the effect set before
    // it, giving the same empty value as the default.
    EXPECT_FALSE(ParseOptions({"--effect", "Fade", "--effect", "RANDOM", "dir"}).Effect);
    // Help is recognised after the folder too, not just as the first argument.
    EXPECT_TRUE(ParseOptions({"dir", "--help"}).Help);

    struct Case {
        QStringList Arguments;
        const char* Message;
    };
    // The lower limits differ: a duration may be 0, as the accepted arguments above show, but an
    // interval starts at 1. "1s" shows that digits followed by other text are refused, not read as
    // 1. Messages are compared by their beginning, so a long one, such as the list of effects, may
    // be cut short here.
    const Case cases[] = {
        {{}, "no folder given"},
        {{"a", "b"}, "one folder only"},
        {{"--effect", "Sparkle", "dir"}, "--effect: unknown effect \"Sparkle\" (random, or one of Marquee, Blinds"},
        {{"--easing", "Custom", "dir"}, "--easing: unknown curve \"Custom\""},
        {{"--duration", "-1", "dir"}, "--duration: \"-1\" is not a number of milliseconds from 0"},
        {{"--interval", "0", "dir"}, "--interval: \"0\" is not a number of milliseconds from 1"},
        {{"--interval", "1s", "dir"}, "--interval: \"1s\" is not"},
        {{"dir", "--duration"}, "--duration needs a value"},
        {{"--fast", "dir"}, "unknown option --fast"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Arguments.join(' ').toStdString());
        try {
            ParseOptions(k.Arguments);
            // Reached only when ParseOptions returns without throwing. It records a failure
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const EUsage& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(k.Message)) << error.what();
        }
    }
}

TEST(SlideshowOptions, EffectNamesAreTheControlsOwn)
{
    EXPECT_EQ(EffectName(trelvix::aoMonoReveal), "MonoReveal");
    EXPECT_EQ(EffectNamed("monoreveal"), trelvix::aoMonoReveal);
    // Names are looked up without regard to case, but without the "ao" of the enumerators; an
    // unknown name gives an empty optional, not an exception.
    EXPECT_EQ(EffectNamed("aoFade"), std::nullopt);
}

TEST(SlideshowPictures, AFolderThatCannotBeShown)
{
    PictureFolder folder;
    // Despite its name this folder gets a text file, so the case covers a folder with files but no
    // picture among them.
    QTemporaryDir empty;
    QFile notes(empty.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    struct Case {
        QString Folder;
        QString Message;
    };
    const Case cases[] = {
        {folder.Path("missing"), QStringLiteral("no folder \"%1\"").arg(folder.Path("missing"))},
        {folder.Path("a.png"), QStringLiteral("\"%1\" is not a folder").arg(folder.Path("a.png"))},
        {empty.path(), QStringLiteral("no pictures (PNG, JPEG or BMP files) in \"%1\"").arg(empty.path())},
    };
    for (const Case& k : cases) {
        try {
            TPictureList list(k.Folder);
            ADD_FAILURE() << "accepted " << k.Folder.toStdString();
        } catch (const EFolder& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), k.Message);
        }
    }
}

TEST(SlideshowPictures, ByNameBothWaysRoundWithBrokenFilesLeftOut)
{
    PictureFolder folder;
    TPictureList list(folder.Folder());
    QStringList skipped;
    // Setting the handler after construction loses nothing: a broken file is noticed when a step
    // tries to load it, which is why c.png is still among the names below.
    list.OnSkip = [&](const QString& message) { skipped << message; };
    EXPECT_EQ(list.Names(), (QStringList{"a.png", "b.png", "c.png", "d.BMP"}));
    EXPECT_EQ(list.Current(), -1);

    struct Step {
        int By;
        QColor Colour;
        const char* Name;
    };
    // Before the first step the position is -1, so +1 lands on a.png. The third step meets c.png,
    // drops it and goes on to d.BMP in the same call. The fourth wraps from the end to the start,
    // the fifth back again, and a step of 0 loads the current picture once more.
    const Step steps[] = {
        {1, Red, "a.png"},  {1, Green, "b.png"}, {1, Blue, "d.BMP"},  // c.png left out
        {1, Red, "a.png"},  {-1, Blue, "d.BMP"}, {-1, Green, "b.png"}, {-1, Red, "a.png"},
        {-1, Blue, "d.BMP"}, {0, Blue, "d.BMP"},
    };
    for (const Step& step : steps) {
        const QImage picture = list.Step(step.By);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(CornerOf(picture), step.Colour.rgb()) << step.Name;
        EXPECT_EQ(list.CurrentName(), step.Name);
    }
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_TRUE(skipped.front().startsWith(QStringLiteral("skipping \"%1\": ").arg(folder.Path("c.png"))))
        << skipped.front().toStdString();
    EXPECT_EQ(list.Names(), (QStringList{"a.png", "b.png", "d.BMP"}));
}

// The names sort as a.png, b.png, c.png, d.BMP, z.png. With no current picture, -1 starts at the
// end: z.png fails and d.BMP loads. The search stops there, so c.png is not tried and the count is
// 1, not 2.
TEST(SlideshowPictures, BackwardsFromTheStartTakesTheLastOneThatLoads)
{
    PictureFolder folder;
    folder.Write("z.png", "broken too");
    TPictureList list(folder.Folder());
    int skipped = 0;
    list.OnSkip = [&](const QString&) { ++skipped; };
    EXPECT_EQ(CornerOf(list.Step(-1)), Blue.rgb());
    EXPECT_EQ(list.CurrentName(), "d.BMP");
    EXPECT_EQ(skipped, 1);
}

TEST(SlideshowPictures, NoneLoads)
{
    QTemporaryDir dir;
    for (const char* name : {"x.png", "y.jpg"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("garbage");
    }
    TPictureList list(dir.path());
    QStringList skipped;
    list.OnSkip = [&](const QString& message) { skipped << message; };
    EXPECT_TRUE(list.Step(1).isNull());
    EXPECT_EQ(skipped.size(), 2);
    // Both files were dropped by the first call, so this one has nothing left to try: it must
    // return a null image rather than search for ever, and report nothing new.
    EXPECT_TRUE(list.Step(1).isNull());
    EXPECT_EQ(skipped.size(), 2);  // each named once
    EXPECT_EQ(list.Current(), -1);
}

// The window with its transitions stepped: the control's timer never ticks (Interval 0) and
// its clock moves only when the test says.
class SlideshowWindowTest : public ::testing::Test {
protected:
    // The list comes first because the window is built on it, and the clock and the interval are
    // set before any transition starts. Linear easing makes 50 of the 100 ms half-way, and the
    // interval of a minute keeps the show from moving on by itself during a test.
    void SetUp() override
    {
        Pictures.emplace(Folder.Folder());
        Pictures->OnSkip = [this](const QString& message) { Skipped << message; };
        TOptions options;
        options.Folder = Folder.Folder();
        options.Effect = trelvix::aoSlider;
        options.Duration = 100;
        options.Easing = QEasingCurve::Linear;
        options.Interval = 60000;
        Window.emplace(*Pictures, options);
        Window->Control().SetClock([this] { return Now; });
        Window->Control().SetInterval(0);
        Window->resize(400, 200);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*Window));
    }
    // Stands in for the timer: the clock moves first, so that the tick and the paint see the new
    // time. Without an active transition only the clock moves. The queued events are then handled,
    // so that the window has caught up before the test looks at it.
    void Advance(std::chrono::milliseconds by)
    {
        Now += by;
        trelvix::TTrelvix& control = Window->Control();
        if (control.Active()) {
            control.Tick(nullptr);
            control.PaintNow();
        }
        QCoreApplication::processEvents();
    }
    // One fixed format makes whole images comparable with == and gives opaque pixels that match
    // QColor::rgb().
    QImage Shown() { return Window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Counts exact matches only; a pixel blended from two colours counts for neither.
    int CountOf(const QImage& image, QColor colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour.rgb();
        return count;
    }

    // Members go in reverse order of declaration: the window before the list it uses, and the list
    // before the folder it reads. The optionals allow both to be built in SetUp.
    PictureFolder Folder;
    std::optional<TPictureList> Pictures;
    QStringList Skipped;
    std::optional<TSlideshowWindow> Window;
    std::chrono::nanoseconds Now{0};
};

TEST_F(SlideshowWindowTest, PicturesComeInFitToTheWindowOnBlack)
{
    QSignalSpy showing(&*Window, &TSlideshowWindow::Showing);
    ASSERT_TRUE(Window->Start());
    ASSERT_EQ(showing.size(), 1);
    EXPECT_EQ(showing.front().front().toString(), "a.png");
    EXPECT_TRUE(Window->InTransition());
    Advance(50ms);  // from black
    QImage half = Shown();
    EXPECT_GT(CountOf(half, Red), 0);
    EXPECT_GT(CountOf(half, Qt::black), 0);
    Advance(50ms);
    EXPECT_FALSE(Window->InTransition());
    EXPECT_TRUE(Window->Advance().isActive());
    // 4 x 3 in 400 x 200: 267 x 200 in the middle, black bars left and right.
    const QImage shown = Shown();
    // The bars are about 66 pixels wide, (400 - 267) / 2, so x = 10 and x = 390 lie well inside
    // them, while the pixel at 200, 0 shows that the picture reaches the top edge.
    EXPECT_EQ(shown.pixel(200, 100), Red.rgb());
    EXPECT_EQ(shown.pixel(200, 0), Red.rgb());
    EXPECT_EQ(shown.pixel(10, 100), QColor(Qt::black).rgb());
    EXPECT_EQ(shown.pixel(390, 100), QColor(Qt::black).rgb());
    // The total is still 4 because c.png has not been tried yet.
    EXPECT_EQ(Window->windowTitle(), "a.png (1/4) - trelvix-slideshow");
}

TEST_F(SlideshowWindowTest, KeysStepPauseAndQuit)
{
    QSignalSpy showing(&*Window, &TSlideshowWindow::Showing);
    ASSERT_TRUE(Window->Start());
    Advance(100ms);

    QTest::keyClick(&*Window, Qt::Key_Right);
    EXPECT_EQ(showing.back().front().toString(), "b.png");
    EXPECT_FALSE(Window->Advance().isActive());  // not while a picture comes in
    Advance(50ms);
    const QImage half = Shown();
    EXPECT_GT(CountOf(half, Red), 0);
    EXPECT_GT(CountOf(half, Green), 0);

    // Space during the transition: the next one takes over from what the window shows.
    QTest::keyClick(&*Window, Qt::Key_Space);
    EXPECT_EQ(showing.back().front().toString(), "d.BMP");
    EXPECT_EQ(Skipped.size(), 1);
    // The clock has not moved since the key, so this paints the new transition at its very start,
    // which must equal the half-way image taken before.
    Window->Control().PaintNow();
    EXPECT_EQ(Window->Control().grab().toImage().convertToFormat(QImage::Format_RGB32), half);
    Advance(100ms);
    EXPECT_FALSE(Window->InTransition());
    EXPECT_EQ(Shown().pixel(200, 100), Blue.rgb());

    QTest::keyClick(&*Window, Qt::Key_Left);
    // One step back from d.BMP is b.png, since c.png has left the list.
    EXPECT_EQ(showing.back().front().toString(), "b.png");
    Advance(100ms);

    QTest::keyClick(&*Window, Qt::Key_P);
    EXPECT_TRUE(Window->Paused());
    EXPECT_FALSE(Window->Advance().isActive());
    EXPECT_TRUE(Window->windowTitle().endsWith(" [paused]"));
    QTest::keyClick(&*Window, Qt::Key_P);
    EXPECT_FALSE(Window->Paused());
    EXPECT_TRUE(Window->Advance().isActive());
    // The four are a.png, b.png, d.BMP and b.png; pausing and resuming announce no picture.
    EXPECT_EQ(showing.size(), 4);

    for (const Qt::Key quit : {Qt::Key_Q, Qt::Key_Escape}) {
        // The key before has hidden the window, so it is shown again for the next one.
        Window->show();
        QTest::keyClick(&*Window, quit);
        EXPECT_FALSE(Window->isVisible());
    }
}

TEST_F(SlideshowWindowTest, PauseHoldsATransitionAndAResizeEndsIt)
{
    ASSERT_TRUE(Window->Start());
    Advance(100ms);
    QTest::keyClick(&*Window, Qt::Key_Right);
    Advance(30ms);
    QTest::keyClick(&*Window, Qt::Key_P);
    EXPECT_TRUE(Window->Control().IsPaused());
    QTest::keyClick(&*Window, Qt::Key_P);
    EXPECT_FALSE(Window->Control().IsPaused());

    Window->resize(300, 300);
    EXPECT_FALSE(Window->InTransition());
    EXPECT_FALSE(Window->Control().isVisible());
    // Green is the picture that was coming in, so the resize completes the transition instead of
    // going back to red. In 300 x 300 the picture takes 300 x 225, which covers the middle.
    EXPECT_EQ(Shown().pixel(150, 150), Green.rgb());
}

// The program itself, offscreen, as a user starts it.
struct TRun {
    // Stays -1 when the program is killed or crashes, so it cannot be mistaken for the exit codes
    // 0 and 2 that the tests expect.
    int Status = -1;
    QString Out, Err;
};

// Without a predicate this waits for the program to end by itself. With one, the predicate sees
// all output gathered so far after each read, and the program is killed as soon as it returns
// true; Status then says nothing about the run.
TRun RunProgram(const QStringList& arguments, std::function<bool(const TRun&)> enough = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Qt warns on standard error where this is not set; the test reads only the program's lines.
    const QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TRELVIX_SLIDESHOW_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForStarted());
    TRun run;
    // A show runs until it is told to quit: it is ended once it has shown enough.
    while (process.state() != QProcess::NotRunning) {
        // The wait is for standard output alone. Its limit of 100 ms lets the loop also collect
        // standard error and notice that a silent program has ended.
        process.waitForReadyRead(100);
        run.Out += QString::fromUtf8(process.readAllStandardOutput());
        run.Err += QString::fromUtf8(process.readAllStandardError());
        if (enough && enough(run)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
    }
    // Picks up what arrived between the last read in the loop and the end of the program.
    run.Out += QString::fromUtf8(process.readAllStandardOutput());
    run.Err += QString::fromUtf8(process.readAllStandardError());
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

TEST(SlideshowProgram, BadInputEndsWithOneLineAndStatusTwo)
{
    PictureFolder pictures;
    QTemporaryDir empty;
    QTemporaryDir broken;
    QFile file(broken.filePath("only.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("garbage");
    file.close();
    struct Case {
        QStringList Arguments;
        QString Line;
    };
    const Case cases[] = {
        {{}, "trelvix-slideshow: no folder given (see --help)"},
        {{"--effect", "Sparkle", pictures.Folder()}, "trelvix-slideshow: --effect: unknown effect \"Sparkle\""},
        {{pictures.Path("gone")}, QStringLiteral("trelvix-slideshow: no folder \"%1\"").arg(pictures.Path("gone"))},
        {{empty.path()},
         QStringLiteral("trelvix-slideshow: no pictures (PNG, JPEG or BMP files) in \"%1\"").arg(empty.path())},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Arguments.join(' ').toStdString());
        const TRun run = RunProgram(k.Arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_TRUE(run.Err.startsWith(k.Line)) << run.Err.toStdString();
        EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
    }
    // A folder whose one picture does not load: it is named, then the show cannot start.
    const TRun run = RunProgram({broken.path()});
    EXPECT_EQ(run.Status, 2);
    const QStringList lines = run.Err.split('\n');
    // Two lines, each ended by a newline, split into three parts, the last one empty.
    ASSERT_EQ(lines.size(), 3) << run.Err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("trelvix-slideshow: skipping \"%1\": ").arg(broken.filePath("only.png"))));
    EXPECT_EQ(lines[1], QStringLiteral("trelvix-slideshow: none of the pictures in \"%1\" loads").arg(broken.path()));
}

TEST(SlideshowProgram, HelpSaysHowToUseIt)
{
    const TRun run = RunProgram({"--help"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Out.startsWith("usage: trelvix-slideshow [OPTIONS] FOLDER\n"));
    EXPECT_TRUE(run.Out.contains("CheckerBlinds"));
    EXPECT_TRUE(run.Err.isEmpty());
}

TEST(SlideshowProgram, ShowsThePicturesInOrderAndNamesTheOneThatDoesNotLoad)
{
    PictureFolder pictures;
    // Five pictures are the fewest that show the order, the gap at c.png and the wrap to a.png
    // followed by another step. The short times keep each picture to about 50 ms.
    const TRun run = RunProgram({"--interval", "20", "--duration", "30", pictures.Folder()},
                                [](const TRun& r) { return r.Out.count(QStringLiteral("showing")) >= 5; });
    EXPECT_TRUE(run.Out.startsWith("showing a.png\nshowing b.png\nshowing d.BMP\nshowing a.png\nshowing b.png\n"))
        << run.Out.toStdString();
    EXPECT_TRUE(run.Err.startsWith(QStringLiteral("trelvix-slideshow: skipping \"%1\": ").arg(pictures.Path("c.png"))))
        << run.Err.toStdString();
    EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
}

} // namespace
} // namespace slideshow
