#pragma once
// One connection's life: requests read under their deadlines, one after another (kept alive while
// both sides want it), each answered before the next is read.
#include <string>

#include "store/HttpRequestHead.h"
#include "store/HttpServer.h"

namespace orbavel::store {

class HttpServer::Connection {
public:
    Connection(HttpServer& server, int socket, std::string address, int port);
    void run();

private:
    enum class Next { KeepAlive, Close };
    using Clock = Transport::Clock;

    bool readHead(std::string& head, bool first);
    Next serveOne(const std::string& headBytes);
    bool readBody(const RequestHead& head, std::string& body);
    // An answer the server gives itself, body by the server's ErrorBody.
    Next answer(httplib::Request& request, int status, bool keepAlive = false, const char* retryAfter = nullptr);
    void dispatch(const Route* route, Request& request, httplib::Response& response);
    bool send(const httplib::Request& request, httplib::Response& response, bool keepAlive);

    HttpServer& server;
    Transport transport;
    std::string address;
    int port;
    std::string pending;  // bytes read past the current request (a pipelined next one)
    Clock::time_point started;
};

}  // namespace orbavel::store
