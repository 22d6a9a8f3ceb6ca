// `orbavel online` as players and scripts use it: the real program, one data folder per player,
// one real store on loopback.
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "common/TextFile.h"
#include "integration/online/OnlineStoreFixture.h"
#include "online/LikesFile.h"
#include "store/Credentials.h"

namespace orbavel::testing {

// Each command runs as its own process through the shell, so the players share nothing but the
// fixture's store. The tests compare exit status and printed text, most often the tab-separated
// line of key, name, views and likes.
class OnlineCommandLine : public OnlineStoreFixture {
protected:
    struct Run {
        // Stays -1 for a run that did not exit normally, which no expected status equals.
        int status = -1;
        std::string out;
        std::string err;
    };

    // A data folder with its store.conf, as `make run` or a player would set it up.
    std::filesystem::path player(const std::string& name, bool configured = true) {
        // With `configured` false the folder holds no store.conf, which is how a player without a
        // store is set up. Otherwise the fixture's server must already be running, since its
        // credentials and origin are written into the file.
        const auto folder = tempDir() / name;
        std::filesystem::create_directories(folder);
        if (configured) {
            TextFile::replaceWithContent(folder / "store.conf",
                                         store::configText(server->credentials(), server->origin()));
        }
        return folder;
    }

    // Keeps spaces and other shell characters in one argument. The text itself must hold no single
    // quote, as that would end the quoting early.
    static std::string quoted(const std::string& text) { return "'" + text + "'"; }

    // Builds the shell line without running it, so that a test can also join several with `&`. The
    // variables are removed with `env -u` so that values set in the shell that starts the tests
    // cannot reach the program. Its output goes to `output` plus ".out" and ".err".
    static std::string commandFor(const std::filesystem::path& folder, const std::string& arguments,
                                  const std::filesystem::path& output) {
        return "env -u ORBAVEL_API_HOST -u ORBAVEL_CONTENT_HOST -u ORBAVEL_CLIENT_ID -u ORBAVEL_CLIENT_SECRET "
               "-u ORBAVEL_REFRESH_TOKEN -u ORBAVEL_SYSTEM_LIKES_FILE_ID -u ORBAVEL_CA_FILE ORBAVEL_DATA_DIR=" + quoted(folder.string()) + " " +
               quoted(ORBAVEL_PROGRAM) + " online " + arguments + " >" + quoted(output.string() + ".out") + " 2>" +
               quoted(output.string() + ".err");
    }

    static std::string contentOf(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Run online(const std::filesystem::path& folder, const std::string& arguments) {
        // A new number for each run keeps the output files apart: the first run writes run-1.out
        // and run-1.err, the second run-2.out and run-2.err.
        const auto output = tempDir() / ("run-" + std::to_string(++runs));
        const int raw = std::system(commandFor(folder, arguments, output).c_str());
        // std::system returns a wait status, not the exit code, so the code has to be unpacked
        // before it can be compared with 1 or 2.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, contentOf(output.string() + ".out"),
                contentOf(output.string() + ".err")};
    }

