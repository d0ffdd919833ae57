/*
 * Output is built in a staging entry beside the target and takes the target's name in a single
 * rename. Both classes follow one path: the constructor checks what stands at the target and
 * creates the staging entry, the write method adds content through WriteAll, and Commit sets the
 * permissions and renames. Writing has to come before Commit. The destructor removes a staging
 * entry that was not committed, so an exception between construction and Commit cleans up after
 * itself. Failures go through Fail, which puts the target's path in the message and not the
 * staging name.
 */
#include "render/StagedOutput.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/RenderErrors.h"

namespace trelvix::render {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void Fail(const fs::path& target, const std::string& why)
{
    throw ERenderInput("cannot write \"" + target.string() + "\": " + why);
}

std::string SystemError(int error) { return std::strerror(error); }

// The permissions a newly created file or directory gets from the process's umask.
mode_t CreationMode(mode_t requested)
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // mask of 022, a request for 0666 gives 0644 and one for 0777 gives 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return requested & ~mask;
}

// The directory that holds `target`, and a name pattern for a staging entry in it.
std::string StagingPattern(const fs::path& target)
{
    // An empty path or one ending in a slash has no last part to name the staging entry after.
    if (!target.has_filename())
        Fail(target, "the path names no file");
    // "out.png" gives "./.out.png.partial-XXXXXX". The six X must stay at the end, where
    // mkostemp() and mkdtemp() replace them.
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string name = ".";
    name += target.filename().string();
    name += ".partial-XXXXXX";
    return (directory / name).string();
}

void WriteAll(int descriptor, std::string_view bytes, const fs::path& target)
{
    // write() may take fewer bytes than offered: after 4 of 10, the next round offers the other 6.
    // An interrupted call wrote nothing and is repeated with the same bytes.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(target, SystemError(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

TStagedFile::TStagedFile(const std::string& target) : FTarget(target)
{
    // lstat() looks at a symbolic link itself, so a link to a regular file is refused too. A
    // missing target passes.
    struct stat existing {};
    if (::lstat(FTarget.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        Fail(FTarget, "it exists and is not a regular file; it was left alone");
    std::string pattern = StagingPattern(FTarget);
    // mkostemp() writes the chosen name into its argument, which therefore has to be a modifiable,
    // zero-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FDescriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (FDescriptor < 0)
        Fail(FTarget, SystemError(errno));
    FStaging = name.data();
}

TStagedFile::~TStagedFile()
{
    // A descriptor of 0 or more means that Commit has not taken over the staging file.
    if (FDescriptor >= 0) {
        ::close(FDescriptor);
        ::unlink(FStaging.c_str());
    }
}

void TStagedFile::Write(std::string_view bytes)
{
    WriteAll(FDescriptor, bytes, FTarget);
}

void TStagedFile::Commit()
{
    // mkostemp() creates the file with mode 0600, so it is given the permissions of an ordinary
    // new file. Syncing before the rename keeps the new name from reaching the disk ahead of the
    // content.
    if (::fchmod(FDescriptor, CreationMode(0666)) != 0 || ::fsync(FDescriptor) != 0)
        Fail(FTarget, SystemError(errno));
    const int descriptor = FDescriptor;
    // Cleared before close(), so that the destructor does not close the same number again. From
    // here on Commit itself removes the staging file when a step fails.
    FDescriptor = -1;
    const bool closed = ::close(descriptor) == 0;
    const int closeError = errno;
    if (!closed || ::rename(FStaging.c_str(), FTarget.c_str()) != 0) {
        // Chosen before unlink(), which may overwrite errno.
        const int error = closed ? errno : closeError;
        ::unlink(FStaging.c_str());
        Fail(FTarget, SystemError(error));
    }
}

TStagedDirectory::TStagedDirectory(const std::string& target) : FTarget(target)
{
    // A trailing slash names the directory itself (and must not make a link be followed).
    if (!FTarget.has_filename() && FTarget.has_parent_path())
        FTarget = FTarget.parent_path();
    struct stat existing {};
    if (::lstat(FTarget.c_str(), &existing) == 0) {
        if (!S_ISDIR(existing.st_mode))
            Fail(FTarget, "it exists and is not a directory; it was left alone");
        std::error_code error;
        // is_empty() returns false when it fails, so a directory that cannot be read is refused as
        // well, with the system's message.
        if (!fs::is_empty(FTarget, error) || error)
            Fail(FTarget, error ? error.message() : "the directory is not empty; it was left alone");
    }
    std::string pattern = StagingPattern(FTarget);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        Fail(FTarget, SystemError(errno));
    FStaging = name.data();
}

TStagedDirectory::~TStagedDirectory()
{
    if (!FCommitted) {
        // The overload with an error code is used because a destructor must not throw.
        std::error_code ignored;
        fs::remove_all(FStaging, ignored);
    }
}

void TStagedDirectory::WriteFile(const std::string& name, std::string_view bytes)
{
    const fs::path path = FStaging / name;
    // With O_EXCL a second file of the same name is an error and does not overwrite the first.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        Fail(FTarget, SystemError(errno));
    // The descriptor is closed before the exception goes on; the partial file stays in the staging
    // directory and goes with it.
    try {
        WriteAll(descriptor, bytes, FTarget);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    if (::close(descriptor) != 0)
        Fail(FTarget, SystemError(errno));
}

void TStagedDirectory::Commit()
{
    // rename() replaces the target only when it is missing or an empty directory.
    if (::chmod(FStaging.c_str(), CreationMode(0777)) != 0 || ::rename(FStaging.c_str(), FTarget.c_str()) != 0)
        Fail(FTarget, SystemError(errno));
    // Set only after the rename, so that a failed Commit still leaves the staging directory to the
    // destructor.
    FCommitted = true;
}

} // namespace trelvix::render
