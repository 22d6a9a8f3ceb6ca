#include "profile/ModuleGameDataManager.h"

#include "common/GameConfigConstants.h"
#include "engine/Holders.h"
#include "profile/UserDataUtils.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&ModuleGameDataManager::reset);
}

std::optional<std::string> ModuleGameDataManager::getUserDataValue(std::string_view userDataKey) {
    if (!gameData) return std::nullopt;
    auto found = gameData->userData.find(std::string(userDataKey));
    if (found == gameData->userData.end()) return std::nullopt;
    return found->second;
}

void ModuleGameDataManager::setUserDataValue(std::string_view userDataKey, std::string_view userDataValue) {
    if (!gameData) return;
    gameData->userData[std::string(userDataKey)] = std::string(userDataValue);
}

std::string ModuleGameDataManager::getDefaultSkinId() {
    return std::string(GameConfigConstants::SkinsDefaultSkinId);
}

float ModuleGameDataManager::getBackgroundMusicVolume() {
    return UserDataUtils::parseFloat(getUserDataValue(USER_DATA_BACKGROUND_MUSIC_VOLUME_ID));
}

float ModuleGameDataManager::getSoundEffectsVolume() {
    return UserDataUtils::parseFloat(getUserDataValue(USER_DATA_SOUND_EFFECTS_VOLUME_ID));
}

bool ModuleGameDataManager::keepScreenOn() {
    return UserDataUtils::parseBool(getUserDataValue(USER_DATA_KEEP_SCREEN_ON_ID));
}

void ModuleGameDataManager::reset() { gameData.reset(); }

}  // namespace orbavel
