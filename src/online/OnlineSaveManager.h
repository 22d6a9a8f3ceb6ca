#pragma once
// OnlineSaveManager: the client of the online store in which players share their systems. All
// state is class-wide; every operation is a Task that starts on the main thread, awaits the
// network without blocking frames and continues on the main thread, so nothing here needs locks.
// Failures are handled where they happen (handleException) and end in an absent result.
//   OnlineSaveManager.cpp         configuration, access token, requests, failures
//   OnlineSaveManagerNaming.cpp   names of shared files, own systems, dictionaries
//   OnlineSaveManagerFiles.cpp    upload, download, look-ups and searches
//   OnlineSaveManagerViews.cpp    views comments, likes and the leaderboard
#include <cstddef>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Task.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "online/GravitySystemInfo.h"
#include "online/OnlineRecords.h"
#include "online/OnlineStoreConfig.h"

namespace orbavel {

class OnlineSaveManager {
public:
    OnlineSaveManager() = delete;

    static constexpr const char* CONTENT_TYPE_IMAGE = "image/png";
    static constexpr const char* CONTENT_TYPE_SYSTEM = "text/plain";
    static constexpr const char* ONLINE_FILE_PREFIX = "S";
    static constexpr const char* ONLINE_FILE_SEPARATOR = "--";
    static constexpr const char* SYSTEM_FILE_EXTENSION = ".ssi";
    static constexpr const char* IMAGE_FILE_EXTENSION = ".png";
    static constexpr const char* DEFAULT_VIEWS_COMMENT_VALUE = "0";
    static constexpr const char* SYSTEM_LIKES_FILE_NAME = "S_Y_S_T_E_M_S_-_L_I_K_E_S.num";
    // Downloads are outside input: system and likes files are a few kB, and no 512 × 288 PNG
    // (even RGBA, stored without compression: about 577 kB) comes near the image limit.
    static constexpr std::size_t MAX_SYSTEM_FILE_BYTES = 4 * 1024 * 1024;
    static constexpr std::size_t MAX_IMAGE_FILE_BYTES = 1024 * 1024;
    static constexpr std::size_t DOWNLOAD_CHUNK_BYTES = 16384;
    // Rewrites of the likes file that met a newer version (412) before one goes through.
    static constexpr int LIKES_REWRITE_ATTEMPTS = 16;

    // ---- configuration, token, requests (OnlineSaveManager.cpp) ----
    static const OnlineStoreConfig& configuration();  // loaded from store.conf and the environment once
    static void configure(OnlineStoreConfig config);  // tools and tests
    static void setTransport(std::shared_ptr<net::HttpTransport> transport);  // tests: watch or replace
    static net::HttpTransport& transport();
    // Command-line tools between frames: sleeps until the network has news or `ms` pass.
    static void waitForNetwork(int ms);

    static void init();
    static void installCertificateRule();  // the TLS rule alone, for tools that run without screens
    static Task<> initAuthToken();
    static Task<std::string> getResponseString(net::HttpRequest request);
    static void fillPayloadInRequest(const std::string& payload, net::HttpRequest& request);
    static void handleException(const std::exception_ptr& error);
    static net::HttpRequest authorisedRequest(std::string method, std::string url);

    // ---- naming (OnlineSaveManagerNaming.cpp) ----
    static std::string getLocalUserIdentifier();
    static std::string getSystemIdentifier(const std::string& userIdentifier, const std::string& systemName);
    static std::string getOnlineFileName(const std::string& systemIdentifier, const std::string& extension);
    static std::string getFileNameWithoutExtension(const std::string& fullFileName);
    static std::string getDisplayName(const std::string& key);  // the system name inside a key
    static bool isOwnOnlineSystem(const std::optional<std::string>& systemId);
    static bool isSystemSavedOnline(const std::string& systemId);
    static std::shared_ptr<GravitySystemInfo> getGravitySystemInfo(const std::string& systemId);
    // A name from the store may become a local file name only when it is one the save dialog makes.
    static bool isPlainLocalSystemName(const std::string& name);
    static std::string escapedForQuery(const std::string& term);  // \ and ' get a backslash
    // "name contains 'a' or name contains 'b' ...": a query for any of the given names.
    static std::string nameContainsAnyOf(const std::vector<std::string>& terms);
    static std::string urlEncoded(const std::string& text);

