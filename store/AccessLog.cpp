#include "store/AccessLog.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "store/JsonText.h"
#include "store/Resources.h"

namespace orbavel::store {

AccessLog::AccessLog(const std::optional<std::filesystem::path>& file) : out(stderr), owned(false) {
    if (file) {
        out = std::fopen(file->c_str(), "a");
        if (!out) throw std::runtime_error("cannot open access log " + file->string());
        owned = true;
    }
}

AccessLog::~AccessLog() {
    if (owned) std::fclose(out);
}

void AccessLog::write(const httplib::Request& request, const httplib::Response& response, double milliseconds) {
    nlohmann::json line = {{"time", rfc3339(nowMs())},  {"remote", request.remote_addr},
                           {"method", request.method},  {"path", request.path},
                           {"status", response.status}, {"bytes", response.body.size()},
                           {"ms", milliseconds}};
    writeLine(jsonText(line));
}

void AccessLog::event(const std::string& kind, const std::string& text) {
    writeLine(jsonText({{"time", rfc3339(nowMs())}, {"event", kind}, {"text", text}}));
}

void AccessLog::writeLine(const std::string& line) {
    std::lock_guard lock(mutex);
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace orbavel::store
