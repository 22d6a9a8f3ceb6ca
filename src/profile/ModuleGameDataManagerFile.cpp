// The profile's life: module start, load or create, decode and merge, encode, safe save.
#include <algorithm>
#include <exception>

#include "common/Utils.h"
#include "profile/ModuleGameDataManager.h"
#include "engine/DataFolder.h"
#include "profile/ProfileConfig.h"
#include "profile/ProfileFile.h"
#include "profile/UserDataUtils.h"

namespace orbavel {

namespace {
using M = ModuleGameDataManager;

// Brings stored achievements in line with the table. Records compare by Id alone, so find matches
// a record whatever its progress. With B and X stored and A and B in the table, A is appended, B
// gets fresh texts, X is removed, and sorting leaves A, B.
void mergeAchievements(std::vector<GameAchievement>& stored) {
    const auto& table = GameConfigConstants::getAchievements();
    for (const GameAchievement& entry : table) {
        auto found = std::find(stored.begin(), stored.end(), entry);
        if (found == stored.end()) {
            stored.push_back(M::newAchievement(entry));
        } else {
            // Only the texts are refreshed; completion, daily progress, objectives and rewards
            // stay as stored.
            found->Name = entry.Name;
            found->Description = entry.Description;
        }
    }
    std::erase_if(stored, [&table](const GameAchievement& a) { return std::find(table.begin(), table.end(), a) == table.end(); });
    // Ids compare as text, so one ending in 10 sorts before the same one ending in 2.
    std::stable_sort(stored.begin(), stored.end(), [](const GameAchievement& a, const GameAchievement& b) { return a.Id < b.Id; });
}
}  // namespace

// Title data is emptied before refilling so no key of an earlier start survives. A profile already
// in memory is kept, because loading skips it.
void ModuleGameDataManager::init() {
    successful = false;
    inError = false;
    titleData = {};
    GameConfigConstants::fillTitleData(titleData);
    openSavedGame(DEFAULT_SAVE_NAME);
}

void ModuleGameDataManager::openSavedGame(std::string_view saveName) { loadOrCreateNewLocalGameData(saveName); }

std::filesystem::path ModuleGameDataManager::profilePath(std::string_view saveName) {
    return DataFolder::path() / std::string(saveName);
}

// Tries the file first and falls back to defaults, so a profile exists on normal return. If one is
// already loaded, the file is not touched.
void ModuleGameDataManager::loadOrCreateNewLocalGameData(std::string_view saveName) {
    if (!gameData) {
        const std::filesystem::path file = profilePath(saveName);
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            try {
                Utils::debugLog("MODULE GAME DATA MANAGER: loading local game data");
                initGameData(ProfileFile::readAll(file));
            } catch (const std::exception& failure) {
                Utils::logError(failure);
            }
            // Still null means reading or decoding threw: initGameData assigns the profile only
            // once decoding has succeeded.
            if (!gameData) {
                // Kept rather than overwritten by the next save: a reader fault or a bad disk block must
                // not cost the player their history.
                try {
                    const auto kept = ProfileFile::keepUnreadable(file);
                    // Set only after the file was really kept, so the player is not told of a copy
                    // that does not exist.
                    keptUnreadableProfile = kept;
                    Utils::debugLog("MODULE GAME DATA MANAGER: unreadable game data kept as " + kept.filename().string());
                } catch (const std::exception& failure) {
                    Utils::logError(failure);
                }
            }
        }
        // Reached both when there was no file and when it was unreadable. The new profile is in
        // memory only until the next save.
        if (!gameData) {
            Utils::debugLog("MODULE GAME DATA MANAGER: creating new game data");
            gameData = std::make_unique<GameData>();
            gameData->initDefaultValues();
        }
    }
    Utils::debugLog("MODULE GAME DATA MANAGER: success");
    successful = true;
}

void ModuleGameDataManager::initGameData(const std::vector<std::uint8_t>& bytes) {
    // Decoded into a local first, so bytes that fail leave the current profile and library name as
    // they were.
    ProfileCodec::DecodedProfile decoded = ProfileCodec::decode(bytes);
    gameData = std::make_unique<GameData>(std::move(decoded.data));
    libraryName = std::move(decoded.libraryName);

    Dictionary<std::int32_t> statistics;
    GameConfigConstants::fillPlayerStatistics(statistics);
    // add skips keys already present: a stored 5 stays 5 whatever the default. If no key is
    // missing, the map's change counter and bucket count also stay as read, which keeps the file's
    // bytes.
    for (const auto& [key, value] : statistics) gameData->playerStatistics.add(key, value);

    Dictionary<std::string> settings;
    GameConfigConstants::fillUserData(settings);
    for (const auto& [key, value] : settings) gameData->userData.add(key, value);

    mergeAchievements(gameData->achievements);
    Utils::debugLog("MODULE GAME DATA MANAGER: game data initialized");
    successful = true;
}

std::vector<std::uint8_t> ModuleGameDataManager::getGameSaveAsBytes() {
    if (!gameData) throw std::logic_error("no profile to save");
    // Uses the library name taken from the loaded file, or the default one for a new profile.
    return ProfileCodec::encode(*gameData, libraryName);
}

void ModuleGameDataManager::saveGameData(std::string_view saveName) {
    // Encoding finishes before the writer is entered, so a missing profile or a failed encode
    // throws without touching the file.
    ProfileFile::writeAtomically(profilePath(saveName), getGameSaveAsBytes());
}

}  // namespace orbavel
