#pragma once
// The start of every screen reached from "Main": the profile, the applied sky behind, and the
// "Canvas" with its NavigationMB, the back key to "Main" and the menu music.
#include "engine/GameObject.h"
#include "shell/NavigationMB.h"

namespace orbavel::screens {

struct MenuScreenCanvas {
    GameObject& canvas;
    NavigationMB& navigation;
};

MenuScreenCanvas buildMenuScreenCanvas();

}  // namespace orbavel::screens
