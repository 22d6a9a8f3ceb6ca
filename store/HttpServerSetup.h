#pragma once
// How every HTTP server of the store is set up on the library: worker threads, no Nagle delay,
// long keep-alive, timeouts, a body cap, and a listen queue wide enough for a crowd.
#include <httplib.h>

#include <cstddef>
#include <string>

namespace orbavel::store {

void configureServer(httplib::Server& server, int threads, std::size_t maxBodyBytes);
// Binds to host:port (0: any free port) and returns the port, or -1 when it cannot.
int bindServer(httplib::Server& server, const std::string& host, int port);

}  // namespace orbavel::store
