#pragma once
// The store's own credentials and the settings a game needs to reach it. Generated once, on the first
// start, and kept in the database: the game's configuration must stay valid across restarts, and
// --print-config has to show the values again, so they are kept readable (the data folder is private).
#include <optional>
#include <string>

#include "store/Database.h"

namespace orbavel::store {

inline constexpr const char* SYSTEM_LIKES_FILE_NAME = "S_Y_S_T_E_M_S_-_L_I_K_E_S.num";
// The identity provider's fixed part of a client id, naming its applications domain.
inline constexpr const char* CLIENT_ID_SUFFIX = ".apps.orbavel-store.invalid";

struct Credentials {
    std::string clientId;      // 12 digits, "-", 32 lower-case letters and digits, CLIENT_ID_SUFFIX
    std::string clientSecret;  // 24 letters, digits and hyphens
    std::string refreshToken;  // "1/" and 43 letters, digits, hyphens and underscores
    std::string likesFileId;   // id of SYSTEM_LIKES_FILE_NAME, created with one empty line
};

Credentials generateCredentials();
// Reads the stored credentials, or makes them (and the likes file) when the store is new.
Credentials loadOrCreateCredentials(Connection& db);

// Where the store last listened, so --print-config in another process can name it.
void recordOrigin(Connection& db, const std::string& origin);
std::optional<std::string> lastOrigin(Connection& db);

// KEY=VALUE lines, the format of the game's store.conf.
std::string configText(const Credentials& credentials, const std::string& origin);

}  // namespace orbavel::store
