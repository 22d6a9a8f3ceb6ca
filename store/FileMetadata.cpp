#include "store/FileMetadata.h"

#include <algorithm>

#include "store/ApiError.h"

namespace orbavel::store {

namespace {
std::optional<std::string> stringMember(const nlohmann::json& body, const char* name) {
    const auto member = body.find(name);
    if (member == body.end() || member->is_null()) return std::nullopt;
    if (!member->is_string()) throw badBody(std::string("Invalid value at 'file.") + name + "': expected a string.");
    return member->get<std::string>();
}
}  // namespace

FileStore::Update readFileMetadata(const nlohmann::json& body) {
    FileStore::Update update;
    update.name = stringMember(body, "name");
    update.mimeType = stringMember(body, "mimeType");
    // The type goes back out as the Content-Type of downloads, so it must be a plain header value.
    if (update.mimeType && std::any_of(update.mimeType->begin(), update.mimeType->end(),
                                       [](unsigned char c) { return c < 0x20 || c >= 0x7f; })) {
        throw badBody("Invalid value at 'file.mimeType': control or non-ASCII characters.");
    }
    return update;
}

}  // namespace orbavel::store
