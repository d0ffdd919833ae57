#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace trelvix::render {

// Output that appears under its name only when it is complete. The content is written to a
// new, privately named entry beside the target (same directory, so the same file system) and
// renamed over the target at Commit; an output that is never committed is removed. The target
// name is only ever replaced, never opened or followed, so a path names the output and can do
// nothing else: an existing entry of another kind (a symbolic link, a device, a directory
// where a file is expected) is refused rather than written through.
//
// Problems raise ERenderInput with a message that names the target.

// One file.
class TStagedFile {
public:
    explicit TStagedFile(const std::string& target);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    std::filesystem::path FTarget;
    std::filesystem::path FStaging;
    int FDescriptor = -1;
};

// A directory of files. The target must not exist yet or be an empty directory: files of an
// earlier run are never mixed with new ones nor deleted.
class TStagedDirectory {
public:
    explicit TStagedDirectory(const std::string& target);
    ~TStagedDirectory();
    TStagedDirectory(const TStagedDirectory&) = delete;
    TStagedDirectory& operator=(const TStagedDirectory&) = delete;

    // Adds a file; `name` is a plain file name chosen by the program.
    void WriteFile(const std::string& name, std::string_view bytes);
    void Commit();

private:
    std::filesystem::path FTarget;
    std::filesystem::path FStaging;
    bool FCommitted = false;
};

} // namespace trelvix::render
