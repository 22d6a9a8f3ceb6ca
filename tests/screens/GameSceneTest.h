#pragma once
// Fixture for the playable screens: every screen registered as the game registers them, a fresh
// profile in the test's data folder of a player past the first runs (two starts, so the tutorial
// does not cover Main; first-run tests set the count themselves), a 1280 × 720 display, and taps
// that reach the interface through the engine's touch routing exactly as mouse clicks from the
// front end do.
#include <string>
#include <string_view>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "profile/ModuleGameDataManager.h"
#include "scene/ToastMessagesManager.h"
#include "screens/AllScreens.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

class GameSceneTest : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        Display::setSize(1280, 720);
        screens::registerScreens();
        ModuleGameDataManager::init();
        ModuleGameDataManager::setPlayerStatistics(ModuleGameDataManager::PLAYER_STAT_PLAYER_LOGINS, 2);
    }
    void TearDown() override {
        resetAllHolders();
        OrbavelTest::TearDown();
    }

    static void openScreen(std::string_view name) {
        ASSERT_TRUE(Screens::loadNow(name));
        runFrames(2);
    }

    static GameObject& object(std::string_view path) {
        GameObject* found = GameObject::find(path);
        if (!found) throw std::runtime_error("no object at " + std::string(path));
        return *found;
    }
    template <class T> static T& control(std::string_view path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such control at " + std::string(path));
        return *found;
    }

    static Vector2 centreOf(std::string_view path) { return RectTransform::of(&object(path))->screenRect().center(); }
    static void tapAt(Vector2 at) {
        Input::fingerDown(0, at);
        runFrames(1);
        Input::fingerUp(0, at);
        runFrames(1);
    }
    static void tap(std::string_view path) { tapAt(centreOf(path)); }

    // The latest toast: posted and not yet taken, else the one in the toast field.
    static std::string pendingToast() {
        if (ToastMessagesManager::textToDisplay) return *ToastMessagesManager::textToDisplay;
        return control<Text>("/Canvas/ToastText").text;
    }
};

}  // namespace orbavel::testing
