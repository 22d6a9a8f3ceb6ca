/*
 * Gives the game its reads and changes of the profile in memory, while loading and saving are done
 * elsewhere. Calls share the static gameData pointer, and most of them turn into a default or a
 * no-op while it is null. Statistic changes are stored first and then passed to the achievement
 * update, which may grant rewards and so come back here. Title data lives outside the profile and
 * can be read without one.
 */
#include "profile/ModuleGameDataManager.h"

#include <algorithm>
#include <exception>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "engine/Holders.h"
#include "engine/Platform.h"
#include "profile/ProfileConfig.h"
#include "profile/UserDataUtils.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&ModuleGameDataManager::reset);
using M = ModuleGameDataManager;
}  // namespace

// Starts from an empty record, so calling it again does not append the achievements twice. Each
// table entry goes through newAchievement rather than being copied as it stands.
void GameData::initDefaultValues() {
    *this = GameData{};
    GameConfigConstants::fillPlayerStatistics(playerStatistics);
    GameConfigConstants::fillUserData(userData);
    for (const GameAchievement& entry : GameConfigConstants::getAchievements())
        achievements.push_back(M::newAchievement(entry));
}

// A result of 0 can mean no profile, an absent key or a stored 0; callers cannot tell them apart.
std::int32_t ModuleGameDataManager::getPlayerStatisticIfAvailable(std::string_view playerStatisticId) {
    if (!gameData) return 0;
    const std::int32_t* value = gameData->playerStatistics.find(playerStatisticId);
    return value ? *value : 0;
}

void ModuleGameDataManager::setPlayerStatistics(std::string_view playerStatisticsId, std::int32_t newAmount) {
    Utils::debugLog("MODULE GAME DATA MANAGER: setPlayerStatistic, statistic: " + std::string(playerStatisticsId) +
                    ", amount: " + std::to_string(newAmount));
    if (!gameData) return;
    // Stored before the achievement update, so that code already reads the new value.
    gameData->playerStatistics.set(playerStatisticsId, newAmount);
    updateAchievements(playerStatisticsId, newAmount);
}

// The amount is a change and may be negative. The sum is made in unsigned arithmetic, where
// overflow is defined: 2147483647 plus 1 becomes -2147483648.
void ModuleGameDataManager::addRemovePlayerStatistic(std::string_view playerStatisticsId, std::int32_t amount) {
    // Tools that run the simulation without a profile (orbavel simulate) change no statistic.
    if (!gameData) return;
    // Wraps like the 32-bit counter it always was instead of overflowing.
    const auto newValue = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(getPlayerStatisticIfAvailable(playerStatisticsId)) + static_cast<std::uint32_t>(amount));
    gameData->playerStatistics.set(playerStatisticsId, newValue);
    Utils::debugLog("MODULE GAME DATA MANAGER: addRemovePlayerStatistic, statistic: " + std::string(playerStatisticsId) +
                    ", amount: " + std::to_string(amount) + ", value after change: " + std::to_string(newValue));
    // Passes on the change, not the new total; the total is already stored for anyone who reads
    // it.
    updateAchievements(playerStatisticsId, amount);
}

// Returns a copy of the text, so the result stays valid when the setting is later replaced.
std::optional<std::string> ModuleGameDataManager::getUserDataValue(std::string_view userDataKey) {
    if (!gameData) return std::nullopt;
    const std::string* value = gameData->userData.find(userDataKey);
    if (!value) return std::nullopt;
    return *value;
}

void ModuleGameDataManager::setUserDataValue(std::string_view userDataKey, std::string_view userDataValue) {
    if (!gameData) return;
    gameData->userData.set(userDataKey, std::string(userDataValue));
}

// A missing setting reaches the parser as an empty optional, so the fallback value is decided in
// UserDataUtils, not here. The two getters below work the same way.
float ModuleGameDataManager::getBackgroundMusicVolume() {
    return UserDataUtils::parseFloat(getUserDataValue(USER_DATA_BACKGROUND_MUSIC_VOLUME_ID));
}

float ModuleGameDataManager::getSoundEffectsVolume() {
    return UserDataUtils::parseFloat(getUserDataValue(USER_DATA_SOUND_EFFECTS_VOLUME_ID));
}

bool ModuleGameDataManager::keepScreenOn() {
    return UserDataUtils::parseBool(getUserDataValue(USER_DATA_KEEP_SCREEN_ON_ID));
}

