// Every screen, in every state a player opens, on the four window shapes the game supports:
// no control is cut off by the window's edge, no two controls cover each other, and the
// messages that float over the screen (toasts, the achievement banner) cover no control.
#include <functional>
#include <sstream>

#include "engine/Display.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "profile/AchievementPopup.h"
#include "scene/MenuManager.h"
#include "screens/ControlLayout.h"
#include "screens/GameSceneTest.h"
#include "shell/SaveFailureNotice.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

struct WindowSize {
    int width, height;
};
constexpr WindowSize SIZES[] = {{1280, 720}, {1920, 1080}, {800, 600}, {720, 1280}};

constexpr std::string_view TOAST = "/Canvas/ToastText";
constexpr std::string_view BANNER = "/Canvas/AchievementPopup/Panel";

using Open = std::function<void()>;

class ScreenLayout : public testing::GameSceneTest {
protected:
    // Lists every fault of the controls shown now; empty when the layout is sound.
    static std::string layoutFaults() {
        const std::vector<testing::NamedControl> controls = testing::namedControls();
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

    // Lists the controls the shown message at `path` covers, and whether it leaves the window.
    static std::string messageFaults(std::string_view path) {
        const GameObject* message = GameObject::find(path);
        if (!message || CanvasGroup::effectiveAlpha(*message) <= 0.0f) return std::string(path) + " is not shown\n";
        const Rect r = RectTransform::of(message)->screenRect();
        std::ostringstream faults;
        if (!testing::insideWindow(r)) {
            faults << path << " leaves the window: [" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]\n";
        }
        for (const testing::NamedControl& control : testing::namedControls()) {
            if (testing::overlaps(r, control.rect)) faults << path << " covers " << control.path << "\n";
        }
        return faults.str();
    }

    static Rect screenRectOf(std::string_view path) { return RectTransform::of(&object(path))->screenRect(); }

    static void forEverySize(std::string_view screen, const Open& open, const std::function<void()>& check) {
        for (const WindowSize& size : SIZES) {
            SCOPED_TRACE(::testing::Message() << screen << " at " << size.width << "x" << size.height);
            Display::setSize(size.width, size.height);
            openScreen(screen);
            if (open) open();
            runFrames(30);  // panels and dialogs finish fading in
            check();
        }
    }

    static void checkEverySize(std::string_view screen, const Open& open = {}) {
        forEverySize(screen, open, [open] {
            if (open) {
                EXPECT_FALSE(testing::namedControls().empty());  // the state opened shows its controls
            }
            EXPECT_EQ(layoutFaults(), "");
        });
    }

    // A toast (where the screen has a toast field) and an achievement banner, shown together. On a
    // screen as it opens there is room for both apart; with a dialog open the banner may have to
    // cover the toast rather than a control.
    static void checkMessagesEverySize(std::string_view screen, const Open& open = {}) {
        forEverySize(screen, open, [apart = !open] {
            const bool toasts = GameObject::find(TOAST) != nullptr;
            if (toasts) ToastMessagesManager::setTextToDisplay("a message of two lines,\nas long as a toast gets");
            Utils::showAchievementPopup("First Planet!");
            runFrames(45);  // both have settled in full view
            if (toasts) {
                EXPECT_EQ(messageFaults(TOAST), "");
            }
            EXPECT_EQ(messageFaults(BANNER), "");
            if (toasts && apart) {
                EXPECT_FALSE(testing::overlaps(screenRectOf(TOAST), screenRectOf(BANNER)));
            }
        });
    }

    static void openMenu(std::string_view toggle) { tap("/Canvas/Menu/" + std::string(toggle)); }

    static constexpr const char* MENUS[] = {"AddMenuToggle", "RemoveMenuToggle", "RotateMenuToggle",
                                            "OptionsMenuToggle"};
    static Open openingMenu(const char* menu) {
        return [menu] {
            openMenu(menu);
            EXPECT_TRUE(control<Toggle>("/Canvas/Menu/" + std::string(menu)).isOn());
        };
    }

