/*
 * Joins the database, credentials, rate limiters, access log and HTTP server into one service.
 * Construction loads the credentials and registers the routes; start then binds, records the
 * origin and serves on a background thread until stop, after which wait joins it. An API request
 * goes through serve, which takes a pooled connection, applies the check its route asks for, runs
 * the handler and turns exceptions into error answers. The health check is registered directly on
 * the HTTP server and skips those steps.
 */
#include "store/StoreServer.h"

#include "store/AccessTokens.h"
#include "store/ApiError.h"
#include "store/Handlers.h"

namespace orbavel::store {

namespace {

// Neither path means plain HTTP. Just one is refused, so a half-configured store fails at
// construction instead of quietly serving without TLS.
std::optional<HttpServer::TlsFiles> tlsFiles(const StoreSettings& settings) {
    if (!settings.tlsCert && !settings.tlsKey) return std::nullopt;
    if (!settings.tlsCert || !settings.tlsKey) throw std::runtime_error("TLS needs both a certificate and a key");
    return HttpServer::TlsFiles{*settings.tlsCert, *settings.tlsKey};
}

// Answers the server gives itself (no route, refused framing, too large, busy, a handler's failure)
// in the API's error shape.
void apiErrorBody(const httplib::Request& request, httplib::Response& response) {
    const int status = response.status;
    if (status == 404) {
        writeError(response, ApiError(404, "notFound", "Not Found: " + request.method + " " + request.path));
    } else if (status == 413) {
        writeError(response, ApiError(413, "uploadTooLarge", "The request body is too large."));
    } else if (status == 503) {
        writeError(response, ApiError(503, "backendError", "The store is busy. Try again later."));
    } else if (status == 500) {
        writeError(response, ApiError(500, "backendError", "Internal Error"));
    } else {
        writeError(response, ApiError(status, "badRequest", "Bad Request"));
    }
}

// "Bearer X" in the Authorization header, else the access_token query parameter; absent when neither
// holds a token ("Bearer " with nothing behind it is what the game sends while it has none).
std::optional<std::string> bearerToken(const Exchange& exchange) {
    const std::string header = exchange.request.get_header_value("Authorization");
    // The prefix is 7 characters, so a header with nothing behind it fails the size test, and one
    // with only spaces is trimmed to nothing below. Either way the query parameter gets its turn.
    if (header.size() > 7 && (header.starts_with("Bearer ") || header.starts_with("bearer "))) {
        std::string token = header.substr(7);
        while (!token.empty() && token.back() == ' ') token.pop_back();
        if (!token.empty()) return token;
    }
    const auto parameter = exchange.param("access_token");
    if (parameter && !parameter->empty()) return parameter;
    return std::nullopt;
}

// A wildcard listen address names no host to connect to, so loopback stands in for it. An IPv6
// address such as ::1 needs brackets to keep its colons apart from the port's.
std::string hostForUrl(const std::string& host) {
    if (host == "0.0.0.0" || host.empty()) return "127.0.0.1";
    if (host == "::") return "[::1]";
    if (host.find(':') != std::string::npos) return "[" + host + "]";
    return host;
}

}  // namespace

// Members are initialised in the order the class declares them, and this list relies on it:
// settings before db, and db before the credentials read through it.
StoreServer::StoreServer(StoreSettings settingsIn)
    : settings(std::move(settingsIn)),
      db(settings.databaseFile()),
      storeCredentials([this] {
          PooledConnection connection = db.connect();
          return loadOrCreateCredentials(*connection);
      }()),
      log(settings.accessLog),
      perToken(settings.requestsPerSecond, settings.requestBurst),
      perAddress(settings.requestsPerSecond, settings.requestBurst),
      http(std::make_unique<HttpServer>(settings.http, tlsFiles(settings))) {
    http->setLogger([this](const httplib::Request& request, const httplib::Response& response, double ms) {
        log.write(request, response, ms);
    });
    http->setErrorBody(apiErrorBody);
    http->setReporter([this](const std::string& text) { log.event("internal-error", text); });
    addRoutes();
}

// Destroying a std::thread that is still joinable ends the process, so the listener is stopped and
// joined first.
StoreServer::~StoreServer() {
    stop();
    wait();
}

void StoreServer::addRoutes() {
    using namespace Handlers;
    const char* file = "/drive/v3/files/([A-Za-z0-9_-]+)";
    const std::string comments = std::string(file) + "/comments";
    const std::string comment = comments + "/([A-Za-z0-9_-]+)";
    const std::string replies = comment + "/replies";
    const std::string upload = "/upload/drive/v3/files/([A-Za-z0-9_-]+)";

    route("POST", "/oauth2/v4/token", token, Access::TokenEndpoint);
    route("POST", "/token", token, Access::TokenEndpoint);
    route("GET", "/drive/v3/files", listFiles, Access::BearerToken);
    route("POST", "/drive/v3/files", createFile, Access::BearerToken);
    route("GET", file, getFile, Access::BearerToken);
    route("PATCH", file, updateFile, Access::BearerToken);
    route("POST", "/upload/drive/v3/files", uploadCreate, Access::BearerToken);
    route("PATCH", upload.c_str(), uploadUpdate, Access::BearerToken);
    route("PUT", upload.c_str(), uploadUpdate, Access::BearerToken);
    route("GET", comments.c_str(), listComments, Access::BearerToken);
    route("POST", comments.c_str(), createComment, Access::BearerToken);
    route("GET", comment.c_str(), getComment, Access::BearerToken);
    route("PATCH", comment.c_str(), updateComment, Access::BearerToken);
    route("POST", replies.c_str(), createReply, Access::BearerToken);
    // Runs a statement so that the answer depends on the database and not just on the HTTP server.
    http->route("GET", "/healthz", [this](const httplib::Request&, httplib::Response& response) {
        PooledConnection connection = db.connect();
        connection->prepare("SELECT 1").step();
        response.set_content("{\"status\": \"ok\"}", "application/json; charset=UTF-8");
    });
}

void StoreServer::route(const char* method, const char* pattern, Handler handler, Access access) {
    // The API's GET requests only read.
    const bool readsOnly = std::string_view(method) == "GET";
    http->route(method, pattern,
                [this, handler, access, readsOnly](const HttpServer::Request& request, httplib::Response& response) {
                    serve(request, response, handler, access, readsOnly);
                });
}

void StoreServer::authorize(const Exchange& exchange) {
    const auto token = bearerToken(exchange);
    if (!token) throw missingCredentials();
    const std::string digest = AccessTokens::digest(*token);
    if (!validTokens.isValid(exchange.db, digest)) throw invalidCredentials();
    // Counted only once the token is known to be valid, so made-up tokens are refused without
    // touching perToken, which is keyed by the digest rather than the token itself.
    if (!perToken.allow(digest)) throw rateLimited();
}

void StoreServer::serve(const HttpServer::Request& request, httplib::Response& response, Handler handler,
                        Access access, bool readsOnly) {
    try {
        PooledConnection connection = db.connect();
        // Declared after the connection, so it is destroyed before it. For a GET, both the token
        // check and the handler run while it is open.
        std::optional<ReadTransaction> snapshot;
        if (readsOnly) snapshot.emplace(*connection);
        if (access == Access::TokenEndpoint && !perAddress.allow(request.remote_addr)) throw rateLimited();
        Exchange exchange(request, response, *connection, settings, storeCredentials);
        if (access == Access::BearerToken) authorize(exchange);
        handler(exchange);
    } catch (const ApiError& error) {
        writeError(response, error);
    } catch (const std::exception& error) {
        // The exception's text goes to the log only; the caller gets a fixed message.
        log.event("internal-error", request.method + " " + request.path + ": " + error.what());
        writeError(response, ApiError(500, "backendError", "Internal Error"));
    }
}

int StoreServer::start() {
    // Bound first because origin() needs the real port: when asked for port 0, settings.port still
    // reads 0. The origin is recorded before the listener thread starts serving.
    boundPort = http->bind(settings.host, settings.port);
    if (boundPort <= 0)
        throw std::runtime_error("cannot listen on " + settings.host + ":" + std::to_string(settings.port));
    {
        PooledConnection connection = db.connect();
        recordOrigin(*connection, origin());
    }
    listener = std::thread([this] { http->serve(); });
    log.event("start", "listening on " + origin());
    return boundPort;
}

void StoreServer::stop() {
    http->stop();
}

void StoreServer::wait() {
    // A joined thread is no longer joinable, so a later call, such as the destructor's after an
    // explicit wait, does nothing and logs no second stop.
    if (listener.joinable()) {
        listener.join();
        log.event("stop", "stopped");
    }
}

std::string StoreServer::origin() const {
    // Without a configured public origin the result is usable only after start has bound, since
    // boundPort is 0 until then.
    if (!settings.publicOrigin.empty()) return settings.publicOrigin;
    const std::string scheme = settings.tlsCert ? "https" : "http";
    return scheme + "://" + hostForUrl(settings.host) + ":" + std::to_string(boundPort);
}

}  // namespace orbavel::store
