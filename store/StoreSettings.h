#pragma once
// How one store runs: where its data lives, where it listens, and its limits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "store/HttpServer.h"

namespace orbavel::store {

struct StoreSettings {
    std::filesystem::path dataDir;
    std::string host = "127.0.0.1";  // loopback unless told otherwise
    int port = 0;                    // 0: any free port, reported once listening
    std::optional<std::filesystem::path> tlsCert;
    std::optional<std::filesystem::path> tlsKey;
    std::string publicOrigin;  // origin games are told to use; empty: from the listen address
    double requestsPerSecond = 50;  // per access token, on average
    double requestBurst = 300;      // a search reads up to 100 comments at once
    std::int64_t tokenLifetimeSeconds = 3600;
    HttpLimits http;                                 // deadlines, connection caps, body sizes
    std::optional<std::filesystem::path> accessLog;  // stderr when absent

    std::filesystem::path databaseFile() const { return dataDir / "store.sqlite3"; }
};

}  // namespace orbavel::store
