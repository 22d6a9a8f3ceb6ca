/*
 * Holds the scene's menu state in static members and keeps the help overlays in step with it.
 * Changing the active menu or the help flag through the methods here ends in
 * switchHelpOnOffForActiveMenu, which sets the overlays again; a direct write to either field
 * needs that call afterwards. The options dialog is reached through a registered toggle, dialog
 * and opener, which reset drops together.
 */
#include "scene/MenuManager.h"

#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/ui/Toggle.h"
#include "profile/ModuleGameDataManager.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&MenuManager::reset);
}

void MenuManager::reset() {
    ShowHelpItems = false;
    ActiveMenu = Menu::None;
    SinglePlanetOptionsToggle.clear();
    SinglePlanetOptionsDialog.clear();
    singlePlanetOptionsOpener = nullptr;
    planetToAddIndex = 1;
}

void MenuManager::setActiveMenu(Menu menu) {
    ActiveMenu = menu;
    switchHelpOnOffForActiveMenu();
}

// Maps the one-based choice evenly onto 0 to 1. With five masses steps is 4, so choice 1 gives 0,
// choice 3 gives 2 / 4 = 0.5 and choice 5 gives 1.
float MenuManager::planetToAddSizePercentage() {
    const auto steps = static_cast<std::int32_t>(PlanetsModel::AVAILABLE_MASSES.size()) - 1;
    // Also catches the asteroid cloud's -1, which has no place on the mass ladder.
    if (planetToAddIndex < 1 || planetToAddIndex > steps + 1) return 0.0f;
    return static_cast<float>(planetToAddIndex - 1) / static_cast<float>(steps);
}

bool MenuManager::isAddingAsteroidsCloudEnabled() { return planetToAddIndex == PlanetsModel::ASTEROID_CLOUD_ID; }

bool MenuManager::isSinglePlanetOptionsActive() {
    const Toggle* toggle = SinglePlanetOptionsToggle.get();
    return toggle != nullptr && toggle->isOn();
}

void MenuManager::showOptionsForPlanet(Planet& planet) {
    if (!isSinglePlanetOptionsActive() || !SinglePlanetOptionsDialog || !singlePlanetOptionsOpener) return;
    singlePlanetOptionsOpener(planet);
}

void MenuManager::switchHelpOnOffForMenu(Menu menu, bool showHelp) {
    const Vector3 scale(showHelp ? 1.0f : 0.0f);
    for (GameObject* overlay : GameObject::findGameObjectsWithTag(helpTagOf(menu))) {
        overlay->transform().setLocalScale(scale);
    }
}

void MenuManager::switchHelpOnOffForActiveMenu() {
    // Goes through the whole menu list, not just the active one, so the overlays of the menu just
    // left are scaled to 0.
    for (Menu menu : ALL_MENUS) switchHelpOnOffForMenu(menu, menu == ActiveMenu && ShowHelpItems);
}

void MenuManager::switchHelpOnOff(bool showHelp) {
    ShowHelpItems = showHelp;
    switchHelpOnOffForActiveMenu();
    if (!showHelp) ModuleGameDataManager::setUserDataValue(ModuleGameDataManager::USER_DATA_SHOW_TUTORIAL_ID, "false");
}

}  // namespace orbavel
