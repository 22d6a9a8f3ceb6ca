#pragma once
// Shared set-up of the profile tests: the profile folder in a temporary directory, captured log
// lines, a recording analytics sink, a recording popup and a scriptable game-services account.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "profile/AchievementPopup.h"
#include "profile/AnalyticsSink.h"
#include "profile/GameServices.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileFile.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

struct AnalyticsEvent {
    std::string id;
    std::map<std::string, std::int64_t> data;
};

class RecordingAnalyticsSink : public AnalyticsSink {
public:
    explicit RecordingAnalyticsSink(std::vector<AnalyticsEvent>& events) : events(events) {}
    void sendEvent(std::string_view eventId, const std::map<std::string, std::int64_t>& eventData) override {
        events.push_back({std::string(eventId), eventData});
    }

private:
    std::vector<AnalyticsEvent>& events;
};

// Answers every call at once with `answer`; records what was reported.
class FakeGameServices : public GameServices {
public:
    bool active = true;
    bool authenticated = true;
    bool userOffline = false;
    bool answer = true;
    int signIns = 0;
    std::vector<std::pair<std::string, double>> progressReports;
    std::vector<std::pair<std::int64_t, std::string>> scoreReports;

    bool isActive() const override { return active; }
    std::optional<LocalUser> localUser() const override {
        if (!active) return std::nullopt;
        return LocalUser{authenticated, userOffline, "player-1"};
    }
    void authenticate(Done done) override {
        ++signIns;
        if (answer) authenticated = true;
        done(answer);
    }
    void reportProgress(std::string_view achievementId, double percent, Done done) override {
        progressReports.emplace_back(std::string(achievementId), percent);
        done(answer);
    }
    void reportScore(std::int64_t score, std::string_view leaderboardId, Done done) override {
        scoreReports.emplace_back(score, std::string(leaderboardId));
        done(answer);
    }
};

inline std::filesystem::path profileFixture(const std::string& name) {
    return std::filesystem::path(ORBAVEL_FIXTURES_DIR) / "profile" / name;
}

class ProfileTest : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        ModuleGameDataManager::dataFolder = [this] { return tempDir(); };
        GameConfigConstants::DEBUG_LOG_ENABLED = true;
        Utils::setLogSink([this](const std::string& line) { log.push_back(line.substr(line.find(": ") + 2)); });
        AnalyticsSink::install(std::make_unique<RecordingAnalyticsSink>(events));
        Utils::setAchievementPopupHandler([this](std::string_view text) { popups.emplace_back(text); });
        auto services = std::make_unique<FakeGameServices>();
        gameServices = services.get();
        GameServices::install(std::move(services));
    }

    std::filesystem::path profileFile() { return tempDir() / "DefaultGame"; }
    void installFixture(const std::string& name) {
        std::filesystem::copy_file(profileFixture(name), profileFile(), std::filesystem::copy_options::overwrite_existing);
    }
    void startWithNewProfile() { ModuleGameDataManager::init(); }
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    int eventsNamed(const std::string& id) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&id](const auto& e) { return e.id == id; }));
    }
    GameAchievement& achievement(std::string_view id) {
        for (GameAchievement& a : ModuleGameDataManager::getAchievements())
            if (a.Id == id) return a;
        throw std::out_of_range("no achievement " + std::string(id));
    }

    std::vector<std::string> log;
    std::vector<AnalyticsEvent> events;
    std::vector<std::string> popups;
    FakeGameServices* gameServices = nullptr;
};

}  // namespace orbavel::testing
