/*
 * Runs one client connection from handshake to close. run alternates readHead, which collects a
 * request head, with serveOne, which parses it, finds the route, reads the body, calls the handler
 * and sends the answer. pending joins the steps: bytes read beyond a head or body wait there and
 * must be used before the socket is read again. Requests refused before the handler go through
 * answer, and both paths end in send. A failed read or write, or a malformed head or body, ends
 * the connection.
 */
#include "store/HttpConnection.h"

#include <algorithm>
#include <functional>

#include "store/ChunkedDecoder.h"

namespace orbavel::store {

namespace {

constexpr std::size_t READ_SIZE = 64 * 1024;

const char* reasonOf(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 412: return "Precondition Failed";
        case 413: return "Payload Too Large";
        case 417: return "Expectation Failed";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        // By this rule 204 reads as "OK" and 418 as "Error".
        default: return status < 400 ? "OK" : "Error";
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A large body's slot, given back however the request ends.
struct LargeBodySlot {
    std::function<void()> release;
    void giveBack() {
        if (release) release();
        // Cleared so that a second call does nothing: serveOne gives the slot back early, and the
        // destructor covers the other ways out.
        release = nullptr;
    }
    ~LargeBodySlot() { giveBack(); }
};

}  // namespace

HttpServer::Connection::Connection(HttpServer& server, int socket, std::string address, int port)
    : server(server), transport(socket, server.tls), address(std::move(address)), port(port), started(Clock::now()) {}

void HttpServer::Connection::run() {
    // started also dates the first head's deadline, so handshake and first head share one
    // headerTimeout.
    if (!transport.handshake(started + server.limits.headerTimeout)) return;
    bool first = true;
    std::string head;
    while (!server.stopping) {
        if (!readHead(head, first)) return;
        if (serveOne(head) == Next::Close) break;
        first = false;
    }
    transport.shutdownWrites();
}

// Reads up to the end of a request head into `head`, keeping what follows in `pending`. False when the
// connection is to end: closed, idle too long, too slow, too large, or the server stopping.
bool HttpServer::Connection::readHead(std::string& head, bool first) {
    const HttpLimits& limits = server.limits;
    // Idle waits end with the server; once a request has begun, it is read to its deadline.
    Clock::time_point begun = first ? started : Clock::time_point{};
    // Length of pending already searched in vain. A non-empty pending starts with a byte the
    // skipping below leaves alone, so the count stays right.
    std::size_t searched = 0;
    char buffer[8192];
    while (true) {
        // Blank lines between requests are allowed and skipped.
        while (!pending.empty() && (pending.front() == '\r' || pending.front() == '\n')) pending.erase(0, 1);
        // The zero time point means that no request has begun yet.
        if (!pending.empty() && begun == Clock::time_point{}) begun = Clock::now();
        // After 10 searched bytes the next search starts at index 7.
        const std::size_t from = searched > 3 ? searched - 3 : 0;  // the head's end may straddle two reads
        const std::size_t end = findHeadEnd(std::string_view(pending).substr(from));
        if (end != std::string::npos) {
            const std::size_t at = from + end;
            head.assign(pending, 0, at);
            pending.erase(0, at);
            return true;
        }
        searched = pending.size();
        if (pending.size() > limits.maxHeaderBytes) {
            // With no method set, answer skips the log.
            httplib::Request none;
            answer(none, 431);
            return false;
        }
        const bool idle = pending.empty();
        // A head under way has a fixed deadline, so bytes trickling in do not extend it; a wait
        // between requests is measured from now.
        const Clock::time_point deadline =
            idle && !first ? Clock::now() + limits.idleTimeout : begun + limits.headerTimeout;
        const Transport::ReadResult got = transport.read(buffer, sizeof buffer, deadline, idle ? server.wakeFd : -1);
        // An idle connection that times out is closed without an answer, as no request awaits one.
        if (got.status == Transport::Status::TimedOut && !idle) {
            httplib::Request none;
            answer(none, 408);
        }
        if (got.status != Transport::Status::Data) return false;
        pending.append(buffer, got.bytes);
    }
}

HttpServer::Connection::Next HttpServer::Connection::serveOne(const std::string& headBytes) {
    Request request;
    request.remote_addr = address;
    request.remote_port = port;
    RequestHead head;
    try {
        head = parseRequestHead(headBytes);
    } catch (const HttpError& error) {
        // keepAlive defaults to false here: after a bad head the end of the request is unknown.
        return answer(request, error.status);
    }
    const auto began = Clock::now();
    request.method = head.method;
    request.target = head.target;
    request.path = head.path;
    request.version = head.version;
    request.headers = std::move(head.headers);
    // A moved-from container has an unspecified state; this leaves it empty.
    head.headers.clear();

    const Route* route = server.find(request.method, request.path, request.pathParts);
    // Refused before its body is read, a request leaves bytes that cannot be told from the next
    // request, so only a bodiless one keeps the connection.
    const bool bodiless = head.body == RequestHead::Body::None;
    // A GET without a body to an unknown path keeps the connection if its head allows that; a POST
    // with 10 body bytes closes it.
    if (!route) return answer(request, 404, bodiless && head.keepAlive);
    // A chunked body declares no size, so its limit is given to the decoder in readBody instead.
    if (head.body == RequestHead::Body::Length && head.contentLength > server.limits.maxBodyBytes) {
        return answer(request, 413);
    }
    LargeBodySlot slot;
    // Chunked counts as large because its size is unknown until it has been read.
    const bool large = head.body == RequestHead::Body::Chunked ||
                       (head.body == RequestHead::Body::Length && head.contentLength > server.limits.largeBodyBytes);
    if (large) {
        if (!server.takeLargeBody()) return answer(request, 503, false, "5");
        // Set after the slot is taken, so a refusal gives nothing back.
        slot.release = [this] { server.giveBackLargeBody(); };
    }
    // Sent after the route, size and slot checks, so a client that waits for it does not send a
    // body that would be refused there.
    if (head.expectContinue && head.body != RequestHead::Body::None) {
        static constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
        if (!transport.write(CONTINUE, {}, Clock::now() + server.limits.bodyTimeout)) return Next::Close;
    }
    try {
        // A body that is cut short or too slow gets no answer.
        if (!readBody(head, request.body)) return Next::Close;
    } catch (const HttpError& error) {
        return answer(request, error.status);
    }
    httplib::Response response;
    dispatch(route, request, response);
    // Free before the answer goes out: a client that has its answer may send the next large body.
    request.body = std::string();
    slot.giveBack();
    // The server may have begun stopping while the handler ran.
    const bool keepAlive = head.keepAlive && !server.stopping;
    if (server.log) {
        server.log(request, response, std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }
    if (!send(request, response, keepAlive)) return Next::Close;
    return keepAlive ? Next::KeepAlive : Next::Close;
}

bool HttpServer::Connection::readBody(const RequestHead& head, std::string& body) {
    const HttpLimits& limits = server.limits;
    const std::size_t expected =
        head.body == RequestHead::Body::Length ? head.contentLength : limits.maxBodyBytes;
    // The allowance grows with the size: 5,000,000 bytes at 1,000,000 a second add 1000 * 5000000
    // / 1000000 = 5000 ms to bodyTimeout. The max keeps a rate of 0 from dividing by zero. A
    // chunked body gets the time of the largest one allowed.
    const Clock::time_point deadline =
        Clock::now() + limits.bodyTimeout +
        std::chrono::milliseconds(1000 * expected / std::max<std::size_t>(limits.bodyBytesPerSecond, 1));
    if (head.body == RequestHead::Body::None) return true;
    if (head.body == RequestHead::Body::Length) {
        body.reserve(head.contentLength);
        // With a length of 100 and 130 bytes pending, 100 go to the body and 30 stay for the next
        // request.
        const std::size_t fromPending = std::min(pending.size(), head.contentLength);
        body.append(pending, 0, fromPending);
        pending.erase(0, fromPending);
        while (body.size() < head.contentLength) {
            const std::size_t offset = body.size();
            // Grown by at most READ_SIZE to give the read room, then cut back to what arrived, so
            // that the size counts received bytes.
            body.resize(std::min(head.contentLength, offset + READ_SIZE));
            const Transport::ReadResult got = transport.read(body.data() + offset, body.size() - offset, deadline);
            if (got.status != Transport::Status::Data) return false;
            body.resize(offset + got.bytes);
        }
        return true;
    }
    ChunkedDecoder decoder(limits.maxBodyBytes);
    // The body's start, or the whole of it, may have come in with the head.
    std::size_t used = decoder.feed(pending, body);
    pending.erase(0, used);
    char buffer[READ_SIZE];
    while (!decoder.done()) {
        const Transport::ReadResult got = transport.read(buffer, sizeof buffer, deadline);
        if (got.status != Transport::Status::Data) return false;
        used = decoder.feed({buffer, got.bytes}, body);
        // What follows the last chunk belongs to the next request.
        pending.append(buffer + used, got.bytes - used);
    }
    return true;
}

void HttpServer::Connection::dispatch(const Route* route, Request& request, httplib::Response& response) {
    // The last line of defence: a handler's failure costs its request a 500, never the server.
    const auto fail = [&](const std::string& what) {
        if (server.report) server.report(request.method + " " + request.path + ": " + what);
        // Drops whatever the handler had already set before it failed.
        response = httplib::Response();
        response.status = 500;
        if (server.errorBody) server.errorBody(request, response);
    };
    try {
        route->handler(request, response);
        // httplib starts a response's status at -1, so a handler that sets none answers 200.
        if (response.status < 0) response.status = 200;
        if (response.status >= 400 && response.body.empty() && server.errorBody) server.errorBody(request, response);
    } catch (const std::exception& error) {
        fail(error.what());
    } catch (...) {
        fail("unknown failure");
    }
}

HttpServer::Connection::Next HttpServer::Connection::answer(httplib::Request& request, int status, bool keepAlive,
                                                           const char* retryAfter) {
    httplib::Response response;
    response.status = status;
    if (retryAfter) response.set_header("Retry-After", retryAfter);
    try {
        if (server.errorBody) server.errorBody(request, response);
    } catch (const std::exception& error) {
        if (server.report) server.report(std::string("error body: ") + error.what());
        // The status still goes out, with an empty body.
        response.body.clear();
    }
    if (server.log && !request.method.empty()) server.log(request, response, 0.0);
    keepAlive = keepAlive && !server.stopping;
    if (!send(request, response, keepAlive)) return Next::Close;
    return keepAlive ? Next::KeepAlive : Next::Close;
}

bool HttpServer::Connection::send(const httplib::Request&, httplib::Response& response, bool keepAlive) {
    std::string head;
    head.reserve(256);
    head.append("HTTP/1.1 ").append(std::to_string(response.status)).append(" ").append(reasonOf(response.status));
    head.append("\r\n");
    for (const auto& [name, value] : response.headers) {
        // Both are settled below from the actual body size and keepAlive; a handler's own would
        // duplicate or contradict them.
        if (equalsIgnoringCase(name, "Content-Length") || equalsIgnoringCase(name, "Connection")) {
            continue;
        }
        head.append(name).append(": ").append(value).append("\r\n");
    }
    head.append("Content-Length: ").append(std::to_string(response.body.size())).append("\r\n");
    if (!keepAlive) head.append("Connection: close\r\n");
    head.append("\r\n");
    const auto deadline = Clock::now() + server.limits.bodyTimeout +
                          std::chrono::milliseconds(1000 * response.body.size() /
                                                    std::max<std::size_t>(server.limits.bodyBytesPerSecond, 1));
    return transport.write(head, response.body, deadline);
}

}  // namespace orbavel::store
