#pragma once
// Shell tests start with a fresh profile in the test's data folder, debug logging captured, and
// stand-in screens under every screen name that record their builds.
#include <string>
#include <vector>

#include "common/CoreConstants.h"
#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "engine/Screens.h"
#include "profile/ModuleGameDataManager.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

class ShellTest : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        ModuleGameDataManager::init();
        GameConfigConstants::DEBUG_LOG_ENABLED = true;
        Utils::setLogSink([this](const std::string& line) { log.push_back(line); });
        for (std::string_view name : {CoreConstants::SCENE_SPLASH_SCREEN, CoreConstants::SCENE_MAIN_MENU,
                                      CoreConstants::SCENE_GAME, CoreConstants::SCENE_UPGRADES,
                                      CoreConstants::SCENE_SHOP, CoreConstants::SCENE_MORE_GAMES}) {
            // The name is captured by value, because the loop variable is gone when the screen is
            // built.
            Screens::override(std::string(name), [this, name] { built.emplace_back(name); });
        }
    }
    // Matches any part of any line captured since the start or since `log` was last cleared.
    bool logged(const std::string& part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // The scene's name is the key of the event's data and its value is 1, so {"Main": 1} yields
    // "Main". Other events are skipped; a value of another type would make std::get throw.
    std::vector<std::string> sceneLoadedEvents() const {
        std::vector<std::string> scenes;
        for (const auto& [name, data] : fakes.analytics->events) {
            if (name != "Scene Loaded") continue;
            for (const auto& [key, value] : data) {
                if (std::get<std::int64_t>(value) == 1) scenes.push_back(key);
            }
        }
        return scenes;
    }
    std::vector<std::string> log;
    std::vector<std::string> built;  // screens built, in order
};

}  // namespace orbavel::testing
