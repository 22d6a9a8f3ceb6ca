#pragma once
// Where analytics events go. The desktop sink appends one JSON line per event to
// "analytics.jsonl" in the private data folder; tests install a recording sink.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace orbavel {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void sendEvent(std::string_view eventId, const std::map<std::string, std::int64_t>& eventData) = 0;

    // The sink in use; none means events go nowhere.
    static AnalyticsSink* current();
    static void install(std::unique_ptr<AnalyticsSink> sink);
    static void reset();
};

class FileAnalyticsSink : public AnalyticsSink {
public:
    explicit FileAnalyticsSink(std::filesystem::path file) : file(std::move(file)) {}
    // {"event":"Statistic changed","data":{"PLAYER_STAT_PLANETS_ADDED":1}}; throws when the file cannot be written.
    void sendEvent(std::string_view eventId, const std::map<std::string, std::int64_t>& eventData) override;

private:
    std::filesystem::path file;
};

}  // namespace orbavel
