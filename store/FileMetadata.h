#pragma once
// The writable members of a file in request bodies (name, mimeType) and the defaults for new files.
#include <nlohmann/json.hpp>

#include "store/FileStore.h"

namespace orbavel::store {

inline constexpr const char* UNTITLED_FILE_NAME = "Untitled";
inline constexpr const char* DEFAULT_MIME_TYPE = "application/octet-stream";

// A file's type goes back out as the Content-Type of its downloads, so whatever sets it (metadata, a
// media upload's header, a multipart part's header) must give a plain header value; else a 400.
std::string plainMimeType(std::string type);

// Other members are ignored, as the real API ignores read-only ones; a member of the wrong type is a 400.
FileStore::Update readFileMetadata(const nlohmann::json& body);

}  // namespace orbavel::store
