/*
 * Owns the one installed analytics sink, which install replaces and reset destroys, and implements
 * the sink that appends events to a file.
 */
#include "profile/AnalyticsSink.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Holders.h"

namespace orbavel {

namespace {
std::unique_ptr<AnalyticsSink> installed;
const bool registered = Holders::add(&AnalyticsSink::reset);
}  // namespace

AnalyticsSink* AnalyticsSink::current() { return installed.get(); }
void AnalyticsSink::install(std::unique_ptr<AnalyticsSink> sink) { installed = std::move(sink); }
void AnalyticsSink::reset() { installed.reset(); }

void FileAnalyticsSink::sendEvent(std::string_view eventId, const std::map<std::string, std::int64_t>& eventData) {
    // ordered_json keeps insertion order, so "event" is written before "data".
    nlohmann::ordered_json line = {{"event", std::string(eventId)}, {"data", eventData}};
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // A stream that failed to open stays failed through the write, so this check catches that too.
    if (!out) throw std::runtime_error("analytics file cannot be written: " + file.filename().string());
}

}  // namespace orbavel
