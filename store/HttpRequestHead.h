#pragma once
// The request line and headers of one HTTP/1.x request, parsed from bytes alone (no socket), strictly
// enough that a proxy in front and this store can never disagree on where a body ends: conflicting
// Content-Length headers, Content-Length beside Transfer-Encoding, and codings other than chunked are
// refused, as are header lines a proxy could read differently (folded lines, space before a colon).
#include <httplib.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbavel::store {

// A request the server refuses before any handler sees it; `status` is the answer (400, 417, 501, ...).
struct HttpError : std::runtime_error {
    HttpError(int status, const std::string& message) : std::runtime_error(message), status(status) {}
    int status;
};

struct RequestHead {
    enum class Body { None, Length, Chunked };
    std::string method;
    std::string target;   // as sent: path and query, still percent-encoded
    std::string path;     // the target's path, percent-decoded
    std::string version;  // "HTTP/1.1" or "HTTP/1.0"
    httplib::Headers headers;
    Body body = Body::None;
    std::size_t contentLength = 0;  // with Body::Length
    bool keepAlive = true;
    bool expectContinue = false;
};

// `head` is everything before the empty line that ends the headers (lines end in CRLF or LF).
// Throws HttpError.
RequestHead parseRequestHead(std::string_view head);

// Where the head in `bytes` ends (just past its empty line), or npos while it is incomplete.
std::size_t findHeadEnd(std::string_view bytes);

std::string percentDecoded(std::string_view text);  // %XX only; '+' stays '+', as in paths

}  // namespace orbavel::store
