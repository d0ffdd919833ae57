// Compiles every C++ sample of a Markdown file (README.md) against the library, as a user's code
// is compiled: `#include <trelvix/Trelvix.h>` and the library's include folders, definitions and
// options, nothing of the project's internals.
//
//   readme_samples MARKDOWN WORK-FOLDER [--skip-include=DIR...] -- COMPILER [ARGUMENT...]
//
// A sample is a block fenced by a line "```cpp" and a line "```". The convention:
//
// - A block that defines `int main(` is a whole program: it is compiled as it stands, as one
//   translation unit.
// - Any other block is a fragment: statements, as they would stand in a function body. Its
//   `#include` lines are moved to the top of the file; the rest is placed in a block of a
//   function of its own, in whose scope these variables are declared (so a sample may use them
//   without declaring them, and may also declare its own of the same names):
//       QWidget* parentWidget, QWidget* window       a widget to put things on, a window
//       trelvix::TTrelvix* control                  a control
//       trelvix::TBitmap& picture, oldPicture, newPicture
//       QProgressBar* bar, QListWidget* list, QPushButton* button
//       QWidget* accountPage, QWidget* appearancePage
//   Every fragment's file also includes <trelvix/Trelvix.h>, <QApplication>, <QListWidget>,
//   <QProgressBar>, <QPushButton> and <iostream>. All fragments go into one translation unit,
//   each in a namespace of its own, so that they cost one compiler run.
//
// Each sample's lines keep their numbers in the Markdown file (#line), so the compiler's
// messages name the Markdown file and the line there. A sample that does not compile is named
// as "FILE:LINE: this C++ sample does not compile", LINE being the block's first line of code,
// followed by the compiler's messages; the program then exits with status 1. Samples are
// compiled (-c), not linked: most are fragments.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TSample {
    int FirstLine = 0;                // the number of the block's first line of code
    std::vector<std::string> Lines;   // the code
    bool Program = false;             // defines main: compiled as it stands
};

std::vector<std::string> ReadLines(const fs::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether `line` defines main: "int", spaces, "main", maybe spaces, "(".
bool DefinesMain(const std::string& line)
{
    for (std::size_t at = line.find("main"); at != std::string::npos; at = line.find("main", at + 1)) {
        std::size_t after = at + 4;
        while (after < line.size() && IsSpace(line[after]))
            ++after;
        if (after == line.size() || line[after] != '(')
            continue;
        std::size_t before = at;
        while (before > 0 && IsSpace(line[before - 1]))
            --before;
        if (before == at || before < 3 || line.compare(before - 3, 3, "int") != 0)
            continue;
        if (before == 3 || !IsWordChar(line[before - 4]))
            return true;
    }
    return false;
}

std::vector<TSample> FindSamples(const std::vector<std::string>& lines, const std::string& name)
{
    std::vector<TSample> samples;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Trimmed(lines[i]) != "```cpp")
            continue;
        TSample sample;
        sample.FirstLine = static_cast<int>(i) + 2;
        std::size_t j = i + 1;
        for (; j < lines.size() && Trimmed(lines[j]) != "```"; ++j)
            sample.Lines.push_back(lines[j]);
        if (j == lines.size())
            throw std::runtime_error(name + ":" + std::to_string(i + 1) + ": a ```cpp block that never ends");
        for (const std::string& line : sample.Lines)
            sample.Program = sample.Program || DefinesMain(line);
        samples.push_back(std::move(sample));
        i = j;
    }
    return samples;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Whether `line` is an #include directive.
bool IsInclude(const std::string& line)
{
    std::size_t at = 0;
    while (at < line.size() && IsSpace(line[at]))
        ++at;
    if (at == line.size() || line[at] != '#')
        return false;
    ++at;
    while (at < line.size() && IsSpace(line[at]))
        ++at;
    return line.compare(at, 7, "include") == 0 && (at + 7 == line.size() || !IsWordChar(line[at + 7]));
}

// The fragments' translation unit. Each sample's code keeps its line numbers in `markdown`.
std::string FragmentsSource(const std::vector<const TSample*>& fragments, const fs::path& markdown)
{
    std::ostringstream out;
    int generated = 1;  // the number of the next line of `out` in the generated file
    auto line = [&](const std::string& text) {
        out << text << '\n';
        ++generated;
    };
    auto back = [&] { line("#line " + std::to_string(generated + 1) + " \"fragments.cpp\""); };
    line("// Generated by readme_samples from " + markdown.string() + ": every C++ sample that is");
    line("// a fragment, each in a function of its own.");
    for (const char* header : {"<trelvix/Trelvix.h>", "<QApplication>", "<QListWidget>", "<QProgressBar>",
                               "<QPushButton>", "<iostream>"})
        line(std::string("#include ") + header);
    for (const TSample* sample : fragments)
        for (std::size_t i = 0; i < sample->Lines.size(); ++i)
            if (IsInclude(sample->Lines[i])) {
                line("#line " + std::to_string(sample->FirstLine + static_cast<int>(i)) + " " +
                     Quoted(markdown.string()));
                line(sample->Lines[i]);
                back();
            }
    for (const TSample* sample : fragments) {
        line("namespace readme_sample_" + std::to_string(sample->FirstLine) + " {");
        line("[[maybe_unused]] void Sample([[maybe_unused]] QWidget* parentWidget, [[maybe_unused]] QWidget* window,");
        line("    [[maybe_unused]] trelvix::TTrelvix* control, [[maybe_unused]] trelvix::TBitmap& picture,");
        line("    [[maybe_unused]] trelvix::TBitmap& oldPicture, [[maybe_unused]] trelvix::TBitmap& newPicture,");
        line("    [[maybe_unused]] QProgressBar* bar, [[maybe_unused]] QListWidget* list,");
        line("    [[maybe_unused]] QPushButton* button, [[maybe_unused]] QWidget* accountPage,");
        line("    [[maybe_unused]] QWidget* appearancePage)");
        line("{");
        line("{");
        line("#line " + std::to_string(sample->FirstLine) + " " + Quoted(markdown.string()));
        for (const std::string& code : sample->Lines)
            line(IsInclude(code) ? std::string() : code);
        back();
        line("}");
        line("}");
        line("} // namespace");
    }
    return out.str();
}

