/*
 * Runs the online sub-commands from a command line and prints systems as tab-separated rows. run()
 * passes the arguments to dispatch(), which checks their number and calls the function for the
 * sub-command. Those functions start asynchronous OnlineSaveManager operations through finish(),
 * which drives frames until the operation is done, so the steps of a command run strictly one
 * after another. Errors travel as exceptions up to run(), which turns them into a message and an
 * exit code.
 */
#include "online/OnlineCommand.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "common/KeyValueRows.h"
#include "common/StorageFileName.h"
#include "common/TextFile.h"
#include "engine/World.h"
#include "online/LikesFile.h"
#include "online/OnlineSaveManager.h"

namespace orbavel {

namespace {

// The command line itself is wrong: run() adds the usage text and returns 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The command was well formed but the store did not deliver: run() prints just the message and
// returns 1.
struct StoreFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// Starts the operation and runs frames, sleeping on the network between them, until it is done; a
// failure the operation handled itself (its result is then empty) is reported as the store's.
// Tasks start at once, so the operation is started here, after the failure count is taken.
template <class Start> auto finish(Start&& start) {
    // The count is compared, not reset, so a failure handled before this operation is not blamed
    // on it. One that is handled while the frames run counts, whichever operation it belongs to.
    const int failuresBefore = OnlineSaveManager::failuresHandled;
    auto task = start();
    while (!task.isReady()) {
        OnlineSaveManager::waitForNetwork(50);
        // Completions are delivered inside a frame, so waiting alone would never make the task
        // ready.
        World::runFrame(FRAME_SECONDS);
    }
    if (OnlineSaveManager::failuresHandled != failuresBefore) throw StoreFailure(OnlineSaveManager::lastFailure);
    return task.result();
}

// The likes come as a separate number because the leaderboard takes them from the likes file,
// where the record's own list of likers is empty.
void printSystem(std::ostream& out, const GravitySystemInfo& system, std::size_t likes) {
    out << system.key << '\t' << OnlineSaveManager::getDisplayName(system.key) << '\t' << system.views << '\t'
        << likes << '\n';
}

void printSystems(std::ostream& out, const SystemsOnline& systems) {
    systems.forEach([&](const std::string&, const std::shared_ptr<GravitySystemInfo>& system) {
        // A record can exist before its system file is known, for instance with just an image id;
        // such a system is not listed.
        if (system->systemFileId) printSystem(out, *system, system->likes.size());
    });
}

// Looks up one system by its full file name, key plus extension. The key is escaped because it
// stands inside a quoted query string. The returned shared pointer keeps the record alive even if
// a later search replaces the dictionary's contents. Callers may rely on systemFileId being set.
std::shared_ptr<GravitySystemInfo> findSystem(const std::string& key) {
    const std::string exactName =
        "name='" + OnlineSaveManager::escapedForQuery(key + OnlineSaveManager::SYSTEM_FILE_EXTENSION) + "'";
    SystemsOnline* found = finish([&] { return OnlineSaveManager::searchOnlineSystemsViaQuery(exactName, 1); });
    auto* system = found->find(key);
    if (!system || !(*system)->systemFileId) throw StoreFailure("no system with the key '" + key + "' in the store");
    return *system;
}

// The count includes the sub-command, so "like KEY" needs 2. With a count of 1 the call is a pure
// check that nothing follows, and its result is ignored. The reference points into the caller's
// vector.
const std::string& argument(const std::vector<std::string>& arguments, std::size_t count) {
    if (arguments.size() != count) throw UsageError("wrong number of arguments for '" + arguments[0] + "'");
    return arguments.back();
}

int upload(const std::string& name, std::ostream& out) {
    finish([&] { return OnlineSaveManager::uploadSaveGame(name); });
    const auto system = OnlineSaveManager::getGravitySystemInfo(
        OnlineSaveManager::getSystemIdentifier(OnlineSaveManager::getLocalUserIdentifier(), name));
    // An upload has to leave both the system file and its image in the store, so the record must
    // hold both ids before success is reported.
    if (!system || !system->systemFileId || !system->imageFileId) throw StoreFailure("the upload did not go through");
    printSystem(out, *system, system->likes.size());
    return 0;
}

// Accepts "download KEY" (2 arguments) and "download KEY --out FILE" (4). An explicit target is
// used as given; otherwise the name derived from the key has to pass the plain-name check.
std::filesystem::path downloadTarget(const std::vector<std::string>& arguments, const std::string& key) {
    if (arguments.size() == 4 && arguments[2] == "--out") return arguments[3];
    if (arguments.size() != 2) throw UsageError("download takes KEY and, optionally, --out FILE.ssi");
    // A name from the store becomes a local file name only when it is one the save dialog could make.
    const std::string name = OnlineSaveManager::getDisplayName(key);
    if (!OnlineSaveManager::isPlainLocalSystemName(name)) {
        throw UsageError("the system's name is not a plain local name (letters, digits, spaces): give --out FILE.ssi");
    }
    return Utils::getFullStorageFileName(name, OnlineSaveManager::SYSTEM_FILE_EXTENSION);
}

int download(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() < 2) throw UsageError("download takes KEY");
    const std::string& key = arguments[1];
    // Settled before the first request, so a wrong command line fails without touching the
    // network.
    const std::filesystem::path target = downloadTarget(arguments, key);
    const auto system = findSystem(key);
    const std::optional<std::string> bytes = finish([&] {
        return OnlineSaveManager::downloadFileSync(*system->systemFileId, OnlineSaveManager::CONTENT_TYPE_SYSTEM);
    });
    if (!bytes) throw StoreFailure("the system file could not be downloaded");
    TextFile::replaceWithContent(target, *bytes);
    // Counted after the content has been handed to the target file, so a download that returned no
    // bytes adds no view.
    finish([&] { return OnlineSaveManager::incrementViews(system->systemFileId, system->viewsCommentId); });
    // The second lookup is for the views after the increment. The temporary pointer lives until
    // the row is printed.
    printSystem(out, *findSystem(key), system->likes.size());
    return 0;
}

int like(const std::string& key, std::ostream& out) {
    const auto system = findSystem(key);
    finish([&] { return OnlineSaveManager::incrementLikes(system->systemFileId, system->viewsCommentId); });
    const auto after = findSystem(key);
    // The operation can end without recording anything, so success is judged by looking the system
    // up again: the local user must be among those who liked it.
    if (std::ranges::find(after->likes, OnlineSaveManager::getLocalUserIdentifier()) == after->likes.end()) {
        throw StoreFailure("the like was not recorded (the system had no views comment yet; like it again)");
    }
    printSystem(out, *after, after->likes.size());
    return 0;
}

int leaderboardPage(const std::vector<std::string>& arguments, std::ostream& out) {
    int page = 1;
    if (arguments.size() == 3 && arguments[1] == "--page") {
        const std::string& text = arguments[2];
        // The whole text has to be a number: "2x" stops before the x and is refused, as are an
        // empty text, 0 and a value too large for int.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
        if (error != std::errc() || end != text.data() + text.size() || page < 1) {
            throw UsageError("--page takes a page number from 1");
        }
    } else if (arguments.size() != 1) {
        throw UsageError("leaderboard takes only --page N");
    }
    std::optional<std::map<std::string, int>> likes;
    try {
        likes = finish([&] { return OnlineSaveManager::getLeaderboard(); });
    } catch (const KeyValueRowsError& e) {
        // Thrown when a key occurs twice in the likes file; the new message tells the user which
        // file is at fault.
        throw StoreFailure(std::string("the likes file is unreadable: ") + e.what());
    }
    if (!likes) return 0;  // an empty likes file: nobody has been liked yet
    // Pages count from 1 for the user and from 0 in LikesFile, so --page 1 is offset 0.
    const auto ranks = LikesFile::page(*likes, static_cast<std::size_t>(page - 1), OnlineCommand::LEADERBOARD_PAGE_SIZE);
    if (ranks.empty()) return 0;
    std::vector<std::string> keys;
    for (const auto& [key, count] : ranks) keys.push_back(key);
    const std::string query = OnlineSaveManager::nameContainsAnyOf(keys);
    // One query covers all keys of the page. Its result is not used directly: the loop below reads
    // the records from searchedSystemsOnline, so the search has to finish first.
    finish([&] { return OnlineSaveManager::searchOnlineSystemsViaQuery(query, 30); });
    for (const auto& [key, count] : ranks) {
        // Ranked and counted by the likes file; views from the store's comment when it was found.
        GravitySystemInfo line;
        line.key = key;
        // A ranked system that the search did not find is still printed, with the record's default
        // of "0" views.
        if (auto* found = OnlineSaveManager::searchedSystemsOnline.find(key)) line.views = (*found)->views;
        printSystem(out, line, static_cast<std::size_t>(count));
    }
    return 0;
}

int dispatch(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.empty()) throw UsageError("a sub-command is needed");
    const std::string& command = arguments[0];
    if (command == "upload") return upload(argument(arguments, 2), out);
    if (command == "list") {
        argument(arguments, 1);
        const std::string own = OnlineSaveManager::getLocalUserIdentifier();
        // Keys begin with the user identifier, so searching names for the own identifier lists the
        // user's own systems.
        printSystems(out, *finish([&] { return OnlineSaveManager::searchOnlineSystemsViaName(own); }));
        return 0;
    }
    if (command == "search") {
        const std::string text = argument(arguments, 2);
        printSystems(out, *finish([&] { return OnlineSaveManager::searchOnlineSystemsViaName(text); }));
        return 0;
    }
    if (command == "random") {
        argument(arguments, 1);
        printSystems(out, *finish([&] { return OnlineSaveManager::searchOnlineSystemsRandomly(); }));
        return 0;
    }
    if (command == "download") return download(arguments, out);
    if (command == "like") return like(argument(arguments, 2), out);
    if (command == "views") {
        const auto system = findSystem(argument(arguments, 2));
        printSystem(out, *system, system->likes.size());
        return 0;
    }
    if (command == "leaderboard") return leaderboardPage(arguments, out);
    throw UsageError("unknown sub-command '" + command + "'");
}

}  // namespace

int OnlineCommand::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Comes before dispatch so that the rule is in place when the first connection is made.
    OnlineSaveManager::installCertificateRule();
    try {
        // UsageError is also a std::exception, so its handler must stay first; in the other order
        // the usage text would not appear and the exit code would be 1 instead of 2.
        return dispatch(arguments, out);
    } catch (const UsageError& e) {
        err << "orbavel online: " << e.what() << "\n" << USAGE << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "orbavel online: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace orbavel
