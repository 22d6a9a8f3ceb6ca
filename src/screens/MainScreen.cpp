#include "screens/MainScreen.h"

#include <string_view>
#include <vector>

#include "common/CoreConstants.h"
#include "engine/Screens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ResponsiveLayout.h"
#include "profile/PlayerLevelUpdate.h"
#include "scene/SettingsDisplay.h"
#include "screens/MenuBackdrop.h"
#include "screens/Profile.h"
#include "screens/ScreenAudio.h"
#include "screens/UiKit.h"
#include "shell/BackButtonExit.h"
#include "shell/GameplayManager.h"
#include "shell/NavigationMB.h"

namespace orbavel::screens {

using ui::at;

namespace {

struct Destination {
    const char* name;
    const char* caption;
    std::string_view screen;
    void (NavigationMB::*open)();
};
const Destination DESTINATIONS[] = {
    {"MySystemsButton", "My systems", CoreConstants::SCENE_UPGRADES, &NavigationMB::navigateToUpgrades},
    {"OnlineSystemsButton", "Online systems", CoreConstants::SCENE_UPGRADES, &NavigationMB::navigateToUpgradesOnline},
    {"LeaderboardButton", "Leaderboard", CoreConstants::SCENE_UPGRADES,
     &NavigationMB::navigateToUpgradesSystemsLeaderboard},
    {"AchievementsButton", "Achievements", CoreConstants::SCENE_UPGRADES, &NavigationMB::navigateToAchievements},
    {"SkinsButton", "Skins", CoreConstants::SCENE_SHOP, &NavigationMB::navigateToShopSkins},
    {"MoreGamesButton", "More games", CoreConstants::SCENE_MORE_GAMES, &NavigationMB::navigateToMoreGames},
};

GameObject& comingSoonPanel(GameObject& canvas) {
    Image& back = ui::panel(canvas, "ComingSoonPanel", at(0.5f, 0.5f, 0.0f, 0.0f, 520.0f, 220.0f), ui::DIALOG);
    GameObject& panel = back.gameObject();
    ui::label(panel, "Title", at(0.5f, 1.0f, 0.0f, -24.0f, 480.0f, 40.0f), "Coming soon", 30);
    ui::label(panel, "Text", at(0.5f, 1.0f, 0.0f, -72.0f, 480.0f, 50.0f),
              "This part of the game is not in this build yet", 18);
    Button& close = ui::dialogButton(panel, "CloseButton", at(0.5f, 0.0f, 0.0f, 20.0f, 160.0f, 50.0f), "Ok");
    close.onClick.addListener([object = Handle<GameObject>(panel)] {
        if (GameObject* p = object.get()) p->setActive(false);
    });
    panel.setActive(false);
    return panel;
}

}  // namespace

void buildMainScreen() {
    ensureProfile();
    addMenuBackdrop();
    GameObject& canvas = ui::canvas("Canvas", 0);
    NavigationMB& navigation = canvas.addComponent<NavigationMB>();
    GameplayManager& gameplay = canvas.addComponent<GameplayManager>();
    canvas.addComponent<BackButtonExit>();  // the back key asks before leaving the game
    addScreenAudio(canvas, ScreenMusic::Menus);

    ui::label(canvas, "Title", at(0.5f, 1.0f, 0.0f, -70.0f, 680.0f, 90.0f), "ORBAVEL", 72);
    ui::label(canvas, "Subtitle", at(0.5f, 1.0f, 0.0f, -160.0f, 680.0f, 36.0f), "Build a planetary system by touch", 22,
              TextAnchor::MiddleCenter, ui::MUTED);
    Button& start = ui::button(canvas, "StartButton", at(0.5f, 0.5f, 0.0f, 20.0f, 320.0f, 84.0f), "Start", 36, "play");
    start.onClick.addListener(gameplay, [&gameplay] { gameplay.startGame(); });
    Button& settings =
        ui::button(canvas, "SettingsButton", at(0.5f, 0.5f, 0.0f, -70.0f, 320.0f, 56.0f), "Settings", 24, "settings");
    SettingsDisplay& display = settings.gameObject().addComponent<SettingsDisplay>();
    settings.onClick.addListener(display, [&display] { display.showSettingsDialog(); });

    GameObject& soon = comingSoonPanel(canvas);
    std::vector<Handle<GameObject>> row;
    for (const Destination& to : DESTINATIONS) {
        Button& button = ui::button(canvas, to.name, at(0.5f, 0.0f, 0.0f, 0.0f, 164.0f, 52.0f), to.caption, 18);
        row.emplace_back(&button.gameObject());
        button.onClick.addListener(navigation, [&navigation, to, panel = Handle<GameObject>(soon)] {
            if (Screens::exists(to.screen)) (navigation.*to.open)();
            else if (GameObject* p = panel.get()) p->setActive(true);
        });
    }
    Text& level = ui::label(canvas, "PlayerLevelText", at(0.0f, 1.0f, 20.0f, -20.0f, 220.0f, 44.0f), "", 24,
                            TextAnchor::MiddleLeft, ui::ACCENT);
    canvas.addComponent<PlayerLevelUpdate>().snakeLevelText = &level;
    Button& quit = ui::button(canvas, "ExitButton", at(1.0f, 1.0f, -20.0f, -20.0f, 100.0f, 44.0f), "Exit", 18);
    quit.onClick.addListener(navigation, [&navigation] { navigation.exitGame(); });
    // The way to every other screen runs along the bottom, in as many rows as the width needs.
    ResponsiveLayout& layout = canvas.addComponent<ResponsiveLayout>();
    layout.arrange = [row](Vector2 size) {
        std::vector<GameObject*> buttons;
        for (const Handle<GameObject>& b : row) {
            if (GameObject* shown = b.get()) buttons.push_back(shown);
        }
        ui::flow(buttons, {{0.5f, 0.0f}, {0.0f, 40.0f}, size.x - 32.0f, Vector2(12.0f)});
    };
    layout.arrangeNow();
}

}  // namespace orbavel::screens
