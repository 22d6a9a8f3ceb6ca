/*
 * Checks reading a text file as lines and replacing one as a whole. A replacement goes through a
 * temporary file beside the target that is renamed over it, so a failed or killed save leaves the
 * old content. The tests provoke failures with a size limit, a folder or pipe in the target's
 * place, and killed writer processes. They then compare the raw bytes and count what is left in
 * the test's own folder.
 */
#include "common/TextFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "support/FileSizeLimit.h"
#include "support/KilledWriters.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using Lines = std::vector<std::string>;

class TextFileTest : public testing::OrbavelTest {
protected:
    static std::string contents(const std::filesystem::path& file) {
        // Binary mode hands over the bytes unchanged, so a carriage return in the file would show
        // up in the comparison.
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    static void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Only the target is left in the folder: no temporary file survives a save, good or failed.
    static std::size_t filesIn(const std::filesystem::path& folder) {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
};

TEST_F(TextFileTest, WritesLinesEndedByLineFeeds) {
    const auto file = tempDir() / "a.ssi";
    TextFile::replaceWithLines(file, {"A=1", "B=2"});
    EXPECT_EQ(contents(file), "A=1\nB=2\n");
    EXPECT_EQ(TextFile::readLines(file), (Lines{"A=1", "B=2"}));
    EXPECT_EQ(filesIn(tempDir()), 1u);
}

TEST_F(TextFileTest, ReplacingKeepsNothingOfTheLongerOldFile) {
    const auto file = tempDir() / "a.ssi";
    // These 50 lines take 1700 bytes, so any remainder of them would show after the 4 bytes
    // written next.
    TextFile::replaceWithLines(file, Lines(50, "PARAMETER_PARTICLE_MASS_0=2500000"));
    TextFile::replaceWithLines(file, {"A=1"});
    EXPECT_EQ(contents(file), "A=1\n");
}

TEST_F(TextFileTest, SplitsAtEveryLineEndAndDropsAByteOrderMark) {
    const auto file = tempDir() / "a.ssi";
    // The literal is split after \xBF because the A that follows would otherwise be read as
    // another hex digit. The sample mixes \r\n, \r and \n, holds one empty line and has no line
    // end after D=4.
    writeBytes(file, "\xEF\xBB\xBF" "A=1\r\nB=2\rC=3\n\nD=4");
    EXPECT_EQ(TextFile::readLines(file), (Lines{"A=1", "B=2", "C=3", "", "D=4"}));
}

TEST_F(TextFileTest, MissingFileOrFolderFailsWithItsName) {
    try {
        TextFile::readLines(tempDir() / "missing.ssi");
        ADD_FAILURE() << "no error";
    } catch (const TextFileError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.ssi"), std::string::npos);
    }
    EXPECT_THROW(TextFile::readLines(tempDir()), TextFileError);
    EXPECT_THROW(TextFile::replaceWithLines(tempDir() / "no folder" / "a.ssi", {"A=1"}), TextFileError);
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileAsItWas) {
    const auto file = tempDir() / "a.ssi";
    TextFile::replaceWithLines(file, {"OLD=1"});
    {
        const testing::FileSizeLimit fullDisk(64);
        // The 100 lines come to 3400 bytes, far beyond the limit. The limit object lives in its
        // own block, so it is gone before the checks below.
        EXPECT_THROW(TextFile::replaceWithLines(file, Lines(100, "PARAMETER_PARTICLE_MASS_0=2500000")), TextFileError);
    }
    EXPECT_EQ(contents(file), "OLD=1\n");
    EXPECT_EQ(filesIn(tempDir()), 1u);
}

TEST_F(TextFileTest, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    // A folder where the file should be: the rename fails after the data was written.
    const auto target = tempDir() / "a.ssi";
    // The folder gets a child because a file cannot be renamed over a folder, and the child shows
    // that its content was not touched.
    std::filesystem::create_directories(target / "inside");
    EXPECT_THROW(TextFile::replaceWithLines(target, {"A=1"}), TextFileError);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_EQ(filesIn(tempDir()), 1u);
}

TEST_F(TextFileTest, ALinkIsFollowedAndStaysALink) {
    const auto target = tempDir() / "real.ssi";
    const auto link = tempDir() / "link.ssi";
    const auto dangling = tempDir() / "dangling.ssi";
    TextFile::replaceWithLines(target, {"OLD=1"});
    // A relative link target is resolved from the link's own folder, not from the working
    // directory.
    std::filesystem::create_symlink("real.ssi", link);
    std::filesystem::create_symlink("later.ssi", dangling);
    TextFile::replaceWithLines(link, {"NEW=1"});
    // Saving through a link whose target does not exist creates that target.
    TextFile::replaceWithLines(dangling, {"LATER=1"});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(contents(target), "NEW=1\n");
    EXPECT_EQ(contents(tempDir() / "later.ssi"), "LATER=1\n");
}

TEST_F(TextFileTest, AnythingButARegularFileIsRefusedAndLeftInPlace) {
    const auto fifo = tempDir() / "pipe.ssi";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto linkToFifo = tempDir() / "to-pipe.ssi";
    std::filesystem::create_symlink(fifo, linkToFifo);
    for (const auto& target : {fifo, linkToFifo}) {
        SCOPED_TRACE(target.filename().string());
        // Opening a pipe for writing normally waits for a reader, and none exists here, so a save
        // that opened it would hang the test.
        EXPECT_THROW(TextFile::replaceWithLines(target, {"A=1"}), TextFileError);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(linkToFifo));
    EXPECT_EQ(filesIn(tempDir()), 2u);
}

TEST_F(TextFileTest, TemporariesOfAKilledWriterGoAtTheNextSave) {
    // The child ends at once and is then waited for, which gives a process number that no longer
    // belongs to a running process. Without the wait it would linger as a zombie and still count
    // as existing.
    const pid_t gone = ::fork();
    // _exit skips the exit handlers and buffers that the child inherited from the test process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const auto file = tempDir() / "a.ssi";
    const auto stale = tempDir() / ("a.ssi.tmp-" + std::to_string(gone) + "-0");
    // Process 1 runs as long as the system does, so this name belongs to a live writer and must
    // stay.
    const auto ofALiveWriter = tempDir() / "a.ssi.tmp-1-0";
    const auto ofAnotherFile = tempDir() / ("b.ssi.tmp-" + std::to_string(gone) + "-0");
    for (const auto& left : {stale, ofALiveWriter, ofAnotherFile}) writeBytes(left, "half");
    TextFile::replaceWithLines(file, {"A=1"});
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(ofALiveWriter));
    EXPECT_TRUE(std::filesystem::exists(ofAnotherFile));
}

// A writer killed at any moment of a save leaves the old file or the new one, whole.
TEST_F(TextFileTest, KilledSavesLeaveTheOldOrTheNewFileWhole) {
    const auto file = tempDir() / "a.ssi";
    // The two versions differ in text and size, 68000 against 123000 bytes, so a cut or mixed file
    // equals neither of them.
    const Lines oldLines(2000, "PARAMETER_PARTICLE_MASS_0=2500000");
    const Lines newLines(3000, "PARAMETER_PARTICLE_SPEED_X_0=-0.08985431");
    const auto kills = testing::killWritersDuringSaves(
        200, [&](bool second) { TextFile::replaceWithLines(file, second ? newLines : oldLines); },
        [&] {
            const Lines now = TextFile::readLines(file);
            return now == oldLines ? 0 : now == newLines ? 1 : -1;
        });
    EXPECT_EQ(kills.brokenRound, -1);
    // Both versions must have been seen, otherwise the kills did not fall both before and after a
    // replacement.
    EXPECT_GT(kills.sawFirst, 0);
    EXPECT_GT(kills.sawSecond, 0);
    // Killed writers may leave temporary files behind; one undisturbed save has to clear them
    // before the count.
    TextFile::replaceWithLines(file, oldLines);
    EXPECT_EQ(filesIn(tempDir()), 1u);
}

}  // namespace
}  // namespace orbavel
