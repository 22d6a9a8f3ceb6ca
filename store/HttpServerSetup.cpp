#include "store/HttpServerSetup.h"

namespace orbavel::store {

namespace {
void reuseAddress(socket_t socket) {
    int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}
}  // namespace

void configureServer(httplib::Server& server, int threads, std::size_t maxBodyBytes) {
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(maxBodyBytes);
    // The library closes a connection after 5 requests by default; a search makes one request per
    // system found, so connections are kept for many more.
    server.set_keep_alive_max_count(10000);
    server.set_keep_alive_timeout(3);
    server.set_read_timeout(10);
    server.set_write_timeout(10);
}

int bindServer(httplib::Server& server, const std::string& host, int port) {
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options([&listening](socket_t socket) {
        reuseAddress(socket);
        listening = socket;
    });
    int bound = -1;
    if (port == 0) {
        bound = server.bind_to_any_port(host);
    } else if (server.bind_to_port(host, port)) {
        bound = port;
    }
    server.set_socket_options(reuseAddress);
    // The library listens with a backlog of 5; a crowd of players connecting at once would wait out
    // SYN retries for a second or more. Listening again on the bound socket only widens the queue.
    if (bound > 0 && listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
    return bound;
}

}  // namespace orbavel::store
