// Every screen, in every state a player opens, on the four window shapes the game supports:
// no control is cut off by the window's edge and no two controls cover each other.
#include <functional>
#include <sstream>

#include "engine/Display.h"
#include "engine/ui/Toggle.h"
#include "scene/MenuManager.h"
#include "screens/ControlLayout.h"
#include "screens/GameSceneTest.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

struct WindowSize {
    int width, height;
};
constexpr WindowSize SIZES[] = {{1280, 720}, {1920, 1080}, {800, 600}, {720, 1280}};

class ScreenLayout : public testing::GameSceneTest {
protected:
    // Lists every fault of the controls shown now; empty when the layout is sound.
    static std::string layoutFaults() {
        const std::vector<testing::ShownControl> controls = testing::shownControls();
        std::ostringstream faults;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Rect& r = controls[i].rect;
            if (!testing::insideWindow(r)) {
                faults << controls[i].path << " leaves the window: [" << r.x << ", " << r.y << ", " << r.width << ", "
                       << r.height << "]\n";
            }
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (testing::overlaps(r, controls[j].rect)) {
                    faults << controls[i].path << " overlaps " << controls[j].path << "\n";
                }
            }
        }
        return faults.str();
    }

    void checkEverySize(std::string_view screen, const std::function<void()>& open = {}) {
        for (const WindowSize& size : SIZES) {
            SCOPED_TRACE(::testing::Message() << screen << " at " << size.width << "x" << size.height);
            Display::setSize(size.width, size.height);
            openScreen(screen);
            if (open) open();
            runFrames(30);  // panels and dialogs finish fading in
            if (open) EXPECT_FALSE(testing::shownControls().empty());  // the state opened shows its controls
            EXPECT_EQ(layoutFaults(), "");
        }
    }
    static void openMenu(std::string_view toggle) {
        tap("/Canvas/Menu/" + std::string(toggle));
    }
};

TEST_F(ScreenLayout, EveryScreenFitsEveryWindowAsItOpens) {
    for (const std::string& screen : screens::screenNames()) checkEverySize(screen);
}

TEST_F(ScreenLayout, GameSceneMenusFitEveryWindow) {
    const char* menus[] = {"AddMenuToggle", "RemoveMenuToggle", "RotateMenuToggle", "OptionsMenuToggle"};
    for (const char* menu : menus) {
        SCOPED_TRACE(menu);
        checkEverySize("GameScene", [menu] {
            openMenu(menu);
            EXPECT_TRUE(control<Toggle>("/Canvas/Menu/" + std::string(menu)).isOn());
        });
    }
}

TEST_F(ScreenLayout, GameSceneDialogsFitEveryWindow) {
    checkEverySize("GameScene", [] {
        tap("/Canvas/Menu/SaveButton");
        EXPECT_TRUE(object("/Canvas/Menu/SaveGamePanel").activeSelf());
    });
    checkEverySize("GameScene", [] {
        openMenu("OptionsMenuToggle");
        runFrames(30);
        tap("/Canvas/Menu/OptionsMenu/SinglePlanetOptionsToggle");
        ASSERT_FALSE(PlanetsModel::planets.empty());
        MenuManager::showOptionsForPlanet(*PlanetsModel::planets.front());
        EXPECT_TRUE(object("/Canvas/Menu/SinglePlanetOptionsDialog").activeSelf());
    });
    checkEverySize("GameScene", [] {
        tap("/Canvas/Menu/SettingsButton");
        EXPECT_NE(GameObject::find("/Canvas/SettingsDialog"), nullptr);
    });
}

TEST_F(ScreenLayout, MainSettingsDialogFitsEveryWindow) {
    checkEverySize("Main", [] {
        tap("/Canvas/SettingsButton");
        EXPECT_NE(GameObject::find("/Canvas/SettingsDialog"), nullptr);
    });
}

}  // namespace
}  // namespace orbavel
