#pragma once
// One JSON line per request: time, peer, method, path, status, bytes, milliseconds. Never the query
// string, headers or bodies, which carry client secrets, refresh tokens and access tokens.
// Request lines are buffered and written by a flusher every `flushInterval` (or once a buffer's worth
// is waiting), so no request waits on the disk; events and the end of the log flush at once.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace orbavel::store {

class AccessLog {
public:
    // Standard error when `file` is absent.
    explicit AccessLog(const std::optional<std::filesystem::path>& file,
                       std::chrono::milliseconds flushInterval = std::chrono::milliseconds(200));
    ~AccessLog();  // writes out every line still buffered
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void write(const httplib::Request& request, const httplib::Response& response, double milliseconds);
    void event(const std::string& kind, const std::string& text);  // start, stop, internal errors

private:
    void append(const std::string& line, bool flushNow);
    void flushLocked();
    void flushEvery(std::chrono::milliseconds interval);

    std::FILE* out;
    bool owned;
    std::mutex mutex;  // guards the buffer and the file
    std::condition_variable wake;
    std::string buffer;
    bool ending = false;
    std::thread flusher;
};

}  // namespace orbavel::store
