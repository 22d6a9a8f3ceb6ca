/*
 * Pages through a key-to-likes map ten systems at a time and puts a rank on each item. The first
 * load fetches the map and the object keeps it; a page change moves currentPageOffset and runs
 * loadLeaderboard again. That call puts the page's keys into foundSystems, searches the store for
 * those systems and has the base class redraw the list. Ranks and button states are worked out
 * from the same offset.
 */
#include "online/PopulateUpgradesLeaderboard.h"

#include <algorithm>

#include "common/ScreenElements.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "online/LikesFile.h"
#include "online/OnlineSaveManager.h"
#include "online/SystemsScreenTexts.h"

namespace orbavel {

namespace {
void setInteractable(const Handle<Button>& button, bool value) {
    if (Button* b = button.get()) b->interactable = value;
}
}  // namespace

int PopulateUpgradesLeaderboard::initAndGetNumberOfScrollableItems() {
    PopulateUpgradesOnline::initAndGetNumberOfScrollableItems();
    showSearchControls(false);
    setShown(previousPageButton, true);
    setShown(nextPageButton, true);
    setNothingHereText(CoreConstants::LoadScreenWaitForLeaderbordToLoad);
    if (leaderboard) {
        // With 23 systems and offset 2 this gives 23 - 20 = 3 items. A fuller page is capped at
        // 10, and an offset past the end yields 0 rather than a negative count.
        const int left = static_cast<int>(leaderboard->size()) - currentPageOffset * PAGE_SIZE;
        return std::clamp(left, 0, PAGE_SIZE);
    }
    if (!loadStarted) {
        // The flag is set before the call, so a further init while the load is waiting starts no
        // second one.
        loadStarted = true;
        updatePageSwitchButtonsAccessability();
        loadLeaderboard();
    }
    return 0;
}

Task<> PopulateUpgradesLeaderboard::loadLeaderboard() {
    const Handle<PopulateUpgradesLeaderboard> self(this);
    foundSystems.clear();
    showLoadingIndicator(true);
    try {
        if (!leaderboard) {
            std::optional<std::map<std::string, int>> loaded = co_await OnlineSaveManager::getLeaderboard();
            // The list may be gone when the download resumes, so the handle is asked before a
            // member is written.
            if (!self.get()) co_return;
            leaderboard = std::move(loaded);
        }
        if (leaderboard && currentPageOffset * PAGE_SIZE < static_cast<int>(leaderboard->size())) {
            for (const auto& [key, likes] : LikesFile::page(*leaderboard, currentPageOffset, PAGE_SIZE)) {
                foundSystems.push_back(key);
            }
            const std::string query = OnlineSaveManager::nameContainsAnyOf(foundSystems);
            // The returned list is not read: foundSystems keeps the order of the likes page,
            // whatever order the search yields.
            co_await OnlineSaveManager::searchOnlineSystemsViaQuery(query, PAGE_QUERY_SIZE);
        }
    } catch (const std::exception& error) {
        Utils::logError(error);  // a likes file with a repeated key lists nothing
        foundSystems.clear();
    }
    PopulateUpgradesLeaderboard* list = self.get();
    if (!list) co_return;
    list->updatePageSwitchButtonsAccessability();
    list->populateFoundSystemsAfterSearch();
    list->showLoadingIndicator(false);
}

void PopulateUpgradesLeaderboard::populateSaveNameText(const std::string& key) {
    PopulateUpgradesOnline::populateSaveNameText(key);
    const auto at = std::find(foundSystems.begin(), foundSystems.end(), key);
    GameObject* item = GameObject::find(itemPath(key, ""));
    GameObject* badge = item ? item->findChild(rankBadgePath.substr(1)) : nullptr;  // hidden until now
    if (at == foundSystems.end() || !badge) return;
    badge->setActive(true);
    // Ranks run on across pages: at offset 2, the item at index 3 gets 20 + 3 + 1 = 24.
    const long rank = currentPageOffset * PAGE_SIZE + (at - foundSystems.begin()) + 1;
    if (Text* text = Utils::findText(itemPath(key, rankTextPath))) text->text = "#" + std::to_string(rank);
}

bool PopulateUpgradesLeaderboard::isPreviousPageAvailable() const { return leaderboard && currentPageOffset > 0; }

bool PopulateUpgradesLeaderboard::isNextPageAvailable() const {
    // With exactly 20 systems, offset 1 gives 20 < 20, which is false, so no empty third page is
    // offered; with 21 it is.
    return leaderboard && currentPageOffset * PAGE_SIZE + PAGE_SIZE < static_cast<int>(leaderboard->size());
}

void PopulateUpgradesLeaderboard::updatePageSwitchButtonsAccessability() {
    setInteractable(previousPageButton, isPreviousPageAvailable());
    setInteractable(nextPageButton, isNextPageAvailable());
}

void PopulateUpgradesLeaderboard::showPreviousPage() {
    if (leaderboard && currentPageOffset > 0) {
        --currentPageOffset;
        loadLeaderboard();
    }
    updatePageSwitchButtonsAccessability();
}

void PopulateUpgradesLeaderboard::showNextPage() {
    if (isNextPageAvailable()) {
        // The offset moves first because the load reads it to choose the page.
        ++currentPageOffset;
        loadLeaderboard();
    }
    updatePageSwitchButtonsAccessability();
}

}  // namespace orbavel
