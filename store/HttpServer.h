#pragma once
// The store's HTTP/1.1 server. Each connection has a thread of its own while it is open, so slow or
// idle peers never stand in the way of others; what they may hold is bounded instead: deadlines for a
// request's head and body and for idle keep-alive, a cap on connections in all and per address, and a
// cap on large bodies being received at once (503 with Retry-After beyond it). Handlers see a whole
// request (body read and capped) in the library's request record and fill its response record; the
// server frames the answer. Whatever a handler throws becomes a 500, and the server serves on.
#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "store/RoutePattern.h"
#include "store/Transport.h"

namespace orbavel::store {

struct HttpLimits {
    std::chrono::milliseconds headerTimeout{10000};  // the request line and headers, from the first byte
    std::chrono::milliseconds idleTimeout{5000};     // a kept-alive connection waiting for its next request
    std::chrono::milliseconds bodyTimeout{10000};    // a body, plus a second per bodyBytesPerSecond of it
    std::size_t bodyBytesPerSecond = 64 * 1024;      // the slowest upload rate still served
    std::size_t maxHeaderBytes = 64 * 1024;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    int maxConnections = 1024;
    int maxConnectionsPerAddress = 256;
    std::size_t largeBodyBytes = 1024 * 1024;  // bodies above this count against maxLargeBodies
    int maxLargeBodies = 4;
};

class HttpServer {
public:
    // A request as handlers see it: the library's record, with the ids its route's groups matched.
    struct Request : httplib::Request {
        std::vector<std::string> pathParts;
    };
    using Handler = std::function<void(const Request&, httplib::Response&)>;
    using Logger = std::function<void(const httplib::Request&, const httplib::Response&, double milliseconds)>;
    // Writes the body of an answer the server gives itself (404 no route, 400, 413, 503, 500...).
    using ErrorBody = std::function<void(const httplib::Request&, httplib::Response&)>;
    using Reporter = std::function<void(const std::string&)>;  // failures a handler did not catch

    struct TlsFiles {
        std::filesystem::path certificate;
        std::filesystem::path key;
    };

    HttpServer(HttpLimits limits, const std::optional<TlsFiles>& tls = std::nullopt);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // `pattern` (see RoutePattern) must match the whole decoded path; its groups land in the request's
    // `pathParts`. Throws std::invalid_argument for a pattern RoutePattern does not take.
    void route(const std::string& method, const std::string& pattern, Handler handler);
    void setLogger(Logger logger) { log = std::move(logger); }
    void setErrorBody(ErrorBody body) { errorBody = std::move(body); }
    void setReporter(Reporter reporter) { report = std::move(reporter); }

    int bind(const std::string& host, int port);  // the bound port (0: any free one), -1 on failure
    void serve();                                 // accepts until stop(); returns once every connection ended
    // Stops accepting and ends idle connections; requests in flight are answered first.
    void stop();
    bool isServing() const { return serving; }
    int openConnections();  // counted until a connection's thread has let go of all it held

private:
    struct Route {
        std::string method;
        RoutePattern pattern;
        Handler handler;
    };
    class Connection;

    void accept(int socket);
    void release(const std::string& address);
    bool takeLargeBody();
    void giveBackLargeBody();
    const Route* find(const std::string& method, const std::string& path, std::vector<std::string>& parts) const;

    HttpLimits limits;
    SSL_CTX* tls = nullptr;
    std::vector<Route> routes;
    Logger log;
    ErrorBody errorBody;
    Reporter report;

    int listening = -1;
    int wakeFd = -1;  // an eventfd made readable by stop()
    std::atomic<bool> serving = false;
    std::atomic<bool> stopping = false;

    std::mutex mutex;  // guards the counts below
    std::condition_variable allClosed;
    int open = 0;
    std::map<std::string, int> openPerAddress;
    int largeBodies = 0;
};

}  // namespace orbavel::store
