/*
 * Fills a scrollable list from a table of games and keeps each button in step with what the device
 * has installed. initAndGetNumberOfScrollableItems builds `games`, and the methods that take an
 * index read it, so it has to run first. Screen elements are found by a path made from the game's
 * Id. updateButton serves both the first filling and each return of focus.
 */
#include "shell/PopulateMoreGames.h"

#include <exception>

#include "common/CoreConstants.h"
#include "common/DeviceOffline.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "profile/ModuleGameDataManager.h"
#include "shell/AudioManagerSingleton.h"
#include "shell/Dialogs.h"

namespace orbavel {

namespace {
GameObject* elementOf(std::string_view gameId, std::string_view path) {
    // Id "abc" with "/Image" looks up "/Canvas/Frame/VisibleRect/Scrollable/abc/Image"; callers
    // check the result for null.
    return GameObject::find(std::string(PopulateMoreGames::itemsHierarchyPath).append(gameId).append(path));
}

void openStorePage(const VantrelGameInfo& game) {
    AudioManagerSingleton::Instance().playSoundButtonClick();
    if (Utils::isDeviceOffline()) {
        Utils::showConfirmationDialogWithText(CoreConstants::ConfirmationDialogNotOnlineText);
        return;
    }
    try {
        Platform::linkOpener().openLink(std::string(game.GameUrlAndroid));
    } catch (const std::exception& e) {
        Utils::logError(e);
    }
}
}  // namespace

std::string PopulateMoreGames::packageNameOf(const VantrelGameInfo& game) {
    const std::string_view link = game.GameUrlAndroid;
    // A link ending in "?id=com.example.game" gives "com.example.game". Without any "=" the result
    // is empty, which updateButton treats as not installed.
    const auto equals = link.find_last_of('=');
    return std::string(equals == std::string_view::npos ? std::string_view{} : link.substr(equals + 1));
}

int PopulateMoreGames::initAndGetNumberOfScrollableItems() {
    games.clear();
    // The entry whose store link equals this game's own is left out, so an index into `games` can
    // differ from one into the table.
    for (const VantrelGameInfo& game : CoreConstants::VantrelGames)
        if (game.GameUrlAndroid != GameConfigConstants::GameUrlAndroid) games.push_back(game);
    return static_cast<int>(games.size());
}

std::string PopulateMoreGames::getScrollableItemName(int itemIndex) {
    // A negative index turns into a huge size_t, so at() throws for it just as for one past the
    // end.
    return std::string(games.at(static_cast<std::size_t>(itemIndex)).Id);
}

void PopulateMoreGames::populateScrollableItemData(int itemIndex) {
    const VantrelGameInfo& game = games.at(static_cast<std::size_t>(itemIndex));
    if (GameObject* name = elementOf(game.Id, "/ItemNameText"))
        if (Text* text = name->getComponent<Text>()) text->text = game.Name;
    if (GameObject* picture = elementOf(game.Id, "/Image"))
        if (Image* image = picture->getComponent<Image>())
            image->sprite = Resources::loadTexture(std::string(CoreConstants::CORE_IMAGES_PATH).append(game.Id));
    updateButton(game);
}

void PopulateMoreGames::onApplicationFocus(bool focused) {
    if (!focused) return;
    for (const VantrelGameInfo& game : games) updateButton(game);
}

void PopulateMoreGames::updateButton(const VantrelGameInfo& game) {
    GameObject* element = elementOf(game.Id, "/ItemButton");
    Button* button = element ? element->getComponent<Button>() : nullptr;
    Text* text = element ? element->getComponentInChildren<Text>() : nullptr;
    if (!button || !text) return;
    // This method runs again whenever focus returns; without the removal, listeners would pile up
    // and one click would open the page several times.
    button->onClick.removeAllListeners();
    const std::string package = packageNameOf(game);
    if (!package.empty() && Platform::packageLookup().isInstalled(package)) {
        // Set to 1 rather than increased, so repeated checks do not count the game twice.
        ModuleGameDataManager::setPlayerStatistics(game.Id, 1);
        button->interactable = false;
        text->text = CoreConstants::MoreGamesInstalledText;
        return;
    }
    button->interactable = true;
    text->text = CoreConstants::MoreGamesGetItText;
    // The lambda holds its own copy of `game`, because the entry in `games` is destroyed when the
    // list is rebuilt.
    button->onClick.addListener(*this, [game] { openStorePage(game); });
}

}  // namespace orbavel
