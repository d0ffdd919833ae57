// Any argument vector through the renderer (render/RenderCommand.h), run in a scratch folder
// that holds pictures, a broken picture, an empty and a full folder, a symbolic link and a
// named pipe. Each argument is an option name, a value that means something to one of the
// options, or any bytes. The run ends with status 0, with status 1 and a message, or with
// status 2 and exactly one line; a run that fails leaves the folder as it was.
//
// The target works in its scratch folder (its working directory from the start), and no
// argument holds a '/' except the fixed ones that lead into the folder's own subfolders, so
// no run can write anywhere else. Give libFuzzer absolute paths.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/gui/ImageFile.h"
#include "render/RenderCommand.h"
#include "render/RenderErrors.h"
#include "render/RenderOptions.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

namespace fs = std::filesystem;

// The folder's fixed content and the sizes of the pictures in it.
constexpr render::TSize FixturePicture{7, 5}, DemonstrationPicture{446, 75};

// Paints times pixels that one run may cost at most: longer runs are parsed but not run.
constexpr std::int64_t WorkLimit = 1 << 19;

const char* const Options[] = {"--help", "-h", "--list-effects", "--reverse", "--play", "--preset", "--effect",
                               "--modifier", "--delta", "--steps", "--interval", "--color", "--rgb-order",
                               "--picture", "--size", "--progress", "--max-frames", "--keep-frames", "--strip",
                               "--out", "--bogus", "-x", "--", "-"};

const char* const Values[] = {
    // numbers
    "0", "1", "-1", "2", "3", "5", "10", "100", "2147483647", "-2147483648", "2147483648", "4294967295",
    "4294967296", "+5", " 5", "0x10", "1e3", "", "007",
    // sizes and colours
    "7x5", "1x1", "3x2", "0x5", "16383x1", "16384x1", "8192x8192", "x", "5x", "-3x2", "123456", "#00FF7f", "12345",
    "GGGGGG",
    // names
    "Marquee", "fade", "SPIRAL", "Twister", "Wave", "RGB", "Nope", "left", "right", "up", "down", "diagonal", "bgr",
    "rgbx",
    // outputs and pictures, all inside the scratch folder
    "out.png", "frame.PNG", "frames", "anim.webp", "strip.png", "empty", "full", "full/x.png", "missing/x.png",
    "link.png", "fifo", "picture.png", "picture.bmp", "broken.png", "full/old.png", ".", "x.webp", "empty/x.png"};

struct TEntry {
    bool Directory;
    std::uintmax_t Size;
    friend bool operator==(const TEntry&, const TEntry&) = default;
};

// Every entry below the folder, with its kind and size.
std::map<std::string, TEntry> Listing(const fs::path& root)
{
    std::map<std::string, TEntry> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::file_status status = it->symlink_status();
        const bool regular = fs::is_regular_file(status);
        entries[fs::relative(it->path(), root).string()] = {fs::is_directory(status), regular ? it->file_size() : 0};
    }
    return entries;
}

class TScratch {
public:
    TScratch()
    {
        Root = fs::path(FDir.path().toStdString());
        fs::current_path(Root);
        Reset();
        FFixture = Listing(Root);
    }

    // Puts the fixed content back after a run that wrote something.
    void Reset()
    {
        for (const auto& entry : fs::directory_iterator(Root))
            fs::remove_all(entry.path());
        const auto picture = test::DemoLikePicture(FixturePicture.Width, FixturePicture.Height);
        SaveBitmapToPng(*picture, "picture.png");
        if (!ToQImage(*picture).save("picture.bmp", "BMP"))
            std::abort();
        std::ofstream("broken.png") << "\x89PNG\r\n\x1a\n not really";
        fs::create_directory("empty");
        fs::create_directory("full");
        SaveBitmapToPng(*picture, "full/old.png");
        fs::create_symlink("picture.png", "link.png");
        if (::mkfifo("fifo", 0600) != 0)
            std::abort();
    }

