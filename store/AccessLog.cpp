/*
 * Collects log lines in one memory buffer and writes them to a file opened for appending, or to
 * stderr when no file is given. Request lines wait until the buffer is full or the timer thread
 * comes round, while events are written at once. One mutex guards the buffer and the ending flag
 * between callers and that thread.
 */
#include "store/AccessLog.h"

#include <charconv>
#include <stdexcept>

#include "store/JsonText.h"
#include "store/JsonWriter.h"
#include "store/Resources.h"

namespace orbavel::store {

namespace {
constexpr std::size_t FLUSH_BYTES = 64 * 1024;  // a burst of requests writes out before the timer
}

AccessLog::AccessLog(const std::optional<std::filesystem::path>& file, std::chrono::milliseconds flushInterval)
    : out(stderr), owned(false) {
    if (file) {
        out = std::fopen(file->c_str(), "a");
        if (!out) throw std::runtime_error("cannot open access log " + file->string());
        owned = true;
    }
    buffer.reserve(FLUSH_BYTES);
    // Started last, because the thread uses the stream and buffer at once, and a failed open above
    // must throw before there is a thread to join.
    flusher = std::thread([this, flushInterval] { flushEvery(flushInterval); });
}

AccessLog::~AccessLog() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so the flusher cannot miss the wake-up between testing the flag and
        // going to sleep.
        ending = true;
    }
    wake.notify_all();
    flusher.join();
    // After the join no other thread flushes, so the remaining lines are written without the lock,
    // before the file closes.
    flushLocked();
    if (owned) std::fclose(out);
}

void AccessLog::write(const httplib::Request& request, const httplib::Response& response, double milliseconds) {
    // Members in the order of the store's earlier log lines (sorted by name), so readers of old logs
    // read new ones alike.
    std::string line;
    line.reserve(192);
    {
        JsonObject object(line);
        object.number("bytes", static_cast<std::int64_t>(response.body.size()));
        object.string("method", request.method);
        char digits[32];
        // Fixed notation with three decimals, so 1.5 is logged as 1.500.
        const auto end = std::to_chars(digits, digits + sizeof digits, milliseconds, std::chars_format::fixed, 3).ptr;
        object.raw("ms", std::string_view(digits, static_cast<std::size_t>(end - digits)));
        object.string("path", request.path);
        object.string("remote", request.remote_addr);
        object.number("status", response.status);
        std::string& time = object.member("time");
        time.push_back('"');
        appendRfc3339(time, nowMs());
        time.push_back('"');
    }
    line.push_back('\n');
    append(line, false);
}

void AccessLog::event(const std::string& kind, const std::string& text) {
    // Flushing at once also writes the request lines buffered earlier, which keeps the log in
    // order.
    append(jsonText({{"time", rfc3339(nowMs())}, {"event", kind}, {"text", text}}) + "\n", true);
}

void AccessLog::append(const std::string& line, bool flushNow) {
    std::lock_guard lock(mutex);
    buffer.append(line);
    if (flushNow || buffer.size() >= FLUSH_BYTES) flushLocked();
}

// Callers hold the mutex, except the destructor once the thread has ended.
void AccessLog::flushLocked() {
    if (buffer.empty()) return;
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    std::fflush(out);
    buffer.clear();
}

void AccessLog::flushEvery(std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex);
    while (!ending) {
        // The wait releases the lock so that requests can append, and holds it again on return.
        // The predicate keeps stray wake-ups from flushing early.
        wake.wait_for(lock, interval, [this] { return ending; });
        flushLocked();
    }
}

}  // namespace orbavel::store
