// files.list, files.get (metadata and alt=media), files.create and files.update without content.
#include "store/ApiError.h"
#include "store/FileMetadata.h"
#include "store/FileStore.h"
#include "store/FileUpdate.h"
#include "store/Handlers.h"
#include "store/Preconditions.h"
#include "store/Query.h"

namespace orbavel::store::Handlers {

namespace {
constexpr int FILES_DEFAULT_PAGE = 100;
constexpr int FILES_MAX_PAGE = 1000;
constexpr const char* FILE_DEFAULT_FIELDS = "kind,id,name,mimeType";
constexpr const char* LIST_DEFAULT_FIELDS = "kind,incompleteSearch,nextPageToken,files(kind,id,name,mimeType)";
}  // namespace

void listFiles(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(fileListSchema(), LIST_DEFAULT_FIELDS);
    const int pageSize = exchange.pageSize(FILES_DEFAULT_PAGE, FILES_MAX_PAGE);
    const std::int64_t start = exchange.pageStart();
    std::unique_ptr<QueryNode> query;
    if (const auto q = exchange.param("q"); q && !q->empty()) {
        try {
            query = parseQuery(*q);
        } catch (const QueryError& error) {
            throw badParameter("q", std::string("Invalid Value: ") + error.what());
        }
    }
    const FileStore::Page page = FileStore::list(exchange.db, query.get(), start, pageSize);
    nlohmann::json files = nlohmann::json::array();
    for (const FileRecord& file : page.files) files.push_back(toJson(file));
    nlohmann::json body = {{"kind", "drive#fileList"}, {"incompleteSearch", false}, {"files", std::move(files)}};
    if (page.lastSeq) body["nextPageToken"] = pageToken(*page.lastSeq);
    exchange.sendJson(body, selection);
}

void getFile(Exchange& exchange) {
    const std::string id = exchange.pathPart(1);
    if (exchange.param("alt").value_or("json") == "media") {
        const auto file = FileStore::find(exchange.db, id);
        const auto bytes = FileStore::content(exchange.db, id);
        if (!file || !bytes) throw fileNotFound(id);
        exchange.response.status = 200;
        exchange.response.set_header("ETag", entityTag(file->version));
        exchange.response.set_header("Content-Type", file->mimeType);
        exchange.response.body = std::move(*bytes);
        return;
    }
    const FieldSelection selection = exchange.fields(fileSchema(), FILE_DEFAULT_FIELDS);
    const auto file = FileStore::find(exchange.db, id);
    if (!file) throw fileNotFound(id);
    exchange.response.set_header("ETag", entityTag(file->version));
    exchange.sendJson(toJson(*file), selection);
}

void createFile(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(fileSchema(), FILE_DEFAULT_FIELDS);
    const FileStore::Update metadata = readFileMetadata(exchange.jsonBody());
    Transaction transaction(exchange.db);
    const FileRecord file = FileStore::create(exchange.db, metadata.name.value_or(UNTITLED_FILE_NAME),
                                              metadata.mimeType.value_or(DEFAULT_MIME_TYPE), "");
    transaction.commit();
    exchange.sendJson(toJson(file), selection);
}

void updateFile(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(fileSchema(), FILE_DEFAULT_FIELDS);
    const std::string id = exchange.pathPart(1);
    const FileStore::Update metadata = readFileMetadata(exchange.jsonBody());
    exchange.sendJson(toJson(updateFileFor(exchange, id, metadata)), selection);
}

}  // namespace orbavel::store::Handlers
