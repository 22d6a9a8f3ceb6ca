#pragma once
// One JSON line per request: time, peer, method, path, status, bytes, milliseconds. Never the query
// string, headers or bodies, which carry client secrets, refresh tokens and access tokens.
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace orbavel::store {

class AccessLog {
public:
    explicit AccessLog(const std::optional<std::filesystem::path>& file);  // stderr when absent
    ~AccessLog();
    void write(const httplib::Request& request, const httplib::Response& response, double milliseconds);
    void event(const std::string& kind, const std::string& text);  // start, stop, internal errors

private:
    void writeLine(const std::string& line);
    std::FILE* out;
    bool owned;
    std::mutex mutex;
};

}  // namespace orbavel::store
