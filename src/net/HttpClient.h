#pragma once
// HTTP over libcurl's multi interface, polled once per frame from the frame loop's Completions
// stage: a poll moves every transfer on as far as it can without waiting and completes the
// finished ones, so their tasks continue in that same stage. Nothing here ever blocks a frame.
// TLS goes through OpenSSL with the system's trust store (plus an extra CA file when given) and
// the process-wide certificate rule of TlsVerification.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/HttpTransport.h"

namespace orbavel::net {

class HttpClient : public HttpTransport {
public:
    struct Settings {
        std::optional<std::filesystem::path> extraCaFile;
        // "HOST:PORT:ADDRESS" entries that bypass name resolution (tests reach loopback by name).
        std::vector<std::string> resolve;
    };
    explicit HttpClient(Settings settings = {});
    // Abandons the exchanges in flight: their tasks never resume.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    AsyncOperation<HttpResponse> send(HttpRequest request) override;
    struct Transfer;  // one exchange in flight (HttpClient.cpp)

    std::size_t inFlight() const { return transfers.size(); }
    void poll();
    // For command-line tools between frames: sleeps until a transfer has news or `ms` pass.
    void waitForActivity(int ms);

private:
    void finish(void* easy, int result);

    Settings settings;
    void* multi = nullptr;  // CURLM*
    std::uint64_t completionSource = 0;
    std::map<void*, std::unique_ptr<Transfer>> transfers;  // by CURL* handle
};

}  // namespace orbavel::net
