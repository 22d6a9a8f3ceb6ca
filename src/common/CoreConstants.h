#pragma once
// Values shared with the maker's other games: screen names, the tabs a screen change can ask for,
// dialog template paths and the texts of those dialogs. Other folders add theirs in headers of
// their own (profile/ProfileConfig.h holds the rating-dialog limits).
#include <string_view>

namespace orbavel::CoreConstants {

inline constexpr std::string_view SCENE_SPLASH_SCREEN = "SplashScreen";
inline constexpr std::string_view SCENE_MAIN_MENU = "Main";
inline constexpr std::string_view SCENE_GAME = "GameScene";
inline constexpr std::string_view SCENE_UPGRADES = "Upgrades";
inline constexpr std::string_view SCENE_SHOP = "Shop";
inline constexpr std::string_view SCENE_MORE_GAMES = "MoreGames";

// Tabs, read by the screen that opens from Navigation::LOADED_SCENE_DATA.
inline constexpr std::string_view SCENE_UPGRADES_MY_SYSTEMS_TAB = "MyLocalSystems";
inline constexpr std::string_view SCENE_UPGRADES_SEARCH_SYSTEM_ONLINE_TAB = "SearchSystemOnline";
inline constexpr std::string_view SCENE_UPGRADES_SYSTEMS_LEADERBOARD_TAB = "SystemsLeaderboard";
inline constexpr std::string_view SCENE_UPGRADES_ACHIEVEMENTS_TAB = "Achievements";
inline constexpr std::string_view SCENE_SHOP_SKINS_TAB = "Skins";

// Dialog and popup templates in the resource registry.
inline constexpr std::string_view ConfirmationDialogPrefab = "CoreImportAlways/Prefabs/ConfirmationDialogPrefab";
inline constexpr std::string_view ConfirmRateGameDialogPrefab = "CoreImportAlways/Prefabs/ConfirmRateGameDialogPrefab";
inline constexpr std::string_view ConfirmExitGameDialogPrefab = "CoreImportAlways/Prefabs/ConfirmExitGameDialogPrefab";
inline constexpr std::string_view AchievementPopupPrefab = "CoreImportAlways/Prefabs/AchievementPopupPrefab";

inline constexpr std::string_view WowPopupTriggerName = "appear";
inline constexpr std::string_view ConfirmationDialogNotOnlineText = "You need to be online\n\nEnable internet access and hit Ok";

inline constexpr std::string_view GAME_CONFIG_AUDIO_PATH = "GameConfigImportOnce/Audio/";
// Pictures by name: skins, tutorial pages ("Tutorial1" ...); the maker's games in CORE_IMAGES_PATH.
inline constexpr std::string_view GAME_CONFIG_IMAGES_PATH = "GameConfigImportOnce/ImagesDynamic/";
inline constexpr std::string_view CORE_IMAGES_PATH = "CoreImportAlways/Images/";

}  // namespace orbavel::CoreConstants
