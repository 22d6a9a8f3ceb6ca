#pragma once
// Where the social actions lead: the maker's page, this game's store page, the rating request's
// text, and the maker's other games listed on "MoreGames".
#include <array>
#include <string_view>

namespace orbavel {

struct VantrelGameInfo {
    std::string_view Id;        // also the statistic set when the game is installed, and its picture
    std::string_view Name;      // may hold line breaks
    std::string_view GameUrlAndroid;  // the package name is the text after its last "="
    std::string_view GameUrlIos;
};

}  // namespace orbavel

namespace orbavel::GameConfigConstants {
inline constexpr std::string_view GameUrlAndroid = "https://play.google.com/store/apps/details?id=app.vantrel.orbavel";
}  // namespace orbavel::GameConfigConstants

namespace orbavel::CoreConstants {

inline constexpr std::string_view VANTREL_FACEBOOK_PAGE = "https://www.facebook.com/vantrelgames";
inline constexpr std::string_view RatingDialogText = "If you like this app, please support it by rating 5 stars";
inline constexpr std::string_view MoreGamesInstalledText = "Installed";
inline constexpr std::string_view MoreGamesGetItText = "Get it free";

inline constexpr std::array<VantrelGameInfo, 5> VantrelGames = {{
    {"vantrel_game_orbavel", "Orbavel", "https://play.google.com/store/apps/details?id=app.vantrel.orbavel",
     "https://apps.apple.com/app/id1000000001"},
    {"vantrel_game_tidewright", "Tidewright", "https://play.google.com/store/apps/details?id=app.vantrel.tidewright",
     "https://apps.apple.com/app/id1000000002"},
    {"vantrel_game_lumen_drift", "Lumen\nDrift", "https://play.google.com/store/apps/details?id=app.vantrel.lumendrift",
     "https://apps.apple.com/app/id1000000003"},
    {"vantrel_game_quarry_kings", "Quarry\nKings", "https://play.google.com/store/apps/details?id=app.vantrel.quarrykings",
     "https://apps.apple.com/app/id1000000004"},
    {"vantrel_game_comet_post", "Comet\nPost", "https://play.google.com/store/apps/details?id=app.vantrel.cometpost",
     "https://apps.apple.com/app/id1000000005"},
}};

}  // namespace orbavel::CoreConstants
