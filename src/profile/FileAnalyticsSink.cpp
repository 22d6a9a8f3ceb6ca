/*
 * Turns each event into one compact JSON object and appends it to the file, which is opened anew
 * for every event.
 */
#include "profile/FileAnalyticsSink.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orbavel {

void FileAnalyticsSink::sendEvent(const std::string& eventName, const AnalyticsData& data) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& entry : data)
        std::visit([&values, &name = entry.first](const auto& v) { values[name] = v; }, entry.second);
    // The ordered type keeps "event" ahead of "data"; dump escapes line breaks inside strings, so
    // an event stays on one line.
    const nlohmann::ordered_json line = {{"event", eventName}, {"data", values}};
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    if (!out) throw std::runtime_error("analytics file cannot be written: " + file.filename().string());
}

}  // namespace orbavel
