/*
 * Fills a scrollable list with one item per local system file and wires each item's buttons. The
 * list of names is built first; the scroller then asks for names and content by index, and each
 * name doubles as the item's place in the scene hierarchy. Online state is looked up under a key
 * made from the name. Deleting takes two steps that share the pending name, while uploading runs
 * as a coroutine that refills the item when it ends.
 */
#include "online/PopulateUpgrades.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/CoreConstants.h"
#include "common/DeviceOffline.h"
#include "common/ScreenElements.h"
#include "common/SpriteLoading.h"
#include "common/StorageFileName.h"
#include "common/Utils.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "online/OnlineSaveManager.h"
#include "online/SystemsScreenTexts.h"
#include "profile/ModuleGameDataManager.h"
#include "scene/ToastMessagesManager.h"
#include "shell/Dialogs.h"
#include "shell/Navigation.h"
#include "shell/ShareConfig.h"
#include "shell/Sharing.h"
#include "systemfiles/SystemFile.h"

namespace orbavel {

namespace {
constexpr std::string_view SCREENSHOT_EXTENSION = ".png";

// Removing a file that does not exist returns false without an error, so a system that never had a
// screenshot logs nothing. A real failure is logged, not thrown, and the caller carries on.
void removeFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::remove(file, error) && error)
        Utils::logError("cannot delete " + file.filename().string() + ": " + error.message());
}
}  // namespace

// The hierarchy path ends in "/" and each element starts with one, so id "Mars" with "/NameText"
// ends in "Scrollable/Mars/NameText".
std::string PopulateUpgrades::itemPath(std::string_view id, std::string_view element) {
    return std::string(upgradeItemsHierarchyPath).append(id).append(element);
}

Text* PopulateUpgrades::nothingHere() {
    if (Text* text = nothingHereText.get()) return text;
    return Utils::findText(notingHereTextPath);
}

void PopulateUpgrades::setNothingHereText(std::string_view text) {
    if (Text* message = nothingHere()) message->text = text;
}

void PopulateUpgrades::showLoadingIndicator(bool shown) {
    if (GameObject* indicator = loadingAnimationImage.get()) indicator->setActive(shown);
}

// Must run before items are asked for by index, because it fills saveFiles. An empty message
// clears one left from an earlier, empty listing.
int PopulateUpgrades::initAndGetNumberOfScrollableItems() {
    if (!Utils::isDeviceOffline()) OnlineSaveManager::init();
    saveFiles = populateSaveFilesList();
    setNothingHereText(saveFiles.empty() ? getNoSystemsFoundText() : std::string());
    return static_cast<int>(saveFiles.size());
}

std::vector<std::string> PopulateUpgrades::populateSaveFilesList() {
    std::vector<std::string> names;
    std::error_code error;
    // Given an error code, a folder that cannot be opened yields no entries instead of an
    // exception, so the list is simply empty.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder::path(), error)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() == Utils::SAVE_FILE_EXTENSION) names.push_back(file.stem().string());
    }
    // Folder listings come in no fixed order; players look for their systems by name.
    std::sort(names.begin(), names.end());
    return names;
}

std::string PopulateUpgrades::getNoSystemsFoundText() { return std::string(CoreConstants::LoadScreenNoOfflineSystems); }

std::string PopulateUpgrades::getScrollableItemName(int itemIndex) {
    // The index is checked as a signed number first, since a negative one cast to size_t would
    // become huge.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(saveFiles.size())) return "";
    return saveFiles[static_cast<std::size_t>(itemIndex)];
}

void PopulateUpgrades::populateScrollableItemData(int itemIndex) {
    if (itemIndex >= 0 && itemIndex < static_cast<int>(saveFiles.size()))
        populateItemData(saveFiles[static_cast<std::size_t>(itemIndex)]);
}

// Can run again for an item already on screen, as uploadSaveGame does to show the new online
// state.
void PopulateUpgrades::populateItemData(const std::string& id) {
    populateSaveNameText(id);
    populateLikesAndViewsText(id);
    populateScreenshotImage(id);
    populateOwnOnlineSystemIdentifier(id);
    addDeleteButtonAction(id);
    addLoadButtonAction(id);
    addUploadButtonAction(id);
    addShareButtonAction(id);
}

