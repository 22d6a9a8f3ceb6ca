/*
 * Pulls name and mimeType out of a JSON body into a FileStore::Update, where an empty optional
 * later means leave the column alone or, on create, use the default.
 */
#include "store/FileMetadata.h"

#include <algorithm>

#include "store/ApiError.h"

namespace orbavel::store {

namespace {
std::optional<std::string> stringMember(const nlohmann::json& body, const char* name) {
    const auto member = body.find(name);
    // A JSON null counts as absent, so it cannot clear a column.
    if (member == body.end() || member->is_null()) return std::nullopt;
    if (!member->is_string()) throw badBody(std::string("Invalid value at 'file.") + name + "': expected a string.");
    return member->get<std::string>();
}
}  // namespace

std::string plainMimeType(std::string type) {
    // Unsigned, so bytes from 0x80 up compare as 128 to 255 and are refused.
    if (std::any_of(type.begin(), type.end(), [](unsigned char c) { return c < 0x20 || c >= 0x7f; })) {
        throw badBody("Invalid value at 'file.mimeType': control or non-ASCII characters.");
    }
    return type;
}

FileStore::Update readFileMetadata(const nlohmann::json& body) {
    FileStore::Update update;
    update.name = stringMember(body, "name");
    update.mimeType = stringMember(body, "mimeType");
    if (update.mimeType) update.mimeType = plainMimeType(std::move(*update.mimeType));
    return update;
}

}  // namespace orbavel::store