    // getline drops each newline and gives no extra line after the last one, so "a\nb\n" makes two
    // lines and empty output makes none. The page sizes in the leaderboard test rely on this.
    static std::vector<std::string> linesOf(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Writes the system and its picture together, because the client's upload fails when the
    // screenshot is missing.
    static void saveSystem(const std::filesystem::path& folder, const std::string& name, const std::string& mass) {
        TextFile::replaceWithContent(folder / (name + ".ssi"),
                                     "PARAMETER_PARTICLES_COUNT=1\nPARAMETER_PARTICLE_MASS_0=" + mass + "\n");
        TextFile::replaceWithContent(folder / (name + ".png"), "picture of " + name);
    }

    int runs = 0;
};

TEST_F(OnlineCommandLine, TwoPlayersShareASystemThroughOneStore) {
    const auto alice = player("alice");
    const auto bob = player("bob");
    saveSystem(alice, "Binary Star", "500");

    const Run uploaded = online(alice, "upload 'Binary Star'");
    ASSERT_EQ(uploaded.status, 0) << uploaded.err;
    // The key is everything before the first tab. Its start depends on who uploaded, so the test
    // checks only the ending and then uses the whole key to build the expected lines.
    const std::string key = uploaded.out.substr(0, uploaded.out.find('\t'));
    EXPECT_TRUE(key.ends_with("--Binary Star")) << uploaded.out;
    EXPECT_EQ(uploaded.out, key + "\tBinary Star\t0\t0\n");
    EXPECT_EQ(online(alice, "list").out, key + "\tBinary Star\t0\t0\n");
    EXPECT_EQ(online(bob, "list").out, "");  // bob has uploaded nothing

    // The lower-case word still has to find "Binary Star".
    EXPECT_EQ(online(bob, "search binary").out, key + "\tBinary Star\t0\t0\n");
    // With a single system in the store, a random pick can only be this one, which makes the
    // result predictable.
    EXPECT_EQ(online(bob, "random").out, key + "\tBinary Star\t0\t0\n");

    const Run downloaded = online(bob, "download " + quoted(key) + " --out " + quoted((bob / "copy.ssi").string()));
    ASSERT_EQ(downloaded.status, 0) << downloaded.err;
    EXPECT_EQ(downloaded.out, key + "\tBinary Star\t1\t0\n");  // the load counted a view
    EXPECT_EQ(contentOf(bob / "copy.ssi"), contentOf(alice / "Binary Star.ssi"));

    EXPECT_EQ(online(bob, "like " + quoted(key)).out, key + "\tBinary Star\t1\t1\n");
    EXPECT_EQ(online(bob, "like " + quoted(key)).out, key + "\tBinary Star\t1\t1\n");  // once per player
    EXPECT_EQ(online(alice, "leaderboard").out, key + "\tBinary Star\t1\t1\n");
    // Asking for the views does not count as one: the number stays at the 1 that the download
    // left.
    EXPECT_EQ(online(alice, "views " + quoted(key)).out, key + "\tBinary Star\t1\t1\n");

    // Without --out the system lands in the data folder under its own name.
    ASSERT_EQ(online(bob, "download " + quoted(key)).status, 0);
    EXPECT_EQ(contentOf(bob / "Binary Star.ssi"), contentOf(alice / "Binary Star.ssi"));
}

TEST_F(OnlineCommandLine, LeaderboardComesInPagesOfTenMostLikedFirst) {
    std::map<std::string, int> likes;
    // The like counts run from 0 to 6 and repeat, so there are ties, for example systems 106, 113
    // and 120 with 6 likes each. Numbers from 100 to 124 keep all names the same length, so
    // sorting by text and by number agree.
    for (int i = 0; i < 25; ++i) likes["Sx--system " + std::to_string(100 + i)] = i % 7;
    // Writes the likes file straight into the store under its configured id, which spares 25
    // uploads and the likes for them.
    ASSERT_TRUE(await(OnlineSaveManager::uploadFile(OnlineSaveManager::SYSTEM_LIKES_FILE_NAME, "text/plain",
                                                    storeConfig.SYSTEM_LIKES_FILE_ID, LikesFile::write(likes))));
    // The expected order, ties included, comes from the same ranking function that other code
    // uses, so what is tested here is the paging and the printed lines.
    const auto ranked = LikesFile::ranked(likes);
    const auto reader = player("reader");
    std::vector<std::string> all;
    for (const char* page : {"", " --page 2", " --page 3", " --page 4"}) {
        const Run run = online(reader, std::string("leaderboard") + page);
        EXPECT_EQ(run.status, 0) << run.err;
        const auto lines = linesOf(run.out);
        all.insert(all.end(), lines.begin(), lines.end());
        // 25 entries make pages of 10, 10 and 5. A page past the end prints nothing and still
        // exits with 0.
        EXPECT_EQ(lines.size(), std::string(page) == " --page 3" ? 5u : std::string(page) == " --page 4" ? 0u : 10u);
    }
    ASSERT_EQ(all.size(), ranked.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        // substr(4) cuts the "Sx--" off the key, so "Sx--system 106" is printed with the name
        // "system 106". Only the likes file knows these systems, and their views print as 0.
        EXPECT_EQ(all[i], ranked[i].first + "\t" + ranked[i].first.substr(4) + "\t0\t" + std::to_string(ranked[i].second));
    }
}

TEST_F(OnlineCommandLine, SixteenPlayersLikingAtOnceAreAllCounted) {
    const auto owner = player("owner");
    saveSystem(owner, "Crowded", "1");
    saveSystem(owner, "Quiet", "1");
    const std::string crowded = online(owner, "upload Crowded").out;
    const std::string quiet = online(owner, "upload Quiet").out;
    const std::string key = crowded.substr(0, crowded.find('\t'));
    const std::string quietKey = quiet.substr(0, quiet.find('\t'));
    // Puts a second entry into the likes file before the rush, so that the final check also shows
    // whether the concurrent rewrites keep other systems' likes.
    ASSERT_EQ(online(owner, "like " + quoted(quietKey)).status, 0);

    constexpr int LIKERS = 16;
    std::string together;
    for (int i = 0; i < LIKERS; ++i) {
        // A folder of its own makes each process a different player. Its output goes to like.out
        // and like.err in that folder, where the loop below looks for it.
        const auto folder = player("liker" + std::to_string(i));
        together += commandFor(folder, "like " + quoted(key), folder / "like") + " & ";
    }
    // The shell's `wait` without arguments returns 0 whatever the background commands returned. A
    // failed like therefore shows up in the .err files and in the final count, not here.
    ASSERT_EQ(std::system((together + "wait").c_str()), 0);
    for (int i = 0; i < LIKERS; ++i) {
        const auto base = tempDir() / ("liker" + std::to_string(i)) / "like";
        EXPECT_EQ(contentOf(base.string() + ".err"), "") << i;
    }
    await(OnlineSaveManager::initAuthToken());  // downloads use the token held, they do not wait for one
    const auto file = await(OnlineSaveManager::downloadFileSync(storeConfig.SYSTEM_LIKES_FILE_ID, "text/plain"));
    EXPECT_EQ(file, key + "=16\n" + quietKey + "=1\n");
    // Sixteen likes and still no view: liking does not count as loading.
    EXPECT_EQ(online(owner, "views " + quoted(key)).out, key + "\tCrowded\t0\t16\n");
}

TEST_F(OnlineCommandLine, WrongUseAndMissingStoreAreReportedAtOnce) {
    struct Row { const char* arguments; int status; const char* message; };
    // Status 2 stands for wrong use and 1 for an operation that failed. Wrong use is reported
    // although no store is configured, and "upload Nothing" names the missing local file rather
    // than the missing store. The "../../etc" row has a local name that would lead out of the data
    // folder.
    const Row rows[] = {
        {"", 2, "a sub-command is needed"},
        {"fly", 2, "unknown sub-command 'fly'"},
        {"search", 2, "wrong number of arguments for 'search'"},
        {"leaderboard --page x", 2, "--page takes a page number from 1"},
        {"download Sx--../../etc", 2, "not a plain local name"},
        {"list", 1, "no online store configured (API_HOST, CONTENT_HOST, CLIENT_ID, CLIENT_SECRET, REFRESH_TOKEN missing"},
        {"upload Nothing", 1, "cannot open Nothing.ssi"},
    };
    // No store.conf is written, so the "list" row reports the missing settings.
    const auto unconfigured = player("new", false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        const Run run = online(unconfigured, row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace orbavel::testing