    // ---- files and searches (OnlineSaveManagerFiles.cpp) ----
    static Task<> uploadSaveGame(std::string systemName);
    static Task<std::optional<std::string>> uploadLocalFile(std::string systemName, std::string extension,
                                                            std::string contentType,
                                                            std::optional<std::string> fileIdToUpdate);
    static Task<std::optional<std::string>> uploadFile(std::string onlineFileName, std::string contentType,
                                                       std::optional<std::string> fileIdToUpdate, std::string fileContent);
    static Task<std::optional<std::string>> downloadFileSync(std::string fileId, std::string contentType);
    static net::HttpRequest prepareFileDownloadRequest(const std::string& fileId, const std::string& contentType,
                                                       bool getFileContent);
    static std::optional<std::string> downloadFullData(const std::optional<net::HttpResponse>& response);
    static Task<std::optional<std::string>> searchOnlineFileIdViaName(std::optional<std::string> fileName);
    static Task<std::optional<std::string>> searchOnlineFileNameViaId(std::string fileId);
    static Task<std::optional<OnlineSearchInfo>> executeOnlineSearch(std::string searchString, int pageSize);
    // Each yields searchedSystemsOnline after filling it.
    static Task<SystemsOnline*> searchOnlineSystemsGeneric(std::optional<std::string> searchQuery, int pageSize);
    static Task<SystemsOnline*> searchOnlineSystemsViaName(std::string freeTextSearchInName);
    static Task<SystemsOnline*> searchOnlineSystemsViaQuery(std::optional<std::string> query, int pageSize);
    static Task<SystemsOnline*> searchOnlineSystemsRandomly();

    // ---- views, likes, leaderboard (OnlineSaveManagerViews.cpp) ----
    static Task<std::optional<CommentData>> getViewsCommentWithoutCommentId(std::optional<std::string> systemFileId);
    static Task<std::optional<CommentData>> getViewsCommentWithCommentId(std::optional<std::string> systemFileId,
                                                                         std::string commentId);
    static Task<std::optional<CommentData>> createViewsComment(std::optional<std::string> systemFileId,
                                                               std::optional<std::string> viewsAmount);
    static Task<std::optional<CommentData>> getViewsComment(std::optional<std::string> systemFileId,
                                                            std::optional<std::string> viewsCommentId,
                                                            std::optional<std::string> commentContentIfNew);
    static Task<> incrementViews(std::optional<std::string> systemFileId, std::optional<std::string> viewsCommentId);
    static Task<> incrementLikes(std::optional<std::string> systemFileId, std::optional<std::string> viewsCommentId);
    // Key -> likes, by key; absent when the likes file cannot be had or is empty. A repeated key
    // throws towards the caller.
    static Task<std::optional<std::map<std::string, int>>> getLeaderboard();
    static std::pair<std::string, std::string> getSystemViewsAndLikes(const std::string& systemId);

    // ---- class-wide state ----
    static inline std::optional<std::string> AUTH_TOKEN;  // memory only, never stored or logged
    static inline SystemsOnline ownSystemsOnline;         // systems this process uploaded
    static inline SystemsOnline searchedSystemsOnline;    // the latest search's result
    // What handleException saw last (no secrets: URLs are logged without queries), so tools that
    // run one operation can tell "nothing found" from a failure.
    static inline int failuresHandled = 0;
    static inline std::string lastFailure;
    static void reset();

private:
    struct Download {
        std::string bytes;
        std::string entityTag;  // the version the bytes are of, as the store tags it; may be empty
    };
    static Task<std::optional<Download>> downloadWithVersion(std::string fileId, std::string contentType);
    static Task<net::HttpResponse> sendRequest(net::HttpRequest request);
    // The response when its status is a success; else an HttpError that carries the status.
    static Task<net::HttpResponse> sendSuccessfully(net::HttpRequest request);
    static net::HttpRequest uploadContentRequest(const std::string& fileId, const std::string& content);
    enum class LikesWrite { Written, Stale, Failed };
    static Task<LikesWrite> rewriteLikesFile(std::string key, int likes, std::string commentFileId,
                                             std::string commentId);

    // The token request in flight, if any. Operations that need a token meanwhile wait for it
    // instead of sending their own, and go on with whatever it brought (a token or none).
    struct TokenFetch {
        std::vector<AsyncOperation<>> waiters;
    };
    static inline std::shared_ptr<TokenFetch> tokenFetch;
    static inline std::optional<OnlineStoreConfig> config;
    static inline std::shared_ptr<net::HttpTransport> activeTransport;
    static inline std::shared_ptr<net::HttpClient> client;  // the real transport, made on first use
};

}  // namespace orbavel
