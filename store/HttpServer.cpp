/*
 * Accepts connections on one listening socket and runs each on a detached thread of its own,
 * keeping count of them so that shutdown can wait for the last. Routes, callbacks and `bind` come
 * before `serve`, since connection threads use the routes and callbacks without a lock. In
 * `serve`, poll watches the listener and an eventfd; a new socket goes to `accept`, which counts
 * it and starts its thread, and `release` takes it off the count when that thread is done. The
 * counts share one mutex, and `allClosed` signals that none are open.
 */
#include "store/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "store/HttpConnection.h"

namespace orbavel::store {

namespace {

// Gives the numeric text of the address, which is also the key of `openPerAddress`. A family other
// than IPv4 or IPv6 leaves the buffer zeroed and yields an empty string.
std::string peerAddress(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
    }
    return text;
}

int peerPort(const sockaddr_storage& peer) {
    if (peer.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    if (peer.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    return -1;
}

// A refusal written straight from the accept loop, without a thread: best effort, never waits.
void refuseBusy(int socket) {
    // Content-Length counts the two bytes of the "{}" at the end, so the body and that number must
    // change together.
    static constexpr std::string_view ANSWER =
        "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Type: application/json; charset=UTF-8\r\n"
        "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
    // MSG_NOSIGNAL matters on a server without TLS, where the constructor leaves SIGPIPE alone: a
    // peer that has already hung up would otherwise end the process.
    [[maybe_unused]] const ssize_t sent = ::send(socket, ANSWER.data(), ANSWER.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(socket);
}

}  // namespace

HttpServer::HttpServer(HttpLimits limitsIn, const std::optional<TlsFiles>& files) : limits(limitsIn) {
    if (files) {
        tls = SSL_CTX_new(TLS_server_method());
        // The last check confirms that the private key belongs to the certificate, so a mismatched
        // pair fails at startup and not at the first handshake.
        if (!tls || SSL_CTX_use_certificate_chain_file(tls, files->certificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls, files->key.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(tls) != 1) {
            // The destructor does not run for an object whose constructor throws, so the context
            // is freed here.
            if (tls) SSL_CTX_free(tls);
            throw std::runtime_error("cannot load the TLS certificate or key");
        }
        SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
        // OpenSSL writes with write(2), which raises SIGPIPE when a peer has hung up.
        std::signal(SIGPIPE, SIG_IGN);
    }
    wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) throw std::runtime_error("cannot make the server's wake descriptor");
}

// Detached threads hold `this`, so nothing they use may go before `open` reaches zero. Only then
// are the descriptors closed and the TLS context freed.
HttpServer::~HttpServer() {
    stop();
    std::unique_lock lock(mutex);
    allClosed.wait(lock, [this] { return open == 0; });
    lock.unlock();
    if (listening >= 0) ::close(listening);
    ::close(wakeFd);
    if (tls) SSL_CTX_free(tls);
}

void HttpServer::route(const std::string& method, const std::string& pattern, Handler handler) {
    routes.push_back({method, RoutePattern(pattern), std::move(handler)});
}

// Routes are tried in the order they were added and the first match wins, so a narrow pattern must
// be added before a wider one for the same method. The pointer refers into `routes`, and adding a
// route later could move the elements under it.
const HttpServer::Route* HttpServer::find(const std::string& method, const std::string& path,
                                          std::vector<std::string>& parts) const {
    for (const Route& candidate : routes) {
        if (candidate.method == method && candidate.pattern.match(path, parts)) return &candidate;
    }
    return nullptr;
}

int HttpServer::bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICHOST takes only literal addresses: a host name makes getaddrinfo fail and `bind`
    // return -1, without a DNS lookup.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int bound = -1;
    for (addrinfo* at = found; at && bound < 0; at = at->ai_next) {
        const int socket = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (socket < 0) continue;
        int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // A crowd of players connecting at once must not wait out SYN retries.
        if (::bind(socket, at->ai_addr, at->ai_addrlen) != 0 || ::listen(socket, SOMAXCONN) != 0) {
            ::close(socket);
            continue;
        }
        // Asking the socket for its address gives the real port even when `port` was 0 and the
        // system picked one.
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        listening = socket;
        bound = peerPort(address);
    }
    freeaddrinfo(found);
    return bound;
}

void HttpServer::serve() {
    serving = true;
    while (!stopping) {
        pollfd fds[2] = {{listening, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // The wake descriptor is looked at before the listener, so after a stop no further waiting
        // connection is taken.
        if (fds[1].revents & POLLIN) break;
        if (!(fds[0].revents & POLLIN)) continue;
        const int socket = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket >= 0) accept(socket);
        // Out of descriptors: give the open connections a moment to end rather than spin.
        if (socket < 0 && (errno == EMFILE || errno == ENFILE)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // `serve` returns only after the connection threads have released their counts, so its caller
    // knows that requests in flight are over.
    std::unique_lock lock(mutex);
    allClosed.wait(lock, [this] { return open == 0; });
    serving = false;
}

// The flag is set before the write, so a loop woken by it already sees `stopping`. Nothing here
// reads the eventfd, so it stays readable for everything that polls it, and a repeated call
// changes nothing more. The flag is not cleared either: a later `serve` skips its loop.
void HttpServer::stop() {
    stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
}

void HttpServer::accept(int socket) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length);
    const std::string address = peerAddress(peer);
    {
        std::lock_guard lock(mutex);
        // The lookup creates a zero entry for a new address. Checking and counting happen under
        // one lock, before the thread exists, so `open` already includes a connection whose thread
        // has not yet run. With a per-address limit of 256, the 257th simultaneous connection from
        // one address is refused.
        int& fromAddress = openPerAddress[address];
        if (open >= limits.maxConnections || fromAddress >= limits.maxConnectionsPerAddress) {
            // A refused newcomer must not leave its zero entry behind, or the map would grow with
            // each such address.
            if (fromAddress == 0) openPerAddress.erase(address);
            // A TLS client expects a handshake and could not read a plain 503, so its socket is
            // just closed.
            if (tls) ::close(socket);
            else refuseBusy(socket);
            return;
        }
        ++open;
        ++fromAddress;
    }
    int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    try {
        std::thread([this, socket, address, port = peerPort(peer)] {
            // Past the handlers' own guard (logging, error bodies): a failure ends this connection only.
            try {
                // The inner scope destroys the connection before `release` runs, so the count
                // drops only after its resources are gone.
                Connection connection(*this, socket, address, port);
                connection.run();
            } catch (const std::exception& error) {
                if (report) report(std::string("connection: ") + error.what());
            } catch (...) {
                if (report) report("connection: unknown failure");
            }
            release(address);
        }).detach();
    } catch (const std::system_error&) {
        ::close(socket);  // no thread to be had: the peer retries
        // Undoes the counting above, since no thread will do it.
        release(address);
    }
}

void HttpServer::release(const std::string& address) {
    std::lock_guard lock(mutex);
    // Dropping the entry at zero keeps the map to addresses with open connections.
    if (--openPerAddress[address] <= 0) openPerAddress.erase(address);
    // Notifying under the lock keeps `allClosed` alive during the call: a waiting destructor
    // cannot go on until the mutex is let go.
    if (--open == 0) allClosed.notify_all();
}

int HttpServer::openConnections() {
    std::lock_guard lock(mutex);
    return open;
}

// Claims one of the `maxLargeBodies` slots without waiting. With a limit of 4, a fifth caller gets
// false and holds nothing; each true must be paired with exactly one `giveBackLargeBody`.
bool HttpServer::takeLargeBody() {
    std::lock_guard lock(mutex);
    if (largeBodies >= limits.maxLargeBodies) return false;
    ++largeBodies;
    return true;
}

void HttpServer::giveBackLargeBody() {
    std::lock_guard lock(mutex);
    --largeBodies;
}

}  // namespace orbavel::store
