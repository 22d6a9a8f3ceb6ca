#pragma once
// Uploads with uploadType=multipart: a multipart/related body of two parts, the file's JSON metadata
// and then its content, each with its own Content-Type.
#include <optional>
#include <string>
#include <string_view>

namespace orbavel::store {

// Views into the body parsed: an upload's media is never copied on its way to the database.
struct RelatedParts {
    std::string_view metadata;  // JSON text
    std::string contentType;    // of the media part; empty when it has none
    std::string_view content;
};

// Absent when the boundary is missing or the body is not two parts framed by it.
std::optional<RelatedParts> parseMultipartRelated(std::string_view contentTypeHeader, std::string_view body);

}  // namespace orbavel::store
