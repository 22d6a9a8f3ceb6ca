#include "store/FileMetadata.h"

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
    return update;
}

}  // namespace orbavel::store