// Only the visible text is shortened. The full id stays in use for paths, files and button
// actions.
void PopulateUpgrades::populateSaveNameText(const std::string& id) {
    if (Text* name = Utils::findText(itemPath(id, saveNameTextPath))) name->text = Utils::shortenedForDisplay(id, NAME_CHARACTERS);
}

// Local files carry the bare name, while the online records are keyed by owner and name, so the
// local user's part is put in front. Lists whose ids have another form can override this.
std::string PopulateUpgrades::getSystemIdentifier(const std::string& id) {
    return OnlineSaveManager::getSystemIdentifier(OnlineSaveManager::getLocalUserIdentifier(), id);
}

void PopulateUpgrades::populateLikesAndViewsText(const std::string& id) {
    Text* line = Utils::findText(itemPath(id, viewsAndLikesTextPath));
    if (!line) return;
    const std::string key = getSystemIdentifier(id);
    if (!OnlineSaveManager::isSystemSavedOnline(key)) {
        line->text = CoreConstants::LoadScreenOfflineSystemText;
        return;
    }
    const auto [views, likes] = OnlineSaveManager::getSystemViewsAndLikes(key);
    std::string text(CoreConstants::LoadScreenOnlineViewsAndLikesText);
    // The text must contain both {0} and {1}: a placeholder that is not found makes replace throw
    // std::out_of_range. Views "12" and likes "3" take their places.
    text.replace(text.find("{0}"), 3, views);
    text.replace(text.find("{1}"), 3, likes);
    line->text = text;
}

void PopulateUpgrades::populateScreenshotImage(const std::string& id) {
    Image* image = Utils::findImage(itemPath(id, screenshotImagePath));
    if (!image) return;
    // If no picture can be loaded, the item keeps the sprite it already has.
    if (Sprite picture = Utils::getSpriteFromFile(Utils::getFullStorageFileName(id, SCREENSHOT_EXTENSION)))
        image->sprite = std::move(picture);
}

void PopulateUpgrades::populateOwnOnlineSystemIdentifier(const std::string& id) {
    Utils::showOrHideImage(Utils::findImage(itemPath(id, ownOnlineImagePath)),
                           OnlineSaveManager::isOwnOnlineSystem(getSystemIdentifier(id)));
}

Button* PopulateUpgrades::rebindButton(const std::string& id, std::string_view element, std::function<void()> action) {
    Button* button = Utils::findButton(itemPath(id, element));
    if (!button) return nullptr;
    // Items are filled more than once, and without this a single click would run the action once
    // for each filling.
    button->onClick.removeAllListeners();
    button->onClick.addListener(*this, std::move(action));
    return button;
}

void PopulateUpgrades::addDeleteButtonAction(const std::string& id) {
    // The id is captured by value because the click comes long after this call, when the string
    // behind the reference may be gone, for instance erased from saveFiles.
    rebindButton(id, deleteButtonPath, [this, id] { showDeleteSaveGameConfirmation(id); });
}

void PopulateUpgrades::addLoadButtonAction(const std::string& id) {
    rebindButton(id, loadButtonPath, [this, id] { loadSaveGame(id); });
}

void PopulateUpgrades::addUploadButtonAction(const std::string& id) {
    rebindButton(id, uploadButtonPath, [this, id] { uploadSaveGame(id); });
    // The caption depends on whether the system is known online, so it changes when the item is
    // refilled after a successful upload.
    if (Text* caption = Utils::findText(itemPath(id, uploadButtonTextPath)))
        caption->text = OnlineSaveManager::isSystemSavedOnline(getSystemIdentifier(id))
                            ? CoreConstants::LoadScreenOnlineSystemUploadButtonText
                            : CoreConstants::LoadScreenOfflineSystemUploadButtonText;
}

