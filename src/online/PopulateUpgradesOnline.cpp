/*
 * Runs the list of online systems from the search to opening one in the game. A search clears
 * foundSystems, waits for the store and appends the keys it found, after which the scroll items
 * are rebuilt and each is filled by key from the records of OnlineSaveManager. Downloaded pictures
 * wait in updateImageAction until update() takes them out, one per call. The coroutines hold a
 * Handle to the list and ask it after waiting, since the screen may be closed by then.
 */
#include "online/PopulateUpgradesOnline.h"

#include <algorithm>
#include <string_view>

#include "common/CoreConstants.h"
#include "common/DeviceOffline.h"
#include "common/KeyValueRows.h"
#include "common/NumberText.h"
#include "common/ScreenElements.h"
#include "common/SpriteLoading.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "online/OnlineSaveManager.h"
#include "online/SystemsScreenTexts.h"
#include "profile/ModuleGameDataManager.h"
#include "scene/ToastMessagesManager.h"
#include "shell/Dialogs.h"
#include "shell/Navigation.h"
#include "systemfiles/SystemFile.h"

namespace orbavel {

namespace {
void showCorruptedToast() { ToastMessagesManager::setTextToDisplay(CoreConstants::LoadScreenDataCorruptedText); }
}  // namespace

// The leaderboard calls this with false after the base init has shown the controls.
void PopulateUpgradesOnline::showSearchControls(bool shown) {
    setShown(searchButton, shown);
    setShown(searchMySystemsButton, shown);
    setShown(searchRandomSystemButton, shown);
    setShown(searchTextField, shown);
}

int PopulateUpgradesOnline::initAndGetNumberOfScrollableItems() {
    showSearchControls(true);
    const int count = PopulateUpgrades::initAndGetNumberOfScrollableItems();
    // The hint on how to search stands only while there are no items; otherwise the text is
    // emptied.
    if (nothingHere()) setNothingHereText(count > 0 ? std::string_view() : CoreConstants::LoadScreenSearchOnlineSystems);
    return count;
}

std::string PopulateUpgradesOnline::getNoSystemsFoundText() { return std::string(CoreConstants::LoadScreenNoOnlineSystems); }

void PopulateUpgradesOnline::populateSaveNameText(const std::string& key) {
    if (Text* name = Utils::findText(itemPath(key, saveNameTextPath)))
        name->text = Utils::shortenedForDisplay(OnlineSaveManager::getDisplayName(key), NAME_CHARACTERS);
}

void PopulateUpgradesOnline::populateScreenshotImage(const std::string& key) { downloadScreenshot(key); }

// The item's picture is held through a Handle too, because a new search can rebuild the items
// while the download is running.
Task<> PopulateUpgradesOnline::downloadScreenshot(std::string key) {
    const Handle<Image> image = Utils::findImage(itemPath(key, screenshotImagePath));
    const std::shared_ptr<GravitySystemInfo> record = OnlineSaveManager::getGravitySystemInfo(key);
    if (!image || !record || !record->imageFileId) co_return;  // the template's picture stays
    const Handle<PopulateUpgradesOnline> self(this);
    try {
        std::optional<std::string> bytes =
            co_await OnlineSaveManager::downloadFileSync(*record->imageFileId, OnlineSaveManager::CONTENT_TYPE_IMAGE);
        PopulateUpgradesOnline* list = self.get();
        // The bytes are only queued here and decoded later in update(), so several downloads
        // ending together do not all decode at once.
        if (bytes && list) list->updateImageAction.push_back({std::move(*bytes), image});
    } catch (const std::exception& error) {
        Utils::logError(error);
    }
}

void PopulateUpgradesOnline::update() {
    if (updateImageAction.empty()) return;
    // The entry is moved out before pop_front destroys it, and the raw pointer below stays valid
    // because next owns the bytes until the function ends.
    const UpdateImageInfo next = std::move(updateImageAction.front());
    updateImageAction.pop_front();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(next.imageData.data());
    Sprite picture = Utils::getSpriteFromBytes({bytes, next.imageData.size()});
    // A picture that cannot be decoded, or whose item is gone, is dropped; its queue entry has
    // already been removed, so it is not tried again.
    if (Image* image = next.imageToUpdate.get(); image && picture) image->sprite = std::move(picture);
}

void PopulateUpgradesOnline::addDeleteButtonAction(const std::string& key) {
    // Online systems cannot be deleted from here.
    if (Button* button = Utils::findButton(itemPath(key, deleteButtonPath))) button->gameObject().setActive(false);
}

void PopulateUpgradesOnline::addShareButtonAction(const std::string& key) {
    if (!OnlineSaveManager::isOwnOnlineSystem(key)) {
        if (Button* button = Utils::findButton(itemPath(key, shareButtonPath))) button->gameObject().setActive(false);
        return;
    }
    // The lambda owns a copy of the key, since the reference ends with this call, and it looks the
    // display name up at the click.
    rebindButton(key, shareButtonPath, [this, key] { shareScreenshot(OnlineSaveManager::getDisplayName(key)); });
}

// A like is possible while the local user's identifier is not among the record's likes: an empty
// list allows it, a list already holding the identifier does not. Without a record there is
// nothing to like.
bool PopulateUpgradesOnline::isLikeEnabledForSystem(const std::shared_ptr<GravitySystemInfo>& record) {
    if (!record) return false;
    const std::string me = OnlineSaveManager::getLocalUserIdentifier();
    return std::find(record->likes.begin(), record->likes.end(), me) == record->likes.end();
}

void PopulateUpgradesOnline::addUploadButtonAction(const std::string& key) {
    Button* button = Utils::findButton(itemPath(key, uploadButtonPath));
    if (!button) return;
    // An item can be populated more than once. Without this, each pass would add another listener
    // and a single click would push several likes.
    button->onClick.removeAllListeners();
    const bool enabled = isLikeEnabledForSystem(OnlineSaveManager::getGravitySystemInfo(key));
    button->interactable = enabled;
    if (enabled) button->onClick.addListener(*this, [this, key] { likeSystem(key); });
    if (Text* caption = Utils::findText(itemPath(key, uploadButtonTextPath)))
        caption->text = enabled ? CoreConstants::LoadScreenLikeButtonEnabledText
                                : CoreConstants::LoadScreenLikeButtonDisabledText;
}

void PopulateUpgradesOnline::likeSystem(const std::string& key) {
    const std::shared_ptr<GravitySystemInfo> record = OnlineSaveManager::getGravitySystemInfo(key);
    if (!record) return;
    // The record changes first: the item shows the like at once, and a failed store update
    // still leaves it liked in this process.
    record->likes.push_back(OnlineSaveManager::getLocalUserIdentifier());
    showLoadingIndicator(true);
    OnlineSaveManager::incrementLikes(record->systemFileId, record->viewsCommentId);  // runs on by itself
    populateItemData(key);
    showLoadingIndicator(false);
}

// The user's identifier serves as the search term, so own uploads come through the same name
// search as free text.
void PopulateUpgradesOnline::searchOwnSystems() { searchSystemsViaSearchTerm(OnlineSaveManager::getLocalUserIdentifier()); }

// No term means a random pick. An empty string is different: it still goes to the name search, as
// happens when searchSystems gets no field.
void PopulateUpgradesOnline::searchRandomSystem() { searchSystemsViaSearchTerm(std::nullopt); }

void PopulateUpgradesOnline::searchSystems(InputField* field) {
    searchSystemsViaSearchTerm(field ? field->text() : std::string());
}

// The optional term selects the search. Its result stays null when the search throws, so no keys
// are added and the list ends with the text for nothing found, the same as for a search without
// hits.
Task<> PopulateUpgradesOnline::searchSystemsViaSearchTerm(std::optional<std::string> searchTerm) {
    const Handle<PopulateUpgradesOnline> self(this);
    foundSystems.clear();
    showLoadingIndicator(true);
    SystemsOnline* result = nullptr;
    try {
        result = searchTerm ? co_await OnlineSaveManager::searchOnlineSystemsViaName(*searchTerm)
                            : co_await OnlineSaveManager::searchOnlineSystemsRandomly();
    } catch (const std::exception& error) {
        Utils::logError(error);
    }
    PopulateUpgradesOnline* list = self.get();
    if (!list) co_return;  // the screen was left meanwhile
    if (result) result->forEach([list](const std::string& key, const auto&) { list->foundSystems.push_back(key); });
    list->populateFoundSystemsAfterSearch();
    list->showLoadingIndicator(false);
}

void PopulateUpgradesOnline::populateFoundSystemsAfterSearch() {
    populateScrollItems(&gameObject());
    // Set after the items are rebuilt, so that an empty result reads as nothing found and replaces
    // any search hint left by the init.
    setNothingHereText(foundSystems.empty() ? getNoSystemsFoundText() : std::string());
    if (ScrollRect* scroll = scrollRect.get()) scroll->setNormalizedPosition({0.0f, 1.0f});
}

// Entry point for a chosen item; without an id nothing happens. The private overload further down
// takes the downloaded data instead and is reached through loadOnlineSystem.
void PopulateUpgradesOnline::loadSaveGame(const std::optional<std::string>& systemId) {
    if (systemId) loadOnlineSystem(*systemId);
}

// The id is taken by value: it is needed again for the display name after the download, when a
// reference to the caller's string might no longer be valid.
Task<> PopulateUpgradesOnline::loadOnlineSystem(std::string systemId) {
    if (Utils::isDeviceOffline()) {
        Utils::showConfirmationDialogWithText(CoreConstants::ConfirmationDialogNotOnlineText);
        co_return;
    }
    const std::shared_ptr<GravitySystemInfo> record = OnlineSaveManager::getGravitySystemInfo(systemId);
    if (!record || !record->systemFileId) co_return;
    const Handle<PopulateUpgradesOnline> self(this);
    showLoadingIndicator(true);
    // Still empty after the try block means there is nothing to open. Rows that cannot be turned
    // into a system and a thrown error both show the corrupted toast.
    std::optional<SaveGameData> system;
    try {
        const std::optional<std::string> bytes =
            co_await OnlineSaveManager::downloadFileSync(*record->systemFileId, OnlineSaveManager::CONTENT_TYPE_SYSTEM);
        if (bytes) {
            system = SystemFile::loadGameDataFromDataRows(KeyValueRows::getDataRowsFromText(*bytes), OnlineSaveManager::getDisplayName(systemId));
            if (!system) showCorruptedToast();
        }
    } catch (const std::exception& error) {
        Utils::logError(error);
        showCorruptedToast();
    }
    PopulateUpgradesOnline* list = self.get();
    if (!list) co_return;
    if (!system) {
        list->showLoadingIndicator(false);  // nothing to open: the list stays usable
        co_return;
    }
    // The loading indicator stays on across this call, which turns it off once the view has been
    // counted.
    co_await list->loadSaveGame(record, std::move(*system));
}

// Hands the system to the game, counts the view and then switches to the game. The shared pointer
// keeps the record alive during the wait, even if the list that started the load is gone.
Task<> PopulateUpgradesOnline::loadSaveGame(std::shared_ptr<GravitySystemInfo> info, SaveGameData saveGameData) {
    ModuleGameDataManager::setGameSpecificData(std::move(saveGameData));
    const Handle<PopulateUpgradesOnline> self(this);
    // Every load counts a view, one's own systems too.
    co_await OnlineSaveManager::incrementViews(info->systemFileId, info->viewsCommentId);
    if (OnlineSaveManager::isOwnOnlineSystem(info->key)) {
        // The count is kept as text, so "41" becomes "42" and a text that is no number becomes
        // "1". The sum is done in long long because adding 1 to 2147483647 would overflow an int.
        const std::optional<int> views = NumberText::parseInt(info->views);  // a non-number counts as 0
        info->views = std::to_string(static_cast<long long>(views.value_or(0)) + 1);
    }
    if (PopulateUpgradesOnline* list = self.get()) list->showLoadingIndicator(false);
    // Not tied to the handle: the game data was set before the wait, so the switch needs nothing
    // from the list.
    Navigation::navigateToGame();
}

}  // namespace orbavel
