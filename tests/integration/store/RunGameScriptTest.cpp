// scripts/run-game.sh, as `make run` calls it: with no store configured it starts the local store,
// writes the game's store.conf, runs the game against it and stops the store afterwards.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/OrbavelTest.h"

namespace orbavel::testing {

namespace {
// Runs the launch script on a made-up build tree and judges it by the files it leaves. SetUp links
// the real store program into the tree and puts a small bash script where the game belongs; run
// then calls the launch script and returns its exit status. The tests read store.conf, the game's
// notes and the captured output afterwards. readFile gives an empty string for a file it cannot
// open, so a missing file fails the comparisons with expected text.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

class RunGameScript : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        // A stand-in game: it records the store's health as seen through store.conf's API_HOST.
        build = tempDir() / "build";
        std::filesystem::create_directories(build / "src" / "app");
        std::filesystem::create_directories(build / "store");
        std::filesystem::create_symlink(ORBAVEL_STORE_PROGRAM, build / "store" / "orbavel-store");
        std::ofstream game(build / "src" / "app" / "orbavel");
        game << "#!/usr/bin/env bash\n"
                "conf=\"$ORBAVEL_DATA_DIR/store.conf\"\n"
                "host=$(sed -n 's|^API_HOST=http://||p' \"$conf\")\n"
                "if [ -n \"$host\" ]; then\n"
                "  exec 3<>\"/dev/tcp/${host%:*}/${host##*:}\"\n"
                "  printf 'GET /healthz HTTP/1.1\\r\\nHost: x\\r\\nConnection: close\\r\\n\\r\\n' >&3\n"
                "  head -1 <&3 > \"$ORBAVEL_DATA_DIR/seen\"\n"
                "fi\n"
                "echo \"$@\" > \"$ORBAVEL_DATA_DIR/arguments\"\n"
                "exit 7\n";
        // Closing writes the buffered text out before anything executes the file.
        game.close();
        // A file made by ofstream has no execute permission, and the script could not start it.
        std::filesystem::permissions(build / "src" / "app" / "orbavel", std::filesystem::perms::owner_all);
        data = tempDir() / "data";
    }
    // ORBAVEL_API_HOST is emptied for this command, so a value in the developer's own environment
    // cannot change the result. Each run overwrites the captured output.
    int run() {
        const std::string command = "ORBAVEL_DATA_DIR='" + data.string() + "' ORBAVEL_API_HOST= '" +
                                    std::string(ORBAVEL_RUN_GAME_SCRIPT) + "' '" + build.string() + "' --frames 3 > '" +
                                    (tempDir() / "out").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path build;
    std::filesystem::path data;
};

TEST_F(RunGameScript, StartsTheLocalStoreForTheGameAndStopsItAfter) {
    EXPECT_EQ(run(), 7);  // the game's own exit status
    // The carriage return belongs to the HTTP status line, and head keeps it.
    EXPECT_EQ(readFile(data / "seen"), "HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(readFile(data / "arguments"), "--frames 3\n");
    const std::string conf = readFile(data / "store.conf");
    for (const char* key :
         {"API_HOST=", "CONTENT_HOST=", "CLIENT_ID=", "CLIENT_SECRET=", "REFRESH_TOKEN=", "SYSTEM_LIKES_FILE_ID="}) {
        EXPECT_NE(conf.find(key), std::string::npos) << key;
    }
    // The script's own output names the store, never its secrets.
    const std::string out = readFile(tempDir() / "out");
    // Takes the text between the equals sign and the line end. For "CLIENT_SECRET=abc" at position
    // 0, the value starts at 14 and is three characters long. It reads conf, the copy taken after
    // the first run.
    const auto secretOf = [&](const std::string& key) {
        const std::size_t at = conf.find(key + "=") + key.size() + 1;
        return conf.substr(at, conf.find('\n', at) - at);
    };
    EXPECT_NE(out.find("local store on http://127.0.0.1:"), std::string::npos);
    EXPECT_EQ(out.find(secretOf("CLIENT_SECRET")), std::string::npos);
    EXPECT_EQ(out.find(secretOf("REFRESH_TOKEN")), std::string::npos);
    EXPECT_NE(readFile(data / "store" / "orbavel-store.out").find("stopping"), std::string::npos);

    // The next run refreshes the file it wrote; the store keeps its credentials.
    std::filesystem::remove(data / "seen");
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(readFile(data / "seen"), "HTTP/1.1 200 OK\r\n");
    // The left side is the token from the first run and the right side reads the file again; 14 is
    // the length of "REFRESH_TOKEN=".
    EXPECT_EQ(secretOf("REFRESH_TOKEN"), [&] {
        const std::string again = readFile(data / "store.conf");
        const std::size_t at = again.find("REFRESH_TOKEN=") + 14;
        return again.substr(at, again.find('\n', at) - at);
    }());
}

TEST_F(RunGameScript, LeavesAStoreThePlayerConfiguredAlone) {
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // script runs.
    std::ofstream(data / "store.conf") << "API_HOST=https://store.example\n";
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(readFile(data / "store.conf"), "API_HOST=https://store.example\n");
    // The first test finds the local store's output in this folder, so its absence shows that none
    // was set up.
    EXPECT_FALSE(std::filesystem::exists(data / "store"));
}

}  // namespace orbavel::testing
