#pragma once
// "GameScene": the simulation. The camera rig carries the model, the touch controller and the
// autosave; over it one canvas holds the menu bar, the four menus, the save dialog, the body
// options dialog, the body count and the toast field.
#include <string_view>

namespace orbavel::screens {

inline constexpr std::string_view GAME_SCENE = "GameScene";
void buildGameScene();

}  // namespace orbavel::screens
