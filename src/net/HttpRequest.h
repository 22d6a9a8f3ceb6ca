#pragma once
// One HTTP exchange as the transport sees it: what goes out and what came back.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace orbavel::net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;  // sent as given; a header with an empty value is sent empty, not dropped
    std::string body;     // sent with its byte count as Content-Length (0 when empty)

    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 60'000;
    // Everything from the server is outside input: a longer body fails the request.
    std::size_t maxResponseBytes = 4 * 1024 * 1024;
    std::size_t readChunkBytes = 16384;  // the body arrives in pieces of at most this size
};

struct HttpResponse {
    long status = 0;
    HttpHeaders headers;  // names as the server wrote them
    std::string body;

    bool isSuccess() const { return status >= 200 && status < 300; }
    // The first header of this name, compared without case; empty when absent.
    std::string header(std::string_view name) const;
};

// The URL as it may appear in a log line: no query string, no user information.
std::string urlForLog(std::string_view url);

}  // namespace orbavel::net
