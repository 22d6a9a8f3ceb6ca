/*
 * Gives the profile tests a common fixture in which output that would leave the game ends up in
 * plain vectors. SetUp redirects log lines and popups into the fixture and installs fake game
 * services, and the helpers then search what was collected. No profile is loaded by SetUp: a test
 * starts the manager itself, after placing a fixture file if it needs one.
 */
#pragma once
// Shared set-up of the profile tests: the profile folder in a temporary directory, captured log
// lines, a recording analytics sink, a recording popup and a scriptable game-services account
// (support/FakeGameServices.h).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "profile/AchievementPopup.h"
#include "engine/DataFolder.h"
#include "profile/GameServices.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileFile.h"
#include "support/FakeGameServices.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

inline std::filesystem::path profileFixture(const std::string& name) {
    return std::filesystem::path(ORBAVEL_FIXTURES_DIR) / "profile" / name;
}

class ProfileTest : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        GameConfigConstants::DEBUG_LOG_ENABLED = true;
        // Cuts the line after its first ": ", so a prefix is dropped and a test can match from
        // "UTILS: " on. Both handlers capture this and may run only while the fixture exists.
        Utils::setLogSink([this](const std::string& line) { log.push_back(line.substr(line.find(": ") + 2)); });
        Utils::setAchievementPopupHandler([this](std::string_view text) { popups.emplace_back(text); });
        auto services = std::make_unique<FakeGameServices>();
        // The pointer must be taken before the move, which leaves services empty.
        gameServices = services.get();
        GameServices::install(std::move(services));
    }

    std::filesystem::path profileFile() { return DataFolder::path() / "DefaultGame"; }
    void installFixture(const std::string& name) {
        // Without overwrite_existing, copy_file reports an error when a profile is already there.
        std::filesystem::copy_file(profileFixture(name), profileFile(), std::filesystem::copy_options::overwrite_existing);
    }
    void startWithNewProfile() { ModuleGameDataManager::init(); }
    // Compares whole lines, so the expected text must be complete.
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    const std::vector<std::pair<std::string, AnalyticsData>>& events() const { return fakes.analytics->events; }
    int eventsNamed(const std::string& id) const {
        return static_cast<int>(std::count_if(events().begin(), events().end(), [&id](const auto& e) { return e.first == id; }));
    }
    static AnalyticsData oneValue(const std::string& name, std::int64_t value) { return {{name, AnalyticsValue{value}}}; }
    // Returns the manager's own object, so changes made by a test act on the current profile. An
    // unknown id throws and fails the test with its name.
    GameAchievement& achievement(std::string_view id) {
        for (GameAchievement& a : ModuleGameDataManager::getAchievements())
            if (a.Id == id) return a;
        throw std::out_of_range("no achievement " + std::string(id));
    }

    std::vector<std::string> log;
    std::vector<std::string> popups;
    // Does not own the fake; GameServices does after install.
    FakeGameServices* gameServices = nullptr;
};

}  // namespace orbavel::testing
