// The upload URL: new files with content (POST) and new content for a file (PATCH, or PUT), as a bare
// media body or as multipart/related metadata plus media. The id, and with it the file's comments,
// stays the same across content updates.
#include "store/ApiError.h"
#include "store/FileMetadata.h"
#include "store/FileStore.h"
#include "store/FileUpdate.h"
#include "store/Handlers.h"
#include "store/MultipartRelated.h"

namespace orbavel::store::Handlers {

namespace {

constexpr const char* FILE_DEFAULT_FIELDS = "kind,id,name,mimeType";

// A media body's type, when it names one. Form-posting HTTP clients label any body they send
// x-www-form-urlencoded unless told otherwise; that says nothing about the file, so it keeps its type.
std::optional<std::string> mediaType(const httplib::Request& request) {
    const std::string type = request.get_header_value("Content-Type");
    if (type.empty() || type.starts_with("application/x-www-form-urlencoded")) return std::nullopt;
    return plainMimeType(type);
}

FileStore::Update readUpload(const Exchange& exchange) {
    const std::string uploadType = exchange.param("uploadType").value_or("media");
    if (uploadType == "media") {
        FileStore::Update update;
        update.mimeType = mediaType(exchange.request);
        update.content = exchange.body;
        return update;
    }
    if (uploadType == "multipart") {
        const auto parts =
            parseMultipartRelated(exchange.request.get_header_value("Content-Type"), exchange.body);
        if (!parts) throw badBody("Malformed multipart body.");
        nlohmann::json metadata =
            parts->metadata.empty() ? nlohmann::json::object() : nlohmann::json::parse(parts->metadata, nullptr, false);
        if (!metadata.is_object()) throw badBody("Invalid JSON payload received in the metadata part.");
        FileStore::Update update = readFileMetadata(metadata);
        if (!update.mimeType && !parts->contentType.empty()) update.mimeType = plainMimeType(parts->contentType);
        update.content = parts->content;
        return update;
    }
    throw badParameter("uploadType", "Invalid upload type: " + uploadType + ". Use media or multipart.");
}

}  // namespace

void uploadCreate(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(fileSchema(), FILE_DEFAULT_FIELDS);
    const FileStore::Update upload = readUpload(exchange);
    Transaction transaction(exchange.db);
    const FileRecord file = FileStore::create(exchange.db, upload.name.value_or(UNTITLED_FILE_NAME),
                                              upload.mimeType.value_or(DEFAULT_MIME_TYPE), *upload.content);
    transaction.commit();
    writeFile(exchange.jsonAnswer(), file.view(), &selection);
}

void uploadUpdate(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(fileSchema(), FILE_DEFAULT_FIELDS);
    const std::string id = exchange.pathPart(1);
    const FileStore::Update upload = readUpload(exchange);
    writeFile(exchange.jsonAnswer(), updateFileFor(exchange, id, upload).view(), &selection);
}

}  // namespace orbavel::store::Handlers
