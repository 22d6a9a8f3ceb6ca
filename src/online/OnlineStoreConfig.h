#pragma once
// Where the online store is and how this installation signs in to it: KEY=VALUE lines of
// "store.conf" in the private data folder (what `orbavel-store --print-config` prints), each
// overridden by ORBAVEL_<KEY> in the environment. The values are secrets: never log them.
#include <filesystem>
#include <optional>
#include <string>

namespace orbavel {

struct OnlineStoreConfig {
    std::string CLIENT_ID;
    std::string CLIENT_SECRET;
    std::string REFRESH_TOKEN;
    std::string API_HOST;      // scheme and host (and port), no trailing "/"
    std::string CONTENT_HOST;
    std::string SYSTEM_LIKES_FILE_ID;
    std::optional<std::filesystem::path> CA_FILE;  // trusted beside the system's roots (private stores)

    static constexpr const char* FILE_NAME = "store.conf";

    // Everything a store operation needs; the likes file identifier only matters to likes.
    bool isComplete() const;
    // A one-line reason for a log when incomplete; names keys, never values.
    std::string whatIsMissing() const;

    // The data folder's store.conf (absent or unreadable: no values) under the environment.
    static OnlineStoreConfig load();
    static OnlineStoreConfig parse(const std::string& text, const std::filesystem::path& relativeTo);
    void overrideFromEnvironment();
};

}  // namespace orbavel
