#pragma once
// The achievement popup belongs to the shell's dialogs; the profile calls it through a handler the
// shell installs. Without a handler the call does nothing.
#include <functional>
#include <string_view>

namespace orbavel::Utils {

using AchievementPopupHandler = std::function<void(std::string_view messageText)>;
void setAchievementPopupHandler(AchievementPopupHandler handler);
void showAchievementPopup(std::string_view messageText);

}  // namespace orbavel::Utils
