// `orbavel profile` run as a user runs it: the real program on real files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "profile/ProfileCodec.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileJson.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

// Runs the real program through a shell and compares its exit status and merged output with what
// the codec classes give for the same files. The tests pass an argument string to run and check
// the ToolRun it returns. Input comes from the fixtures folder and output goes to the test's
// temporary folder. The string is read by a shell, so the tests put each path in single quotes.
struct ToolRun {
    int status = -1;
    std::string out;  // standard output and standard error together
};

// Standard error is merged in by the shell because popen reads only standard output. A status of
// -1 means there is no exit code: the pipe could not be opened or the shell did not exit normally.
ToolRun run(const std::string& arguments) {
    ToolRun result;
    const std::string command = std::string("'") + ORBAVEL_PROGRAM + "' profile " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string fixture(const std::string& name) { return std::string(ORBAVEL_FIXTURES_DIR) + "/profile/" + name; }

class ProfileToolTest : public testing::OrbavelTest {};

TEST_F(ProfileToolTest, DumpPrintsTheRecordAsDecoded) {
    const ToolRun dumped = run("dump '" + fixture("with-system.bin") + "'");
    ASSERT_EQ(dumped.status, 0) << dumped.out;
    // The expected text comes from the same decoder called in this process, so one extra or
    // missing character from the tool fails the test.
    EXPECT_EQ(dumped.out, ProfileJson::toJson(ProfileCodec::decode(ProfileFile::readAll(fixture("with-system.bin"))).data));
    EXPECT_NE(dumped.out.find("\"SaveName\":\"Syst\\u00e8me \\u03a9\""), std::string::npos);
}

TEST_F(ProfileToolTest, RewriteGivesBackTheBytesOfTheOriginalWriter) {
    const std::string out = (tempDir() / "rewritten").string();
    ASSERT_EQ(run("rewrite '" + fixture("large.bin") + "' '" + out + "'").status, 0);
    EXPECT_EQ(ProfileFile::readAll(out), ProfileFile::readAll(fixture("large.bin")));
}

TEST_F(ProfileToolTest, NewWritesADefaultProfile) {
    const std::string file = (tempDir() / "DefaultGame").string();
    ASSERT_EQ(run("new '" + file + "'").status, 0);
    const GameData data = ProfileCodec::decode(ProfileFile::readAll(file)).data;
    EXPECT_EQ(data.achievements.size(), 21u);
    EXPECT_EQ(data.userData.size(), 21u);
    EXPECT_FALSE(data.gameSpecificData.has_value());
}

TEST_F(ProfileToolTest, FilesThatDoNotDecodeAndWrongUseFailWithAMessage) {
    struct Row { std::string arguments; int status; const char* message; };
    // Status 1 goes with a file that cannot be read or decoded, 2 with an unknown subcommand.
    const Row rows[] = {
        {"dump '" + fixture("corrupt-truncated.bin") + "'", 1, "truncated stream"},
        {"dump '" + fixture("empty.bin") + "'", 1, "empty stream"},
        {"dump '" + (tempDir() / "missing").string() + "'", 1, "cannot open"},
        {"rewrite '" + fixture("corrupt-garbage.bin") + "' '" + (tempDir() / "out").string() + "'", 1, "not a serialized stream"},
        {"explode", 2, "usage: orbavel profile dump FILE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        const ToolRun result = run(row.arguments);
        EXPECT_EQ(result.status, row.status);
        EXPECT_NE(result.out.find(row.message), std::string::npos) << result.out;
    }
    // The failed rewrite row named this path, so a bad input must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "out"));
}

}  // namespace
}  // namespace orbavel