// Splits rewards by key: awardable statistics are added to their counters, all others become
// inventory items.
void ModuleGameDataManager::addRewardsToInventory(const Dictionary<std::int32_t>& rewards) {
    const auto& awardable = GameConfigConstants::AWARDABLE_PLAYER_STATS;
    // A copy: a nested achievement update may grant rewards from the same table entry.
    const Dictionary<std::int32_t> granted = rewards;
    for (const auto& [key, value] : granted) {
        if (std::find(awardable.begin(), awardable.end(), key) != awardable.end()) {
            addRemovePlayerStatistic(key, value);
        } else {
            // One entry per unit: a reward of 3 appends the key three times, and 0 or a negative
            // amount appends nothing.
            for (std::int32_t unit = 0; unit < value; ++unit) gameData->inventoryItems.push_back(key);
        }
    }
}

bool ModuleGameDataManager::isItemAvailableInInventory(std::string_view itemId) {
    if (!gameData) return false;
    const auto& items = gameData->inventoryItems;
    return std::find(items.begin(), items.end(), itemId) != items.end();
}

// Returns a reference to avoid copying the stored system. It points into the profile, so it must
// not be held across a reset.
const std::optional<SaveGameData>& ModuleGameDataManager::getGameSpecificData() {
    // Static, so that the reference returned without a profile outlives the call.
    static const std::optional<SaveGameData> none;
    return gameData ? gameData->gameSpecificData : none;
}

// Passing an empty optional removes the stored system.
void ModuleGameDataManager::setGameSpecificData(std::optional<SaveGameData> dataObject) {
    if (gameData) gameData->gameSpecificData = std::move(dataObject);
}

std::string ModuleGameDataManager::getDefaultSkinId() {
    const std::string* featured = titleData.find(TITLE_DATA_FEATURED_SKIN_ID);
    // The order matters: calling an empty std::function throws, so the hook is tested before it is
    // used. Until the catalogue installs it, the default skin is returned.
    if (featured && isSkinCatalogItem && isSkinCatalogItem(*featured)) return *featured;
    return std::string(GameConfigConstants::SkinsDefaultSkinId);
}

// Changes only a system that is already stored; with none, the skin is dropped rather than a
// system created.
void ModuleGameDataManager::updateSkinId(std::string_view skinId) {
    if (!gameData || !gameData->gameSpecificData) return;
    gameData->gameSpecificData->SkyboxName = std::string(skinId);
}

std::optional<std::string> ModuleGameDataManager::getTitleDataValue(std::string_view titleDataKey) {
    const std::string* value = titleData.find(titleDataKey);
    if (!value) return std::nullopt;
    return *value;
}

bool ModuleGameDataManager::shouldDisplayGameRateDialogWhenLoggedIn() {
    // An absent rated statistic reads as 0 and so counts as not rated.
    return getPlayerStatisticIfAvailable(PLAYER_STAT_PLAYER_LOGINS) >= CoreConstants::MaximumLoginsToShowRatingDialog &&
           getPlayerStatisticIfAvailable(PLAYER_STAT_GAME_RATED) == 0;
}

void ModuleGameDataManager::sendAnalyticsEvent(std::string_view eventId, const AnalyticsData& eventData) {
    // Analytics must not interrupt play: a sink may throw, as the file sink does when it cannot
    // write, and the error is only logged.
    try {
        Platform::analytics().sendEvent(std::string(eventId), eventData);
    } catch (const std::exception& error) {
        Utils::logError(error);
    }
}

void ModuleGameDataManager::sendAnalyticsEvent(std::string_view eventId, std::string_view eventDataName,
                                               std::int64_t eventDataValue) {
    sendAnalyticsEvent(eventId, AnalyticsData{{std::string(eventDataName), AnalyticsValue{eventDataValue}}});
}

// Puts the shared state back to its declared starting values. With gameData null again, the next
// load goes back to the file instead of keeping the profile in memory.
void ModuleGameDataManager::reset() {
    gameData.reset();
    titleData = {};
    successful = false;
    inError = false;
    keptUnreadableProfile.reset();
    libraryName = std::string(ProfileCodec::DEFAULT_LIBRARY_NAME);
    isSkinCatalogItem = nullptr;
}

}  // namespace orbavel
