// Raw HTTP bytes sent to the store over loopback, as one connection: its own server, handlers and a
// temporary database answer them. Inputs name the store's secrets by placeholders ("@TOKEN@",
// "@CLIENT_ID@", "@CLIENT_SECRET@", "@REFRESH_TOKEN@", "@LIKES_ID@") so that the fuzzer reaches the
// handlers behind the token check.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "store/AccessTokens.h"
#include "store/StoreServer.h"

namespace {

using namespace orbavel::store;

// A store in a fresh folder, replaced now and then so the database stays small.
class FuzzStore {
public:
    FuzzStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbavel-fuzz-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        StoreSettings settings;
        settings.dataDir = folder;
        settings.accessLog = folder / "access.log";
        settings.requestsPerSecond = 1e9;
        settings.requestBurst = 1e9;
        server = std::make_unique<StoreServer>(settings);
        server->start();
        PooledConnection connection = server->database().connect();
        token = AccessTokens::issue(*connection, 3600);
    }
    ~FuzzStore() {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string withSecrets(std::string text) const {
        const Credentials& credentials = server->credentials();
        const std::pair<std::string_view, const std::string*> secrets[] = {
            {"@TOKEN@", &token},
            {"@CLIENT_ID@", &credentials.clientId},
            {"@CLIENT_SECRET@", &credentials.clientSecret},
            {"@REFRESH_TOKEN@", &credentials.refreshToken},
            {"@LIKES_ID@", &credentials.likesFileId},
        };
        for (const auto& [placeholder, value] : secrets) {
            for (std::size_t at = text.find(placeholder); at != std::string::npos;
                 at = text.find(placeholder, at + value->size())) {
                text.replace(at, placeholder.size(), *value);
            }
        }
        return text;
    }

    // Sends the bytes, ends the sending side and reads answers until the store closes the connection.
    void exchange(std::string_view bytes) const {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0) std::abort();
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server->port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A signal (the fuzzer's own interrupt) may cut the connect short; that is no fault of the store.
        int connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (connected != 0 && errno == EINTR) {
            pollfd writable{socket, POLLOUT, 0};
            connected = ::poll(&writable, 1, 60000) == 1 ? 0 : -1;
        }
        if (connected != 0) std::abort();
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) break;  // the store may close early, answering a request it refused
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        ::shutdown(socket, SHUT_WR);
        char answer[16384];
        pollfd waiting{socket, POLLIN, 0};
        // A store that keeps a finished connection open this long is hanging: the fuzzer's timeout says so.
        while (::poll(&waiting, 1, 60000) > 0 && ::recv(socket, answer, sizeof answer, 0) > 0) {
        }
        ::close(socket);
        // The connection's thread frees what it held after the peer sees the close; the input ends
        // once it has, or the leak check would catch its memory in flight.
        while (server->openConnections() > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

private:
    std::filesystem::path folder;
    std::unique_ptr<StoreServer> server;
    std::string token;
};

constexpr int INPUTS_PER_STORE = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<FuzzStore> store;
    static int inputs = 0;
    if (!store || ++inputs % INPUTS_PER_STORE == 0) {
        store.reset();
        store = std::make_unique<FuzzStore>();
    }
    store->exchange(store->withSecrets(std::string(reinterpret_cast<const char*>(data), size)));
    return 0;
}
