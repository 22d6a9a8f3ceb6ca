#include "online/OnlineSaveManager.h"

#include <stdexcept>

#include "common/Utils.h"
#include "engine/Holders.h"
#include "net/CertificateRule.h"
#include "net/HttpError.h"
#include "net/TlsVerification.h"

namespace orbavel {

namespace {

const bool registered = Holders::add(&OnlineSaveManager::reset);

// No store configured: every operation fails at once, naming what is missing (never a value).
class NoOnlineStore : public std::runtime_error {
public:
    explicit NoOnlineStore(const std::string& missing)
        : std::runtime_error("ONLINE SAVE MANAGER: no online store configured (" + missing + " missing from " +
                             OnlineStoreConfig::FILE_NAME + " in the data folder and from ORBAVEL_<KEY>)") {}
};

}  // namespace

void OnlineSaveManager::reset() {
    AUTH_TOKEN.reset();
    ownSystemsOnline.clear();
    searchedSystemsOnline.clear();
    failuresHandled = 0;
    lastFailure.clear();
    tokenFetch.reset();
    config.reset();
    activeTransport.reset();
    client.reset();
}

const OnlineStoreConfig& OnlineSaveManager::configuration() {
    if (!config) config = OnlineStoreConfig::load();
    return *config;
}

void OnlineSaveManager::configure(OnlineStoreConfig given) {
    config = std::move(given);
    // The next request makes a client with the new CA file; a transport a test set stays.
    if (activeTransport == client) activeTransport.reset();
    client.reset();
}

void OnlineSaveManager::setTransport(std::shared_ptr<net::HttpTransport> transport) {
    activeTransport = std::move(transport);
}

net::HttpTransport& OnlineSaveManager::transport() {
    if (!activeTransport) {
        if (!client) client = std::make_shared<net::HttpClient>(net::HttpClient::Settings{configuration().CA_FILE, {}});
        activeTransport = client;
    }
    return *activeTransport;
}

void OnlineSaveManager::waitForNetwork(int ms) {
    if (client) client->waitForActivity(ms);
}

void OnlineSaveManager::installCertificateRule() {
    net::TlsVerification::installRule(&net::MyRemoteCertificateValidationCallback);
}

void OnlineSaveManager::init() {
    installCertificateRule();
    if (!AUTH_TOKEN) initAuthToken();  // not awaited: runs on by itself
}

Task<> OnlineSaveManager::initAuthToken() {
    if (AUTH_TOKEN) co_return;
    const OnlineStoreConfig& store = configuration();
    if (!store.isComplete()) co_return;  // the operation's own request reports it
    if (tokenFetch) {
        // One token request at a time: the operations a screen starts together share it.
        AsyncOperation<> fetched;
        tokenFetch->waiters.push_back(fetched);
        co_await fetched;
        co_return;
    }
    const std::shared_ptr<TokenFetch> fetch = std::make_shared<TokenFetch>();
    tokenFetch = fetch;
    try {
        // The parameters travel in a form body: a secret in a URL ends up in proxy and server logs.
        net::HttpRequest request;
        request.method = "POST";
        request.url = store.API_HOST + "/oauth2/v4/token";
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        fillPayloadInRequest("client_id=" + urlEncoded(store.CLIENT_ID) +
                                 "&client_secret=" + urlEncoded(store.CLIENT_SECRET) +
                                 "&refresh_token=" + urlEncoded(store.REFRESH_TOKEN) + "&grant_type=refresh_token",
                             request);
        const std::string text = co_await getResponseString(std::move(request));
        const std::optional<AuthInfo> info = mapJson<AuthInfo>(text);
        if (info) AUTH_TOKEN = info->access_token;
    } catch (...) {
        handleException(std::current_exception());
    }
    // A failed request leaves the token absent for every waiter, whose requests the store then
    // turns away; the next operation after them asks again.
    if (tokenFetch == fetch) tokenFetch.reset();
    for (AsyncOperation<>& waiter : fetch->waiters) waiter.complete();
}

Task<net::HttpResponse> OnlineSaveManager::sendRequest(net::HttpRequest request) {
    const OnlineStoreConfig& store = configuration();
    if (!store.isComplete()) throw NoOnlineStore(store.whatIsMissing());
    Utils::debugLog("ONLINE SAVE MANAGER: " + request.method + " " + net::urlForLog(request.url));
    co_return co_await transport().send(std::move(request));
}

Task<net::HttpResponse> OnlineSaveManager::sendSuccessfully(net::HttpRequest request) {
    const std::string what = request.method + " " + net::urlForLog(request.url);
    net::HttpResponse response = co_await sendRequest(std::move(request));
    if (!response.isSuccess()) {
        throw net::HttpError("HTTP " + std::to_string(response.status) + " for " + what, response.status);
    }
    co_return response;
}

Task<std::string> OnlineSaveManager::getResponseString(net::HttpRequest request) {
    net::HttpResponse response = co_await sendSuccessfully(std::move(request));
    co_return std::move(response.body);
}

void OnlineSaveManager::fillPayloadInRequest(const std::string& payload, net::HttpRequest& request) {
    request.body = payload;  // sent with its byte count as Content-Length, 0 when empty
}

void OnlineSaveManager::handleException(const std::exception_ptr& error) {
    ++failuresHandled;
    lastFailure = "unspecified failure";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const net::HttpError& e) {
        if (e.status() == 401) AUTH_TOKEN.reset();  // the next operation asks for a new token
        lastFailure = e.what();
    } catch (const std::exception& e) {
        lastFailure = e.what();
    } catch (...) {
    }
    Utils::logError(error);
}

net::HttpRequest OnlineSaveManager::authorisedRequest(std::string method, std::string url) {
    net::HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    // Sent even without a token: the store then answers 401, as it should.
    request.headers.emplace_back("Authorization", "Bearer " + AUTH_TOKEN.value_or(""));
    return request;
}

}  // namespace orbavel
