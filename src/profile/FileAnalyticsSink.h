#pragma once
// The desktop's analytics sink: one JSON line per event appended to a file (the desktop build
// installs it with "analytics.jsonl" in the private data folder).
#include <filesystem>

#include "engine/PlatformServices.h"

namespace orbavel {

class FileAnalyticsSink : public AnalyticsSink {
public:
    explicit FileAnalyticsSink(std::filesystem::path file) : file(std::move(file)) {}
    // {"event":"Statistic changed","data":{"PLAYER_STAT_PLANETS_ADDED":1}}; throws when the file cannot be written.
    void sendEvent(const std::string& eventName, const AnalyticsData& data) override;

private:
    std::filesystem::path file;
};

}  // namespace orbavel
