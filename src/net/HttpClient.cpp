/*
 * Runs HTTP requests side by side on one libcurl multi handle, without blocking the caller. Send
 * fills a Transfer, starts it and returns its operation; poll, which World calls as a completion
 * source, moves the data and passes ended transfers to finish. While libcurl works, its callbacks
 * write the body and headers into the Transfer through a raw pointer. The transfers map therefore
 * owns each one at a fixed address until finish or the destructor detaches its easy handle.
 */
#include "net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/World.h"
#include "net/HttpError.h"
#include "net/TlsVerification.h"

namespace orbavel::net {

// Everything libcurl points into while a request runs: the request body, the error buffer and both
// lists must live as long as the easy handle uses them. The destructor therefore frees the handle
// before the lists.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_slist* resolveList = nullptr;
    HttpRequest request;
    HttpResponse response;
    AsyncOperation<HttpResponse> done;
    TlsVerification::Peer peer;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        curl_slist_free_all(resolveList);
    }
};

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    const std::size_t bytes = size * count;
    // Catches bodies whose length was not announced. With a limit of 1000 and 900 bytes held, a
    // chunk of 200 is refused whole, while one of 100 still fits. The flag lets finish tell this
    // abort from other write errors.
    if (transfer->response.body.size() + bytes > transfer->request.maxResponseBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::size_t receiveHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    const std::string_view line(data, size * count);
    // Each status line starts the list again, so only the headers of the last response remain.
    // Other lines split at their first colon, and the blank line that ends the headers has none
    // and is skipped.
    if (line.starts_with("HTTP/")) {
        transfer->response.headers.clear();  // a new response (after 100 Continue, say)
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        transfer->response.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

// libcurl calls this while setting up a TLS connection, before the handshake. Any result but
// CURLE_OK ends the transfer, so a context that could not be prepared is never used.
CURLcode prepareTls(CURL*, void* sslContext, void* user) {
    const auto* transfer = static_cast<const HttpClient::Transfer*>(user);
    return TlsVerification::prepareContext(static_cast<ssl_ctx_st*>(sslContext), transfer->peer)
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::ranges::any_of(headers, [&](const auto& header) {
        // Header names compare without regard to case. The casts matter because tolower is
        // undefined for negative char values.
        return std::ranges::equal(header.first, name, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    });
}

std::string hostOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string host;
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        // An IPv6 literal comes back in brackets, which belong to the URL and not to the host. A
        // URL that does not parse leaves the host empty.
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    }
    curl_free(part);
    curl_url_cleanup(parsed);
    return host;
}

curl_slist* headerListFor(const HttpRequest& request) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // libcurl would add a form content type to every body and wait for "100 Continue" on large
    // ones; requests here say exactly what they send.
    if (!hasHeader(request.headers, "Content-Type")) list = curl_slist_append(list, "Content-Type:");
    // A name with nothing after its colon makes libcurl leave that header out.
    list = curl_slist_append(list, "Expect:");
    return list;
}

}  // namespace

HttpClient::HttpClient(Settings given) : settings(std::move(given)) {
    initialiseCurlOnce();
    multi = curl_multi_init();
    completionSource = World::addCompletionSource([this] { poll(); });
}

HttpClient::~HttpClient() {
    // Unregistered first, since the source calls poll on this object. The easy handles must then
    // leave the multi handle before they are freed, and the multi handle goes last. Requests still
    // running are neither completed nor failed here.
    World::removeCompletionSource(completionSource);
    for (auto& [easy, transfer] : transfers) curl_multi_remove_handle(multi, easy);
    transfers.clear();
    curl_multi_cleanup(multi);
}

AsyncOperation<HttpResponse> HttpClient::send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.request = std::move(request);
    t.peer = {hostOf(t.request.url), settings.extraCaFile};
    t.easy = curl_easy_init();
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.request.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxResponseBytes));
    // Small chunk sizes are raised to 1024: 100 becomes 1024, while 4096 stays.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(std::max<std::size_t>(t.request.readChunkBytes, 1024)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, prepareTls);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &t);
    if (t.request.method == "GET" && t.request.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t.request.method.c_str());
        // libcurl keeps this pointer without copying, so the body must stay unchanged in the
        // Transfer. The explicit size lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    }
    t.headerList = headerListFor(t.request);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
    for (const std::string& entry : settings.resolve) t.resolveList = curl_slist_append(t.resolveList, entry.c_str());
    if (t.resolveList) curl_easy_setopt(easy, CURLOPT_RESOLVE, t.resolveList);

    AsyncOperation<HttpResponse> done = t.done;
    transfers.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi, easy);
    int running = 0;
    // Results are not read here, so even a request that fails at once is reported by a later poll,
    // after the caller has its operation.
    curl_multi_perform(multi, &running);  // connect and send now; the answer is read by later polls
    return done;
}

void HttpClient::poll() {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
}

void HttpClient::waitForActivity(int ms) {
    // Without this, curl_multi_poll would sit out the whole time with nothing to wait for.
    if (transfers.empty()) return;
    curl_multi_poll(multi, nullptr, 0, ms, nullptr);
}

void HttpClient::finish(void* easy, int result) {
    const auto found = transfers.find(easy);
    if (found == transfers.end()) return;
    // Taken out of the map before the operation ends, so whatever that sets off finds the request
    // already gone. The local owner frees it on return.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers.erase(found);
    curl_multi_remove_handle(multi, easy);
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    const auto code = static_cast<CURLcode>(result);
    const std::string what = transfer->request.method + " " + urlForLog(transfer->request.url) + ": ";
    // Any complete HTTP answer counts as success here, so a 404 completes with status 404.
    // Failures carry status 0 when no response arrived.
    if (code == CURLE_OK) {
        transfer->response.status = status;
        transfer->done.complete(std::move(transfer->response));
    } else if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        transfer->done.fail(std::make_exception_ptr(HttpError(
            what + "response larger than " + std::to_string(transfer->request.maxResponseBytes) + " bytes", status)));
    } else {
        // The buffer starts empty and libcurl may leave it so; the general text for the code then
        // stands in.
        const std::string reason = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
        transfer->done.fail(std::make_exception_ptr(HttpError(what + reason, status)));
    }
}

}  // namespace orbavel::net
