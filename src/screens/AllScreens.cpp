/*
 * Keeps one table that pairs each screen's name with the function that builds it. registerScreens
 * sets up the shared resources, dialog, templates and links, then hands every table row to the
 * engine's registry. screenNames reads the same table, so the names it lists cannot drift from
 * those registered.
 */
#include "screens/AllScreens.h"

#include "common/CoreConstants.h"
#include "engine/Screens.h"
#include "screens/GameScene.h"
#include "screens/InstallShellLinks.h"
#include "screens/MainScreen.h"
#include "screens/MoreGamesScreen.h"
#include "screens/SettingsDialog.h"
#include "screens/ShopScreen.h"
#include "screens/SplashScreen.h"
#include "screens/UpgradesItems.h"
#include "screens/UpgradesScreen.h"
#include "shell/ShellResources.h"

namespace orbavel::screens {

namespace {
struct ScreenEntry {
    std::string_view name;
    void (*build)();
};
const ScreenEntry SCREENS[] = {
    {CoreConstants::SCENE_SPLASH_SCREEN, &buildSplashScreen},
    {CoreConstants::SCENE_MAIN_MENU, &buildMainScreen},
    {CoreConstants::SCENE_GAME, &buildGameScene},
    {CoreConstants::SCENE_UPGRADES, &buildUpgradesScreen},
    {CoreConstants::SCENE_SHOP, &buildShopScreen},
    {CoreConstants::SCENE_MORE_GAMES, &buildMoreGamesScreen},
};
}  // namespace

void registerScreens() {
    shell::registerShellResources();
    registerSettingsDialog();
    registerAchievementTemplates();
    installShellLinks();
    for (const ScreenEntry& screen : SCREENS) Screens::add(std::string(screen.name), screen.build);
}

const std::vector<std::string>& screenNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls do no work.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ScreenEntry& screen : SCREENS) all.emplace_back(screen.name);
        return all;
    }();
    return names;
}

}  // namespace orbavel::screens
