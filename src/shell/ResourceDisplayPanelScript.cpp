/*
 * Writes player statistics as plain numbers into text elements found by name beneath the panel.
 * Both fill methods share one helper that looks up the element, then its Text, and only then asks
 * the profile for the value. The static refreshers start from a scene path instead and end quietly
 * when the object or its panel component is absent.
 */
#include "shell/ResourceDisplayPanelScript.h"

#include <string>

#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "profile/ModuleGameDataManager.h"

namespace orbavel {

namespace {
// An element that is missing or carries no Text is skipped, so a panel may be laid out with just
// one of the amounts.
void showStatistic(GameObject& panel, std::string_view elementName, std::string_view statistic) {
    GameObject* element = panel.findInSubtree(elementName);
    Text* text = element ? element->getComponent<Text>() : nullptr;
    if (!text) return;
    text->text = std::to_string(ModuleGameDataManager::getPlayerStatisticIfAvailable(statistic));
}
}  // namespace

void ResourceDisplayPanelScript::populateAmounts() {
    populateCoinsAmount();
    populateEnergyAmount();
}

void ResourceDisplayPanelScript::populateCoinsAmount() {
    showStatistic(gameObject(), "CoinsAmountText", ModuleGameDataManager::PLAYER_STAT_VIRTUAL_COINS);
}

void ResourceDisplayPanelScript::populateEnergyAmount() {
    showStatistic(gameObject(), "EnergyAmountText", ModuleGameDataManager::PLAYER_STAT_VIRTUAL_GEMS);
}

void ResourceDisplayPanelScript::updatePanelContent(std::string_view path) {
    GameObject* object = GameObject::find(path);
    if (!object) return;
    if (auto* panel = object->getComponent<ResourceDisplayPanelScript>()) panel->populateAmounts();
}

void Utils::updateResourcesPanel() {
    try {
        GameObject* object = GameObject::find("Canvas/ResourceDisplayPanel");
        if (!object) return;
        // Only the coins are rewritten here; the other amount keeps its old number until
        // populateAmounts runs again.
        if (auto* panel = object->getComponent<ResourceDisplayPanelScript>()) panel->populateCoinsAmount();
    } catch (const std::exception& e) {
        logError(e);
    }
}

}  // namespace orbavel
