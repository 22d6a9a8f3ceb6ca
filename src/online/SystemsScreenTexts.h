#pragma once
// Texts of the systems screen's lists (local, online, leaderboard), shared with the maker's
// other games.
#include <string_view>

namespace orbavel::CoreConstants {

inline constexpr std::string_view LoadScreenNoOfflineSystems =
    "No saved systems yet.\n\nPress 'To Space', create a system, save it.\n It will appear here. \n Have fun :) ";
inline constexpr std::string_view LoadScreenOnlineViewsAndLikesText = "ONLINE: {0} Views, {1} Likes";
inline constexpr std::string_view LoadScreenOfflineSystemText = "OFFLINE: upload to enable views and likes";
inline constexpr std::string_view LoadScreenOnlineSystemUploadButtonText = "Update";
inline constexpr std::string_view LoadScreenOfflineSystemUploadButtonText = "Upload";
inline constexpr std::string_view LoadScreenDataCorruptedText = "data is corrupted, loading failed";
// After an upload: the store took both files, or it did not (nothing else tells the player).
inline constexpr std::string_view LoadScreenUploadDoneText = "system uploaded";
inline constexpr std::string_view LoadScreenUploadFailedText = "upload failed, try again later";

inline constexpr std::string_view LoadScreenNoOnlineSystems = "No systems found";
inline constexpr std::string_view LoadScreenSearchOnlineSystems =
    "Use the buttons on the right side to find solar systems stored online:\n\n[star] find own uploaded "
    "systems\n[dices] find a random system\n[A|] free text search";
inline constexpr std::string_view LoadScreenWaitForLeaderbordToLoad =
    "While loading, did you know:\n\nTo get ranked higher on the leaderboard, upload your systems online and share "
    "them with friends.";
inline constexpr std::string_view LoadScreenLikeButtonEnabledText = "Like it";
inline constexpr std::string_view LoadScreenLikeButtonDisabledText = "Liked";

}  // namespace orbavel::CoreConstants
