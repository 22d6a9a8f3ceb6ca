#pragma once
// One accepted connection's bytes, plain or TLS, on a non-blocking socket: every read and write waits
// at most until a deadline, so a peer that sends or takes bytes slowly cannot hold a worker for ever.
// A wake descriptor (readable once the server stops) ends waits between requests.
#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <string_view>

namespace orbavel::store {

class Transport {
public:
    using Clock = std::chrono::steady_clock;
    enum class Status { Data, Closed, TimedOut, Woken, Failed };
    struct ReadResult {
        Status status;
        std::size_t bytes = 0;
    };

    // Takes ownership of `socket`; `tls` null for plain HTTP.
    Transport(int socket, SSL_CTX* tls);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    bool handshake(Clock::time_point deadline);  // TLS only; true at once for plain sockets
    // Waits for bytes until `deadline`; with `wakeFd` >= 0 a readable wakeFd ends the wait (Woken).
    ReadResult read(char* buffer, std::size_t size, Clock::time_point deadline, int wakeFd = -1);
    bool write(std::string_view first, std::string_view second, Clock::time_point deadline);
    void shutdownWrites();  // tells the peer no more answers come, before closing

private:
    Status wait(short events, Clock::time_point deadline, int wakeFd);
    bool writePlain(std::string_view first, std::string_view second, Clock::time_point deadline);
    bool writeTls(std::string_view bytes, Clock::time_point deadline);

    int socket;
    SSL* ssl = nullptr;
};

}  // namespace orbavel::store
