#pragma once
// The pieces buildGameScene() puts together, one file each: the world under the camera, the
// menu bar with its menus, and the two dialogs.
#include "engine/GameObject.h"

namespace orbavel {
class CameraTouchManager;
class MenuFadeInOut;
class MenuManagerMB;
class Toggle;
}  // namespace orbavel

namespace orbavel::screens {

struct GameSceneRefs {
    GameObject* canvas = nullptr;   // "/Canvas"
    GameObject* menu = nullptr;     // "/Canvas/Menu": everything that fades with the bar
    CameraTouchManager* controller = nullptr;
    MenuManagerMB* menus = nullptr;
    MenuFadeInOut* fader = nullptr;
    Toggle* optionsToggle = nullptr;  // the body-options switch
    Toggle* pauseToggle = nullptr;
};

CameraTouchManager& buildSimulationCamera();
void buildMenuBar(GameSceneRefs& refs);
void buildSaveDialog(GameSceneRefs& refs);
void buildSinglePlanetOptionsDialog(GameSceneRefs& refs);
void buildShortcuts(GameSceneRefs& refs);  // after everything it works
void buildTimelineBar(GameSceneRefs& refs);   // after the menu bar: it pauses through its switch
void buildForesight(CameraTouchManager& controller);  // the launch path and the followed body's path

}  // namespace orbavel::screens
