/*
 * Moves files to and from the store and builds the search results the screens show. An upload
 * finds or creates the online file and then sends its content; a search lists files by name and
 * folds each system file and screenshot of the same key into one record. Requests are built with
 * the current token and sent through getResponseString or sendSuccessfully, which throw on an
 * error status. uploadFile, the downloads and searchOnlineSystemsGeneric catch that and end in an
 * absent or partial result, while executeOnlineSearch lets it pass to its caller.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "common/StorageFileName.h"
#include "common/TextFile.h"
#include "common/Utils.h"
#include "engine/Random.h"
#include "net/HttpError.h"
#include "online/OnlineSaveManager.h"

namespace orbavel {

namespace {

// Adds the quotes and escapes, so a"b becomes "a\"b". dump throws on text that is not valid UTF-8.
std::string jsonString(const std::string& text) { return nlohmann::json(text).dump(); }

// Finds or creates the record of a key. The map and the caller share it, so fields set later
// through the returned pointer show up in the map.
std::shared_ptr<GravitySystemInfo> recordFor(SystemsOnline& systems, const std::string& key) {
    if (auto* found = systems.find(key)) return *found;
    auto record = std::make_shared<GravitySystemInfo>();
    record->key = key;
    systems.set(key, record);
    return record;
}

// Only system files and their screenshots are systems: the store also holds the likes file, which
// a search must not offer as a system to load.
bool isSystemOrScreenshot(const FileInfo& file) {
    // The test for a name comes first: it guards the dereferences here and lets the search walk
    // dereference names unchecked.
    return file.name && (file.name->ends_with(OnlineSaveManager::SYSTEM_FILE_EXTENSION) ||
                         file.name->ends_with(OnlineSaveManager::IMAGE_FILE_EXTENSION));
}

// One listed file at random: the integer nearest to r × (n − 1), halves to even, so the first
// and the last file are half as likely as the others.
std::size_t randomIndex(std::size_t count) {
    // Needs count of at least 1, as count - 1 would wrap around at 0. With 5 files, r = 0.6 gives
    // 2.4 and index 2; r = 0.875 gives 3.5 and index 4.
    const double r = Random::value();
    return static_cast<std::size_t>(std::nearbyint(r * static_cast<double>(count - 1)));
}

}  // namespace

// Uploads the system file, then its screenshot, then makes sure a views comment exists. The ids
// kept in the own-systems record make a repeated upload in this process update the same files
// without searching for them.
Task<> OnlineSaveManager::uploadSaveGame(std::string systemName) {
    const std::string key = getSystemIdentifier(getLocalUserIdentifier(), systemName);
    const std::shared_ptr<GravitySystemInfo> entry = recordFor(ownSystemsOnline, key);
    const std::optional<std::string> ssiId =
        co_await uploadLocalFile(systemName, SYSTEM_FILE_EXTENSION, CONTENT_TYPE_SYSTEM, entry->systemFileId);
    const std::optional<std::string> pngId =
        co_await uploadLocalFile(systemName, IMAGE_FILE_EXTENSION, CONTENT_TYPE_IMAGE, entry->imageFileId);
    // Once both ids are known they stay; until then the results of this run replace both.
    if (!entry->systemFileId || !entry->imageFileId) {
        entry->systemFileId = ssiId;
        entry->imageFileId = pngId;
    }
    // A known comment id prevents a second views comment, so uploading again keeps the existing
    // one.
    if (!entry->viewsCommentId) {
        const std::optional<CommentData> comment = co_await createViewsComment(ssiId, std::nullopt);
        if (comment) entry->viewsCommentId = comment->id;
    }
}

Task<std::optional<std::string>> OnlineSaveManager::uploadLocalFile(std::string systemName, std::string extension,
                                                                    std::string contentType,
                                                                    std::optional<std::string> fileIdToUpdate) {
    // The online name carries the user and system identifier, while the local file below is found
    // by the plain system name.
    const std::string onlineFileName =
        getOnlineFileName(getSystemIdentifier(getLocalUserIdentifier(), systemName), extension);
    // A missing local file fails the upload towards its caller, before anything is sent.
    std::string content = TextFile::readContent(Utils::getFullStorageFileName(systemName, extension));
    co_return co_await uploadFile(onlineFileName, contentType, fileIdToUpdate, std::move(content));
}

net::HttpRequest OnlineSaveManager::uploadContentRequest(const std::string& fileId, const std::string& content) {
    // Media uploads carry no content type: the file keeps the type it was created with.
    net::HttpRequest request = authorisedRequest(
        "PATCH", configuration().API_HOST + "/upload/drive/v3/files/" + urlEncoded(fileId) + "?uploadType=media&fields=id");
    fillPayloadInRequest(content, request);
    return request;
}

// Yields the file's id only after its content has arrived. Without a given id it looks the name up
// and, if nothing is found, creates an entry with name and type first. Should the content request
// then fail, that entry remains, and a later upload can find it by name.
Task<std::optional<std::string>> OnlineSaveManager::uploadFile(std::string onlineFileName, std::string contentType,
                                                               std::optional<std::string> fileIdToUpdate,
                                                               std::string fileContent) {
    try {
        co_await initAuthToken();
        std::optional<std::string> fileId = fileIdToUpdate;
        // A failed search throws into the catch below instead of yielding an absent id, so an
        // error is not mistaken for "no such file" and creates no duplicate.
        if (!fileId) fileId = co_await searchOnlineFileIdViaName(onlineFileName);
        if (!fileId) {
            net::HttpRequest create =
                authorisedRequest("POST", configuration().CONTENT_HOST + "/drive/v3/files?alt=json&fields=id");
            create.headers.emplace_back("Content-Type", "application/json");
            fillPayloadInRequest("{\"name\": " + jsonString(onlineFileName) + ", \"mimeType\": " +
                                     jsonString(contentType) + "}",
                                 create);
            const std::optional<FileInfo> created = mapJson<FileInfo>(co_await getResponseString(std::move(create)));
            fileId = created ? created->id : std::nullopt;
            if (!fileId) co_return std::nullopt;
        }
        // The answer's text is not needed, but awaiting it makes an error status throw before the
        // id is returned.
        co_await getResponseString(uploadContentRequest(*fileId, fileContent));
        co_return fileId;
    } catch (...) {
        handleException(std::current_exception());
    }
    co_return std::nullopt;
}

// With getFileContent the store sends the file's bytes, without it the JSON description. The
// content type also picks the size limit: the image limit for image/png, the system file limit for
// anything else.
net::HttpRequest OnlineSaveManager::prepareFileDownloadRequest(const std::string& fileId,
                                                               const std::string& contentType, bool getFileContent) {
    initAuthToken();  // not awaited: the request goes out with the token held now
    net::HttpRequest request = authorisedRequest(
        "GET", configuration().API_HOST + "/drive/v3/files/" + urlEncoded(fileId) + (getFileContent ? "?alt=media" : ""));
    request.headers.emplace_back("Content-Type", contentType);
    request.maxResponseBytes = contentType == CONTENT_TYPE_IMAGE ? MAX_IMAGE_FILE_BYTES : MAX_SYSTEM_FILE_BYTES;
    request.readChunkBytes = DOWNLOAD_CHUNK_BYTES;
    return request;
}

std::optional<std::string> OnlineSaveManager::downloadFullData(const std::optional<net::HttpResponse>& response) {
    // The transport has read the body in chunks of at most DOWNLOAD_CHUNK_BYTES into one buffer.
    if (!response) return std::nullopt;
    return response->body;
}

Task<std::optional<OnlineSaveManager::Download>> OnlineSaveManager::downloadWithVersion(std::string fileId,
                                                                                        std::string contentType) {
    try {
        const net::HttpResponse response =
            co_await sendSuccessfully(prepareFileDownloadRequest(fileId, contentType, true));
        const std::optional<std::string> bytes = downloadFullData(response);
        // The tag comes from the same response as the bytes, so both describe one version of the
        // file.
        if (bytes) co_return Download{*bytes, response.header("ETag")};
    } catch (...) {
        handleException(std::current_exception());
    }
    co_return std::nullopt;
}

Task<std::optional<std::string>> OnlineSaveManager::downloadFileSync(std::string fileId, std::string contentType) {
    std::optional<Download> download = co_await downloadWithVersion(std::move(fileId), std::move(contentType));
    if (!download) co_return std::nullopt;
    co_return std::move(download->bytes);
}

// Asks for an exact name and a page of one, so among files with equal names the first listed wins.
// Failures pass through to the caller.
Task<std::optional<std::string>> OnlineSaveManager::searchOnlineFileIdViaName(std::optional<std::string> fileName) {
    if (!fileName) co_return std::nullopt;
    // Query escaping must come before URL encoding: O'Neil first becomes O\'Neil inside the
    // quotes, then the whole expression is encoded.
    const std::optional<OnlineSearchInfo> found =
        co_await executeOnlineSearch("&q=" + urlEncoded("name='" + escapedForQuery(*fileName) + "'"), 1);
    if (!found || found->files.empty()) co_return std::nullopt;
    co_return found->files.front().id;
}

Task<std::optional<std::string>> OnlineSaveManager::searchOnlineFileNameViaId(std::string fileId) {
    try {
        const std::string text =
            co_await getResponseString(prepareFileDownloadRequest(fileId, CONTENT_TYPE_SYSTEM, false));
        const std::optional<FileInfo> file = mapJson<FileInfo>(text);
        if (file) co_return file->name;
    } catch (...) {
        handleException(std::current_exception());
    }
    co_return std::nullopt;
}

// searchString is appended as it stands, so it must be empty or start with & and be encoded
// already. Only the one requested page is read.
Task<std::optional<OnlineSearchInfo>> OnlineSaveManager::executeOnlineSearch(std::string searchString, int pageSize) {
    co_await initAuthToken();
    net::HttpRequest request = authorisedRequest(
        "GET", configuration().CONTENT_HOST + "/drive/v3/files?pageSize=" + std::to_string(pageSize) + searchString +
                   "&fields=" + urlEncoded("incompleteSearch,nextPageToken,files(id,name)"));
    co_return mapJson<OnlineSearchInfo>(co_await getResponseString(std::move(request)));
}

// Fills the class-wide result and returns its address, never null. The next search clears the same
// map, so a caller that needs the result longer must copy it. An absent query means random mode:
// one listed file is picked and its key searched by name.
Task<SystemsOnline*> OnlineSaveManager::searchOnlineSystemsGeneric(std::optional<std::string> searchQuery,
                                                                   int pageSize) {
    searchedSystemsOnline.clear();
    Utils::debugLog("Searching online: query: '" + searchQuery.value_or("") + "', page size: " + std::to_string(pageSize));
    try {
        const bool randomMode = !searchQuery;
        const std::string searchString = randomMode ? "" : "&q=" + urlEncoded(*searchQuery);
        const std::optional<OnlineSearchInfo> result = co_await executeOnlineSearch(searchString, pageSize);
        if (!result || result->files.empty()) {
            Utils::debugLog("Searching online: nothing found");
            co_return &searchedSystemsOnline;
        }
        Utils::debugLog("Searching online: found " + std::to_string(result->files.size()) + " files");
        std::vector<FileInfo> walk;
        // Filtering precedes the random pick, so the likes file can't be drawn.
        std::ranges::copy_if(result->files, std::back_inserter(walk), isSystemOrScreenshot);
        if (randomMode && !walk.empty()) walk = {walk[randomIndex(walk.size())]};
        for (const FileInfo& file : walk) {
            const std::string key = getFileNameWithoutExtension(*file.name);
            // Ends the walk at its single file. The second search has a query, so it doesn't come
            // back to random mode, and it can bring both the system file and the screenshot of the
            // drawn key.
            if (randomMode) co_return co_await searchOnlineSystemsViaName(key);
            // System file and screenshot share a key once the extension is gone, so they meet in
            // one record whichever is listed first.
            const std::shared_ptr<GravitySystemInfo> entry = recordFor(searchedSystemsOnline, key);
            if (file.name->ends_with(IMAGE_FILE_EXTENSION)) {
                entry->imageFileId = file.id;
                continue;
            }
            entry->systemFileId = file.id;
            const std::optional<CommentData> comment = co_await getViewsCommentWithoutCommentId(file.id);
            if (comment) {
                entry->views = comment->content.value_or("");
                entry->viewsCommentId = comment->id;
                // Each reply adds one entry, even one without content, so the number of likes
                // entries equals the number of replies.
                for (const ReplyData& reply : comment->replies) entry->likes.push_back(reply.content.value_or(""));
            } else {
                entry->views = DEFAULT_VIEWS_COMMENT_VALUE;
            }
        }
    } catch (...) {
        // Records filled before the failure stay in the result.
        handleException(std::current_exception());
    }
    co_return &searchedSystemsOnline;
}

Task<SystemsOnline*> OnlineSaveManager::searchOnlineSystemsViaName(std::string freeTextSearchInName) {
    // The 100 counts files, not systems: with a system file and a screenshot each, that is about
    // 50 systems.
    co_return co_await searchOnlineSystemsGeneric("name contains '" + escapedForQuery(freeTextSearchInName) + "'", 100);
}

Task<SystemsOnline*> OnlineSaveManager::searchOnlineSystemsViaQuery(std::optional<std::string> query, int pageSize) {
    co_return co_await searchOnlineSystemsGeneric(std::move(query), pageSize);
}

Task<SystemsOnline*> OnlineSaveManager::searchOnlineSystemsRandomly() {
    // The draw covers at most the first 500 files the store lists.
    co_return co_await searchOnlineSystemsGeneric(std::nullopt, 500);
}

}  // namespace orbavel