std::string ProgramSource(const TSample& sample, const fs::path& markdown)
{
    std::ostringstream out;
    out << "#line " << sample.FirstLine << " " << Quoted(markdown.string()) << '\n';
    for (const std::string& code : sample.Lines)
        out << code << '\n';
    return out.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::trunc);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the compiler on `source`; its messages go to `log`. True when it succeeded.
bool Compile(const std::vector<std::string>& compiler, const fs::path& source, const fs::path& log)
{
    std::vector<std::string> arguments = compiler;
    arguments.insert(arguments.end(), {"-c", source.string(), "-o", fs::path(source).replace_extension(".o").string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error(std::string("cannot run ") + argv[0] + ": " + std::strerror(error));
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error(std::string("waiting for the compiler: ") + std::strerror(errno));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The samples that the compiler's messages in `log` point into: each sample whose lines hold
// a line "MARKDOWN:N:" names.
std::set<const TSample*> Blamed(const std::string& log, const fs::path& markdown, const std::vector<const TSample*>& samples)
{
    std::set<const TSample*> blamed;
    const std::string file = markdown.string();
    for (std::size_t at = log.find(file + ":"); at != std::string::npos; at = log.find(file + ":", at + 1)) {
        const int line = std::atoi(log.c_str() + at + file.size() + 1);
        for (const TSample* sample : samples)
            if (line >= sample->FirstLine && line < sample->FirstLine + static_cast<int>(sample->Lines.size()))
                blamed.insert(sample);
    }
    return blamed;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto dashes = std::find(arguments.begin(), arguments.end(), "--");
    if (arguments.size() < 2 || dashes == arguments.end() || dashes + 1 == arguments.end() ||
        dashes - arguments.begin() < 2) {
        std::cerr << "usage: readme_samples MARKDOWN WORK-FOLDER [--skip-include=DIR...] -- COMPILER [ARGUMENT...]\n";
        return 2;
    }
    try {
        const fs::path markdown = fs::absolute(arguments[0]);
        const fs::path work = arguments[1];
        std::set<std::string> skipped;
        for (auto it = arguments.begin() + 2; it != dashes; ++it)
            if (it->rfind("--skip-include=", 0) == 0)
                skipped.insert("-I" + it->substr(std::strlen("--skip-include=")));
        // The compiler's own folders given again with -I would come before its system
        // folders and break #include_next in the standard library's headers.
        std::vector<std::string> compiler;
        for (auto it = dashes + 1; it != arguments.end(); ++it)
            if (!it->empty() && !skipped.count(*it))
                compiler.push_back(*it);

        const std::string name = markdown.filename().string();
        const std::vector<TSample> samples = FindSamples(ReadLines(markdown), name);
        if (samples.empty()) {
            std::cerr << name << ": no C++ sample (```cpp block) found\n";
            return 1;
        }
        fs::create_directories(work);

        std::vector<const TSample*> fragments;
        std::vector<const TSample*> programs;
        for (const TSample& sample : samples)
            (sample.Program ? programs : fragments).push_back(&sample);

        // Each translation unit with the samples it holds.
        struct TUnit {
            fs::path Source;
            std::vector<const TSample*> Samples;
        };
        std::vector<TUnit> units;
        if (!fragments.empty()) {
            units.push_back({work / "fragments.cpp", fragments});
            WriteFile(units.back().Source, FragmentsSource(fragments, markdown));
        }
        for (const TSample* program : programs) {
            units.push_back({work / ("program-" + std::to_string(program->FirstLine) + ".cpp"), {program}});
            WriteFile(units.back().Source, ProgramSource(*program, markdown));
        }

        int failed = 0;
        for (const TUnit& unit : units) {
            const fs::path log = fs::path(unit.Source).replace_extension(".log");
            if (Compile(compiler, unit.Source, log))
                continue;
            const std::string messages = ReadFile(log);
            std::set<const TSample*> blamed = Blamed(messages, markdown, unit.Samples);
            if (blamed.empty() && unit.Samples.size() == 1)
                blamed.insert(unit.Samples.front());
            if (blamed.empty()) {
                std::cerr << unit.Source.string() << ": the samples' file does not compile, outside any sample's lines\n";
                ++failed;
            }
            for (const TSample& sample : samples)  // in the Markdown file's order
                if (blamed.count(&sample)) {
                    std::cerr << name << ":" << sample.FirstLine << ": this C++ sample does not compile\n";
                    ++failed;
                }
            std::cerr << "The compiler's messages (" << unit.Source.string() << "):\n" << messages << '\n';
        }
        if (failed > 0) {
            std::cerr << failed << " of the " << samples.size() << " C++ samples of " << name
                      << (failed == 1 ? " does" : " do") << " not compile (convention: tests/docs/ReadmeSamples.cpp)\n";
            return 1;
        }
        std::cout << "All " << samples.size() << " C++ samples of " << name << " compile (fragments: "
                  << fragments.size() << ", in one translation unit; whole programs: " << programs.size() << ")\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "readme_samples: " << error.what() << '\n';
        return 1;
    }
}
