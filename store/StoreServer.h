#pragma once
// The store service: opens the database (creating credentials and the likes file on first start),
// answers the API over HTTP or HTTPS, and stops gracefully, finishing the requests in flight.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "store/AccessLog.h"
#include "store/AccessTokens.h"
#include "store/Credentials.h"
#include "store/Database.h"
#include "store/Exchange.h"
#include "store/HttpServer.h"
#include "store/RateLimiter.h"
#include "store/StoreSettings.h"

namespace orbavel::store {

class StoreServer {
public:
    explicit StoreServer(StoreSettings settings);
    ~StoreServer();

    // Binds and serves on a background thread; returns the port (the chosen one when asked for 0).
    int start();
    void stop();  // stops accepting, waits for the requests in flight
    void wait();  // until stopped

    int port() const { return boundPort; }
    int openConnections() const { return http->openConnections(); }
    std::string origin() const;  // what games put in API_HOST and CONTENT_HOST
    const Credentials& credentials() const { return storeCredentials; }
    Database& database() { return db; }

private:
    using Handler = void (*)(Exchange&);
    enum class Access { Public, TokenEndpoint, BearerToken };

    void addRoutes();
    void route(const char* method, const char* pattern, Handler handler, Access access);
    void serve(const HttpServer::Request& request, httplib::Response& response, Handler handler, Access access,
               bool readsOnly);
    void authorize(const Exchange& exchange);

    StoreSettings settings;
    Database db;
    Credentials storeCredentials;
    AccessLog log;
    AccessTokens::ValidTokens validTokens;
    RateLimiter perToken;
    RateLimiter perAddress;  // token endpoint only: callers without a token yet
    std::unique_ptr<HttpServer> http;
    std::thread listener;
    int boundPort = 0;
};

}  // namespace orbavel::store
