// Outputs appear whole or not at all, and a target name is replaced, never written through.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QTemporaryDir>

#include "render/RenderErrors.h"
#include "render/StagedOutput.h"
#include "tests/render/RenderTestSupport.h"

namespace trelvix::render {
namespace {

namespace fs = std::filesystem;

// Writes through TStagedFile and TStagedDirectory in a temporary directory, then looks at the disk
// both before and after Commit. Contents shows what a target holds, and test::Entries shows what
// else lies beside it; as that list includes hidden names, a leftover staging file would fail the
// comparison. Where a case is about cleaning up, the staged object lives in an inner block, so its
// destructor has run before the directory is listed.
std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so each starts in an empty directory, which
// QTemporaryDir deletes with its contents afterwards.
class StagedOutput : public ::testing::Test {
protected:
    fs::path Dir() const { return fs::path(FDir.path().toStdString()); }
    QTemporaryDir FDir;
};

TEST_F(StagedOutput, AFileAppearsOnlyAtCommit)
{
    const fs::path target = Dir() / "out.bin";
    {
        TStagedFile file(target.string());
        file.Write("first ");
        file.Write("second");
        // Two writes have been made, yet the target name must not exist until Commit.
        EXPECT_FALSE(fs::exists(target));
        file.Commit();
    }
    EXPECT_EQ(Contents(target), "first second");
    EXPECT_EQ(test::Entries(Dir()), std::vector<std::string>{"out.bin"});
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(StagedOutput, AnUncommittedFileLeavesTheOldOneAndNoTrace)
{
    const fs::path target = Dir() / "out.bin";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before staging starts.
    std::ofstream(target) << "old";
    {
        TStagedFile file(target.string());
        // With no Commit, the end of the block must discard this text and leave the old file
        // untouched.
        file.Write("new, unfinished");
    }
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(test::Entries(Dir()), std::vector<std::string>{"out.bin"});
}

TEST_F(StagedOutput, CommitReplacesAnOldFile)
{
    const fs::path target = Dir() / "out.bin";
    std::ofstream(target) << "a much longer old content";
    TStagedFile file(target.string());
    file.Write("new");
    file.Commit();
    // The staged object is still alive here, so Commit itself must have finished the write. The
    // old text is longer than the new, so overwriting in place would leave its tail behind.
    EXPECT_EQ(Contents(target), "new");
}

TEST_F(StagedOutput, ALinkIsNeitherFollowedNorReplaced)
{
    const fs::path victim = Dir() / "victim.txt";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, Dir() / "out.png");
    // Both constructors must refuse the link before anything is written. The listing below then
    // proves that the link is still there and nothing was staged next to it.
    EXPECT_THROW(TStagedFile((Dir() / "out.png").string()), ERenderInput);
    EXPECT_THROW(TStagedDirectory((Dir() / "out.png").string()), ERenderInput);
    EXPECT_EQ(Contents(victim), "precious");
    EXPECT_EQ(test::Entries(Dir()), (std::vector<std::string>{"out.png", "victim.txt"}));
}

TEST_F(StagedOutput, ADirectoryAppearsWholeAtCommit)
{
    const fs::path target = Dir() / "frames";
    {
        TStagedDirectory directory(target.string());
        directory.WriteFile("a.png", "A");
        directory.WriteFile("b.png", "B");
        EXPECT_FALSE(fs::exists(target));
        directory.Commit();
    }
    EXPECT_EQ(test::Entries(target), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(Contents(target / "b.png"), "B");
    EXPECT_EQ(test::Entries(Dir()), std::vector<std::string>{"frames"});
}

TEST_F(StagedOutput, AnEmptyDirectoryIsFilledAndAnUncommittedOneLeavesNoTrace)
{
    const fs::path target = Dir() / "frames";
    fs::create_directory(target);
    {
        // The trailing slash must name the same directory, and staging must not end up inside it.
        TStagedDirectory directory(target.string() + "/");
        directory.WriteFile("a.png", "A");
    }
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_EQ(test::Entries(Dir()), std::vector<std::string>{"frames"});
    // The same target is used again after the abandoned attempt: an existing directory is accepted
    // as long as it is empty.
    TStagedDirectory directory(target.string());
    directory.WriteFile("a.png", "A");
    directory.Commit();
    EXPECT_EQ(test::Entries(target), std::vector<std::string>{"a.png"});
}

TEST_F(StagedOutput, ADirectoryWithFilesIsLeftAlone)
{
    const fs::path target = Dir() / "frames";
    fs::create_directory(target);
    std::ofstream(target / "mine.txt") << "mine";
    // A single file is enough for a refusal, which comes from the constructor, so the user's file
    // is never touched.
    EXPECT_THROW(TStagedDirectory(target.string()), ERenderInput);
    EXPECT_EQ(test::Entries(target), std::vector<std::string>{"mine.txt"});
}

} // namespace
} // namespace trelvix::render
