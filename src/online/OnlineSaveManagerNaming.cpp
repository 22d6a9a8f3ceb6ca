/*
 * Builds and takes apart the text keys that tie a saved system to its owner, and prepares text for
 * store queries and URLs. A key is the local user identifier, which ends in a separator, followed
 * by the system name; a file name adds an extension. Taking a file name apart runs the other way:
 * extension first, then the owner part. Lookups by key try the player's own systems before the
 * searched ones.
 */
#include <algorithm>

#include "engine/Platform.h"
#include "online/OnlineSaveManager.h"
#include "profile/GameServices.h"

namespace orbavel {

namespace {
// ASCII only, whatever the locale: these decide file names and URL bytes.
bool isAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

std::string OnlineSaveManager::getLocalUserIdentifier() {
    // Computed at each use: signing in or out changes which systems are one's own.
    const GameServices& services = GameServices::current();
    // Only an authenticated user who is not offline is keyed by player id; otherwise, inactive
    // services included, the device identifier stands in.
    const std::optional<GameServices::LocalUser> user = services.isActive() ? services.localUser() : std::nullopt;
    const std::string id = user && user->authenticated && !user->offline ? user->playerId
                                                                          : Platform::deviceIdentity().deviceIdentifier();
    return ONLINE_FILE_PREFIX + id + ONLINE_FILE_SEPARATOR;
}

std::string OnlineSaveManager::getSystemIdentifier(const std::string& userIdentifier, const std::string& systemName) {
    return userIdentifier + systemName;
}

std::string OnlineSaveManager::getOnlineFileName(const std::string& systemIdentifier, const std::string& extension) {
    return systemIdentifier + extension;
}

std::string OnlineSaveManager::getFileNameWithoutExtension(const std::string& fullFileName) {
    // The last dot counts, so "a.b.txt" gives "a.b", while ".txt" comes back whole rather than
    // empty.
    const std::size_t dot = fullFileName.rfind('.');
    if (dot == std::string::npos || dot == 0) return fullFileName;
    return fullFileName.substr(0, dot);
}

std::string OnlineSaveManager::getDisplayName(const std::string& key) {
    // Cuts at the first separator, so later ones stay in the displayed name.
    const std::size_t separator = key.find(ONLINE_FILE_SEPARATOR);
    if (separator == std::string::npos || separator == 0) return key;
    return key.substr(separator + std::string_view(ONLINE_FILE_SEPARATOR).size());
}

bool OnlineSaveManager::isOwnOnlineSystem(const std::optional<std::string>& systemId) {
    // The identifier's closing separator keeps player 12 from matching a key of player 123.
    return systemId && systemId->starts_with(getLocalUserIdentifier());
}

bool OnlineSaveManager::isSystemSavedOnline(const std::string& systemId) {
    return ownSystemsOnline.contains(systemId) || searchedSystemsOnline.contains(systemId);
}

std::shared_ptr<GravitySystemInfo> OnlineSaveManager::getGravitySystemInfo(const std::string& systemId) {
    if (auto* own = ownSystemsOnline.find(systemId)) return *own;
    if (auto* searched = searchedSystemsOnline.find(systemId)) return *searched;
    return nullptr;
}

bool OnlineSaveManager::isPlainLocalSystemName(const std::string& name) {
    // What the save dialog makes: ASCII letters, digits and spaces, not blank, not too long for a file.
    constexpr std::size_t LONGEST = 200;
    return !name.empty() && name.size() <= LONGEST && name.find_first_not_of(' ') != std::string::npos &&
           std::ranges::all_of(name, [](char c) { return isAsciiLetterOrDigit(c) || c == ' '; });
}

std::string OnlineSaveManager::escapedForQuery(const std::string& term) {
    std::string escaped;
    for (char c : term) {
        // An unescaped quote would end the quoted term early in nameContainsAnyOf; it's becomes
        // it\'s.
        if (c == '\\' || c == '\'') escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

std::string OnlineSaveManager::nameContainsAnyOf(const std::vector<std::string>& terms) {
    std::string query;
    // No terms give an empty query. The result holds spaces and quotes, so it needs urlEncoded
    // before it goes into a URL.
    for (const std::string& term : terms) {
        if (!query.empty()) query += " or ";
        query += "name contains '" + escapedForQuery(term) + "'";
    }
    return query;
}

std::string OnlineSaveManager::urlEncoded(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and index outside HEX. As
        // unsigned, 0xC3 becomes %C3.
        const auto byte = static_cast<unsigned char>(c);
        if (isAsciiLetterOrDigit(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(HEX[byte >> 4]);
            encoded.push_back(HEX[byte & 0x0F]);
        }
    }
    return encoded;
}

}  // namespace orbavel
