#pragma once
// The dialog and popup templates, registered at their resource paths: the general dialog, the
// rating request, the exit confirmation and the achievement popup.
#include <string_view>

namespace orbavel::CoreConstants {
// Above the achievement's name, so the banner says what happened.
inline constexpr std::string_view AchievementPopupHeadingText = "Achievement unlocked";
}  // namespace orbavel::CoreConstants

namespace orbavel::DialogTemplates {

void registerAll();

}  // namespace orbavel::DialogTemplates
