// files.list, files.get (metadata and alt=media), files.create and files.update without content.
#include "store/ApiError.h"
#include "store/FileMetadata.h"
#include "store/FileStore.h"
#include "store/FileUpdate.h"
#include "store/Handlers.h"
#include "store/JsonWriter.h"
#include "store/Preconditions.h"
#include "store/Query.h"

namespace orbavel::store::Handlers {

namespace {
// Both are handed to Exchange::pageSize; the default also caps the memory set aside for a listing.
constexpr int FILES_DEFAULT_PAGE = 100;
constexpr int FILES_MAX_PAGE = 1000;
constexpr const char* FILE_DEFAULT_FIELDS = "kind,id,name,mimeType";
constexpr const char* LIST_DEFAULT_FIELDS = "kind,incompleteSearch,nextPageToken,files(kind,id,name,mimeType)";
}  // namespace

// The mask, page size, start and query are read before the answer is opened, so a bad one throws
// before any JSON is written.
void listFiles(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(fileListSchema(), LIST_DEFAULT_FIELDS);
    const int pageSize = exchange.pageSize(FILES_DEFAULT_PAGE, FILES_MAX_PAGE);
    const std::int64_t start = exchange.pageStart();
    std::unique_ptr<QueryNode> query;
    // An absent or empty q leaves query null, which listPage takes as no filter.
    if (const auto q = exchange.param("q"); q && !q->empty()) {
        try {
            query = parseQuery(*q);
        } catch (const QueryError& error) {
            throw badParameter("q", std::string("Invalid Value: ") + error.what());
        }
    }
    std::string& out = exchange.jsonAnswer();
    // A guess of 96 bytes a row, with the row count capped at the default page: a pageSize of 10
    // reserves 128 + 960 = 1088 bytes, one of 1000 reserves 128 + 9600 = 9728.
    out.reserve(128 + static_cast<std::size_t>(std::min(pageSize, FILES_DEFAULT_PAGE)) * 96);
    // The rows go straight from the statement into the answer, when the selection takes them; the
    // page is read either way, for nextPageToken.
    std::optional<std::optional<std::int64_t>> next;
    // The outer optional of next is empty until this has run; the inner one is empty when no page
    // follows.
    const auto readPage = [&](std::string* into, const FieldSelection* inner) {
        const FileWriter writer(inner);
        bool first = true;
        next = FileStore::listPage(
            exchange.db, query.get(), start, pageSize,
            [&](const FileView& file) {
                // With no target the rows are still stepped through, since listPage learns of a
                // next page by running past the end of this one.
                if (!into) return;
                if (!first) into->push_back(',');
                first = false;
                writer.write(*into, file);
            },
            into ? writer.columns() : 0);
    };
    {
        JsonObject list(out);
        // files must come before nextPageToken so that one read serves both: the list here has
        // that order, and a selection's map, sorted by name, gives it too.
        forEachSelected(&selection, {"kind", "incompleteSearch", "files", "nextPageToken"}, [&](std::string_view name, const FieldSelection* inner) {
            if (name == "kind") list.string(name, "drive#fileList");
            else if (name == "incompleteSearch") list.boolean(name, false);
            else if (name == "files") {
                std::string& files = list.member(name);
                files.push_back('[');
                readPage(&files, inner);
                files.push_back(']');
            } else if (name == "nextPageToken") {
                // Reached without a page read when files is not selected; column bits of 0 then
                // fetch seq alone.
                if (!next) readPage(nullptr, nullptr);
                // On the last page the member is left out.
                if (*next) list.string(name, pageToken(**next));
            }
        });
    }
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
    // A bad mask is reported before the id is looked up.
    const FieldSelection selection = exchange.fields(fileSchema(), FILE_DEFAULT_FIELDS);
    const auto file = FileStore::find(exchange.db, id);
    if (!file) throw fileNotFound(id);
    exchange.response.set_header("ETag", entityTag(file->version));
    writeFile(exchange.jsonAnswer(), file->view(), &selection);
}

void createFile(Exchange& exchange) {
    // Mask and body are checked before the transaction, so a bad one creates no file.
    const FieldSelection selection = exchange.fields(fileSchema(), FILE_DEFAULT_FIELDS);
    const FileStore::Update metadata = readFileMetadata(exchange.jsonBody());
    Transaction transaction(exchange.db);
    const FileRecord file = FileStore::create(exchange.db, metadata.name.value_or(UNTITLED_FILE_NAME),
                                              metadata.mimeType.value_or(DEFAULT_MIME_TYPE), "");
    transaction.commit();
    writeFile(exchange.jsonAnswer(), file.view(), &selection);
}

void updateFile(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(fileSchema(), FILE_DEFAULT_FIELDS);
    const std::string id = exchange.pathPart(1);
    const FileStore::Update metadata = readFileMetadata(exchange.jsonBody());
    // updateFileFor runs its own transaction and sets the ETag; it returns after the commit.
    writeFile(exchange.jsonAnswer(), updateFileFor(exchange, id, metadata).view(), &selection);
}

}  // namespace orbavel::store::Handlers
