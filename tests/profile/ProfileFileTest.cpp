/*
 * Checks which paths ProfileFile::readAll accepts and that a profile it refuses does not stop the
 * game from starting. Ordinary files and links are read back in full, while a FIFO, a directory,
 * an oversized file and a missing one must each give their own message. The last test goes through
 * the manager instead, which has to fall back to new game data.
 */
#include "profile/ProfileFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "common/TextFile.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileTestSupport.h"

namespace orbavel {
namespace {

class ProfileFileTest : public testing::ProfileTest {
protected:
    // An empty result means that the file was read; errors other than TextFileError pass through
    // and fail the test.
    std::string readError(const std::filesystem::path& file) {
        try {
            ProfileFile::readAll(file);
        } catch (const TextFileError& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(ProfileFileTest, ReadsRegularFilesAndLinksToThem) {
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xFF};
    ProfileFile::writeAtomically(tempDir() / "profile", bytes);
    std::filesystem::create_symlink(tempDir() / "profile", tempDir() / "link");
    EXPECT_EQ(ProfileFile::readAll(tempDir() / "profile"), bytes);
    EXPECT_EQ(ProfileFile::readAll(tempDir() / "link"), bytes);
}

TEST_F(ProfileFileTest, RefusesWhatIsNotARegularFileOrIsTooLargeForAProfile) {
    // A FIFO without a writer would block the open and then never end; a sparse file past the limit
    // costs no disk but would cost its whole size in memory.
    ASSERT_EQ(::mkfifo((tempDir() / "fifo").c_str(), 0600), 0);
    std::ofstream(tempDir() / "huge").put('x');
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(tempDir() / "huge", ProfileFile::MAX_PROFILE_BYTES + 1);
    struct Row {
        const char* name;
        const char* fault;
    };
    // The empty name leaves the temporary directory itself, which can be opened but is not a
    // regular file.
    for (const Row& row : {Row{"fifo", "not a regular file"}, Row{"huge", "larger than"}, Row{"missing", "cannot open"},
                           Row{"", "not a regular file"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(readError(tempDir() / row.name).find(row.fault), std::string::npos) << readError(tempDir() / row.name);
    }
}

TEST_F(ProfileFileTest, AProfileThatIsAFifoStartsANewProfileWithoutBlocking) {
    // The FIFO takes the place of the profile and has no writer, so an ordinary blocking open
    // would hang the test here.
    ASSERT_EQ(::mkfifo(profileFile().c_str(), 0600), 0);
    ModuleGameDataManager::init();
    EXPECT_TRUE(ModuleGameDataManager::isSuccessful());
    ASSERT_TRUE(ModuleGameDataManager::isGameDataInitialized());
    EXPECT_TRUE(logged("MODULE GAME DATA MANAGER: creating new game data"));
}

}  // namespace
}  // namespace orbavel