    bool Unchanged() const { return Listing(Root) == FFixture; }

    fs::path Root;

private:
    QTemporaryDir FDir;
    std::map<std::string, TEntry> FFixture;
};

TScratch* Scratch = nullptr;

std::vector<std::string> Arguments(fuzz::TFuzzInput& in)
{
    std::vector<std::string> arguments;
    const std::size_t count = in.Byte() % 16;
    for (std::size_t i = 0; i < count && !in.Empty(); ++i) {
        const std::uint8_t kind = in.Byte();
        if (kind < 100) {
            arguments.push_back(Options[kind % std::size(Options)]);
        } else if (kind < 200) {
            arguments.push_back(Values[kind % std::size(Values)]);
        } else if (kind < 230) {
            // An option with its value in the same argument.
            arguments.push_back(std::string(Options[in.Byte() % std::size(Options)]) + "=" +
                                Values[in.Byte() % std::size(Values)]);
        } else {
            // Any bytes, but never a path separator (no argument may lead out of the folder)
            // nor a NUL (no argument of a real command line holds one).
            std::string text = in.Text(24);
            for (char& ch : text)
                if (ch == '/' || ch == '\0')
                    ch = '_';
            arguments.push_back(text);
        }
    }
    return arguments;
}

std::string Quoted(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& a : arguments)
        text += " '" + a + "'";
    return text;
}

[[noreturn]] void Fail(const std::vector<std::string>& arguments, const std::string& what, const std::string& out,
                       const std::string& err)
{
    std::fprintf(stderr, "render arguments fuzz: %s\narguments:%s\nstandard output:\n%s\nstandard error:\n%s\n",
                 what.c_str(), Quoted(arguments).c_str(), out.c_str(), err.c_str());
    std::abort();
}

// Whether the run the options ask for is short enough to make: a frame or a few of a small
// control. Anything else is only parsed.
bool Affordable(const render::TRenderOptions& options)
{
    if (options.Help || options.ListEffects)
        return true;
    render::TSize size = DemonstrationPicture;
    if (options.Picture)
        size = *options.Picture == "picture.png" || *options.Picture == "picture.bmp" ||
                       *options.Picture == "link.png" || *options.Picture == "full/old.png"
                   ? FixturePicture
                   : render::TSize{1, 1};  // not a picture: the run stops before painting
    if (options.Size)
        size = *options.Size;
    const std::int64_t paints = options.Output == render::TOutputKind::SingleFrame ? 1 : options.MaxFrames;
    return paints <= 64 && std::int64_t{size.Width} * size.Height * paints <= WorkLimit;
}

int Run(fuzz::TFuzzInput& in)
{
    const std::vector<std::string> arguments = Arguments(in);
    try {
        if (!Affordable(render::ParseRenderOptions(arguments)))
            return -1;
    } catch (const render::ERenderInput&) {
    }
    std::ostringstream out, err;
    const int status = render::RunRender(arguments, out, err);
    const std::string o = out.str(), e = err.str();
    if (status == render::ExitDone) {
        if (!e.empty())
            Fail(arguments, "a run that succeeded printed an error", o, e);
        Scratch->Reset();
        return 0;
    }
    if (status != render::ExitEffectError && status != render::ExitBadInput)
        Fail(arguments, "exit status " + std::to_string(status), o, e);
    const bool oneLine = !e.empty() && e.back() == '\n' && e.find('\n') == e.size() - 1;
    if (!oneLine || e.rfind("trelvix-render: ", 0) != 0)
        Fail(arguments, "a failed run must print one line naming the program", o, e);
    if (!Scratch->Unchanged())
        Fail(arguments, "a failed run left the folder changed", o, e);
    return 0;
}

} // namespace
} // namespace trelvix

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Image files need Qt's core application (for its image format plugins), no display.
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    (void)application;
    static trelvix::TScratch scratch;
    trelvix::Scratch = &scratch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    trelvix::fuzz::TFuzzInput in(data, size);
    return trelvix::Run(in);
}
