/*
 * Collects the online store's settings from a text file and then from the environment, which wins.
 * Both sources pass through the same key lookup, driven by one table of names and members that
 * also serves the check for missing values. Host addresses are normalised after each source,
 * because either can supply them.
 */
#include "online/OnlineStoreConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/DataFolder.h"

namespace orbavel {

namespace {

using Field = std::string OnlineStoreConfig::*;
// A new plain text key needs its member and an entry here to be read from both sources. The order
// is also the order in which missing keys are named.
const std::vector<std::pair<const char*, Field>>& fields() {
    static const std::vector<std::pair<const char*, Field>> all = {
        {"API_HOST", &OnlineStoreConfig::API_HOST},
        {"CONTENT_HOST", &OnlineStoreConfig::CONTENT_HOST},
        {"CLIENT_ID", &OnlineStoreConfig::CLIENT_ID},
        {"CLIENT_SECRET", &OnlineStoreConfig::CLIENT_SECRET},
        {"REFRESH_TOKEN", &OnlineStoreConfig::REFRESH_TOKEN},
        {"SYSTEM_LIKES_FILE_ID", &OnlineStoreConfig::SYSTEM_LIKES_FILE_ID},
    };
    return all;
}

// Request paths are appended with a leading "/", so a host ending in one would give "//".
std::string withoutTrailingSlash(std::string host) {
    while (host.ends_with('/')) host.pop_back();
    return host;
}

// Strips "\r" as well, since the file is read in binary mode and may have Windows line ends.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

void set(OnlineStoreConfig& config, const std::string& key, const std::string& value,
         const std::filesystem::path& relativeTo) {
    // Handled apart from the table because it is a path. A relative one is resolved against the
    // folder passed in: the data folder for the file, the working directory for the environment.
    if (key == "CA_FILE") {
        const std::filesystem::path file(value);
        config.CA_FILE = file.is_absolute() ? file : relativeTo / file;
        return;
    }
    // An unknown key matches nothing and is ignored; a repeated key keeps its last value.
    for (const auto& [name, field] : fields()) {
        if (key == name) config.*field = value;
    }
}

}  // namespace

bool OnlineStoreConfig::isComplete() const { return whatIsMissing().empty(); }

std::string OnlineStoreConfig::whatIsMissing() const {
    std::string missing;
    for (const auto& [name, field] : fields()) {
        if ((this->*field).empty() && std::string_view(name) != "SYSTEM_LIKES_FILE_ID") {
            missing += missing.empty() ? name : std::string(", ") + name;
        }
    }
    return missing;
}

OnlineStoreConfig OnlineStoreConfig::parse(const std::string& text, const std::filesystem::path& relativeTo) {
    OnlineStoreConfig config;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        // Only the first "=" splits the line, so a value may contain more: "A=b=c" gives "b=c".
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string::npos) continue;
        set(config, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), relativeTo);
    }
    config.API_HOST = withoutTrailingSlash(config.API_HOST);
    config.CONTENT_HOST = withoutTrailingSlash(config.CONTENT_HOST);
    return config;
}

void OnlineStoreConfig::overrideFromEnvironment() {
    const std::filesystem::path here = std::filesystem::current_path();
    for (const auto& [name, field] : fields()) {
        // A variable that is set but empty still replaces the file's value.
        if (const char* value = std::getenv((std::string("ORBAVEL_") + name).c_str())) set(*this, name, value, here);
    }
    if (const char* value = std::getenv("ORBAVEL_CA_FILE")) set(*this, "CA_FILE", value, here);
    API_HOST = withoutTrailingSlash(API_HOST);
    CONTENT_HOST = withoutTrailingSlash(CONTENT_HOST);
}

OnlineStoreConfig OnlineStoreConfig::load() {
    const std::filesystem::path folder = DataFolder::path();
    std::ifstream file(folder / FILE_NAME, std::ios::binary);
    std::ostringstream text;
    // An absent file leaves the text empty, which parses to a configuration without values.
    if (file) text << file.rdbuf();
    OnlineStoreConfig config = parse(text.str(), folder);
    config.overrideFromEnvironment();
    return config;
}

}  // namespace orbavel