    struct Dialog {
        const char* name;
        Open open;
    };
    static void openBodyOptions() {
        openMenu("OptionsMenuToggle");
        runFrames(30);
        tap("/Canvas/Menu/OptionsMenu/SinglePlanetOptionsToggle");
        ASSERT_FALSE(PlanetsModel::planets.empty());
        MenuManager::showOptionsForPlanet(*PlanetsModel::planets.front());
        EXPECT_TRUE(object("/Canvas/Menu/SinglePlanetOptionsDialog").activeSelf());
    }
    static std::vector<Dialog> gameSceneDialogs() {
        return {
            {"save",
             [] {
                 tap("/Canvas/Menu/SaveButton");
                 EXPECT_TRUE(object("/Canvas/Menu/SaveGamePanel").activeSelf());
             }},
            {"body options", openBodyOptions},
            {"list of looks",
             [] {
                 openBodyOptions();
                 runFrames(2);
                 tap("/Canvas/Menu/SinglePlanetOptionsDialog/ChangePlanetTypeButton");
                 EXPECT_TRUE(object("/Canvas/Menu/SinglePlanetOptionsDialog/PlanetTypesScrollFrame").activeSelf());
             }},
            {"settings",
             [] {
                 tap("/Canvas/Menu/SettingsButton");
                 EXPECT_NE(GameObject::find("/Canvas/SettingsDialog"), nullptr);
             }},
            {"shortcuts help",
             [] {
                 Input::pressKey("?");
                 runFrames(1);
                 EXPECT_TRUE(object("/Canvas/ShortcutsHelp").activeSelf());
             }},
        };
    }
    // Each menu open, then each dialog.
    static void forEveryGameSceneState(const std::function<void(const Open&)>& run) {
        for (const char* menu : MENUS) {
            SCOPED_TRACE(menu);
            run(openingMenu(menu));
        }
        for (const Dialog& dialog : gameSceneDialogs()) {
            SCOPED_TRACE(dialog.name);
            run(dialog.open);
        }
    }
};

TEST_F(ScreenLayout, EveryScreenFitsEveryWindowAsItOpens) {
    for (const std::string& screen : screens::screenNames()) checkEverySize(screen);
}

TEST_F(ScreenLayout, GameSceneMenusAndDialogsFitEveryWindow) {
    forEveryGameSceneState([](const Open& open) { checkEverySize("GameScene", open); });
}

TEST_F(ScreenLayout, MainSettingsDialogFitsEveryWindow) {
    checkEverySize("Main", [] {
        tap("/Canvas/SettingsButton");
        EXPECT_NE(GameObject::find("/Canvas/SettingsDialog"), nullptr);
    });
}

TEST_F(ScreenLayout, MessagesCoverNoControlOnAnyScreen) {
    for (const std::string& screen : screens::screenNames()) checkMessagesEverySize(screen);
}

TEST_F(ScreenLayout, MessagesCoverNoControlOfAnOpenMenuOrDialog) {
    forEveryGameSceneState([](const Open& open) { checkMessagesEverySize("GameScene", open); });
}

// The notices are dialogs of their own: they fit the window, and a message shown with one open
// leaves its button free.
TEST_F(ScreenLayout, NoticesFitEveryWindowAndMessagesLeaveThemFree) {
    const Open profileNotice = [] {
        ModuleGameDataManager::keptUnreadableProfile = std::filesystem::path("folder/profile.dat.unreadable");
    };
    for (const bool savingFailed : {false, true}) {
        SCOPED_TRACE(savingFailed ? "save failure on Upgrades" : "unreadable profile on Main");
        const std::string_view screen = savingFailed ? "Upgrades" : "Main";
        const Open before = savingFailed ? Open([] {
            SaveFailureNotice::reportSaved();  // each window size its own failure, told once
            SaveFailureNotice::reportFailedSave();
        }) : profileNotice;
        for (const WindowSize& size : SIZES) {
            SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
            Display::setSize(size.width, size.height);
            before();
            openScreen(screen);
            runFrames(30);
            ASSERT_NE(GameObject::find("/Canvas/ConfirmationDialog/Frame/OkButton"), nullptr);
            EXPECT_EQ(layoutFaults(), "");
            if (GameObject::find(TOAST)) ToastMessagesManager::setTextToDisplay("a toast over the notice");
            Utils::showAchievementPopup("First Planet!");
            runFrames(45);
            if (GameObject::find(TOAST)) {
                EXPECT_EQ(messageFaults(TOAST), "");
            }
            EXPECT_EQ(messageFaults(BANNER), "");
            GameObject::destroy(GameObject::find("/Canvas/ConfirmationDialog"));
            runFrames(1);
        }
    }
}

}  // namespace
}  // namespace orbavel