// Takes the name by value because the coroutine goes on after the click handler has returned.
Task<> PopulateUpgrades::uploadSaveGame(std::string saveGameName) {
    if (Utils::isDeviceOffline()) {
        Utils::showConfirmationDialogWithText(CoreConstants::ConfirmationDialogNotOnlineText);
        co_return;
    }
    // Leaving the screen during the upload can destroy this list, so the item and the indicator
    // are reached through the handle afterwards.
    const Handle<PopulateUpgrades> self(this);
    showLoadingIndicator(true);
    bool uploaded = false;
    try {
        co_await OnlineSaveManager::uploadSaveGame(saveGameName);
        // Store failures end in absent identifiers rather than an exception.
        const auto record = OnlineSaveManager::getGravitySystemInfo(getSystemIdentifier(saveGameName));
        // Both identifiers must be present: a system stored without its picture is reported as a
        // failed upload.
        uploaded = record && record->systemFileId && record->imageFileId;
    } catch (const std::exception& error) {
        Utils::logError(error);  // a local file that no longer reads: nothing was sent
        // The indicator is switched off only if the list still exists; the toast is shown either
        // way.
        if (PopulateUpgrades* list = self.get()) list->showLoadingIndicator(false);
        ToastMessagesManager::setTextToDisplay(CoreConstants::LoadScreenUploadFailedText);
        co_return;
    }
    PopulateUpgrades* list = self.get();
    if (!list) co_return;  // the screen was left meanwhile
    // Refills the item before the indicator goes, so that its views line, marker and upload
    // caption match the new state.
    list->populateItemData(saveGameName);
    list->showLoadingIndicator(false);
    ToastMessagesManager::setTextToDisplay(uploaded ? CoreConstants::LoadScreenUploadDoneText
                                                    : CoreConstants::LoadScreenUploadFailedText);
}

void PopulateUpgrades::addShareButtonAction(const std::string& id) {
    rebindButton(id, shareButtonPath, [this, id] { shareScreenshot(id); });
}

void PopulateUpgrades::shareScreenshot(const std::string& systemName) {
    Utils::shareContent(GameConfigConstants::ShareScreenshotMessageText,
                        Utils::getFullStorageFileName(systemName, SCREENSHOT_EXTENSION), this,
                        ModuleGameDataManager::PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA);
}

void PopulateUpgrades::showDeleteSaveGameConfirmation(const std::string& id) {
    GameObject* panel = deleteConfirmationDialog.get();
    if (!panel) return;
    // Remembered only when there is a panel to confirm with. deleteSaveGameConfirmed acts on this
    // name, not on the item.
    saveGameNameToDelete = id;
    panel->setActive(true);
}

void PopulateUpgrades::hideDeleteSaveGameConfirmation() {
    // Forgetting the name makes a later confirmation do nothing.
    saveGameNameToDelete.reset();
    if (GameObject* panel = deleteConfirmationDialog.get()) panel->setActive(false);
}

// Deletes the local save file and its screenshot, then the item and its entry in the list. Nothing
// here touches a copy in the online store. Without a pending name it returns at once, so a second
// confirmation has no effect.
void PopulateUpgrades::deleteSaveGameConfirmed() {
    if (!saveGameNameToDelete) return;
    const std::string name = *saveGameNameToDelete;
    if (GameObject* panel = deleteConfirmationDialog.get()) panel->setActive(false);
    try {
        removeFile(Utils::getFullStorageFileName(name, Utils::SAVE_FILE_EXTENSION));
        removeFile(Utils::getFullStorageFileName(name, SCREENSHOT_EXTENSION));
        GameObject::destroy(GameObject::find(std::string(upgradeItemsHierarchyPath).append(name)));
        std::erase(saveFiles, name);
        // Deleting the last system brings back the message that otherwise appears when the list is
        // built empty.
        if (saveFiles.empty()) setNothingHereText(getNoSystemsFoundText());
    } catch (const std::exception& error) {
        Utils::logError(error);
    }
    // Outside the try block, so the pending name is also cleared after an exception was logged.
    saveGameNameToDelete.reset();
}

void PopulateUpgrades::loadSaveGame(const std::optional<std::string>& saveGameName) {
    if (!saveGameName) return;
    try {
        std::optional<SaveGameData> system = SystemFile::loadGameDataFromFile(*saveGameName);
        // No data means the file could not be turned into a system; the player is told and stays
        // on this screen.
        if (!system) {
            ToastMessagesManager::setTextToDisplay(CoreConstants::LoadScreenDataCorruptedText);
            return;
        }
        // The data is handed over before the navigation, so it is already in place when the game
        // screen is requested. An exception from either call is only logged.
        ModuleGameDataManager::setGameSpecificData(std::move(system));
        Navigation::navigateToGame();
    } catch (const std::exception& error) {
        Utils::logError(error);
    }
}

}  // namespace orbavel
