#include "common/TextFile.h"

#include <fstream>
#include <iterator>

#include "support/FileSizeLimit.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using Lines = std::vector<std::string>;

class TextFileTest : public testing::OrbavelTest {
protected:
    static std::string contents(const std::filesystem::path& file) {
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
    TextFile::replaceWithLines(file, Lines(50, "PARAMETER_PARTICLE_MASS_0=2500000"));
    TextFile::replaceWithLines(file, {"A=1"});
    EXPECT_EQ(contents(file), "A=1\n");
}

TEST_F(TextFileTest, SplitsAtEveryLineEndAndDropsAByteOrderMark) {
    const auto file = tempDir() / "a.ssi";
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
        EXPECT_THROW(TextFile::replaceWithLines(file, Lines(100, "PARAMETER_PARTICLE_MASS_0=2500000")), TextFileError);
    }
    EXPECT_EQ(contents(file), "OLD=1\n");
    EXPECT_EQ(filesIn(tempDir()), 1u);
}

TEST_F(TextFileTest, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    // A folder where the file should be: the rename fails after the data was written.
    const auto target = tempDir() / "a.ssi";
    std::filesystem::create_directories(target / "inside");
    EXPECT_THROW(TextFile::replaceWithLines(target, {"A=1"}), TextFileError);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_EQ(filesIn(tempDir()), 1u);
}

}  // namespace
}  // namespace orbavel
