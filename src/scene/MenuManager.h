#pragma once
// MenuManager: the menu state of the simulation scene for the whole process, and the answers the
// touch controller asks of it. The scene-bound controls that change it are MenuManagerMB's.
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "scene/Menu.h"

namespace orbavel {

class GameObject;
class Planet;
class Toggle;

class MenuManager {
public:
    MenuManager() = delete;

    static inline bool ShowHelpItems = false;    // help overlays of the active menu shown
    static inline Menu ActiveMenu = Menu::None;
    static inline Handle<Toggle> SinglePlanetOptionsToggle;  // registered when the scene starts
    static inline Handle<GameObject> SinglePlanetOptionsDialog;
    // Opens the options dialog for a body; installed by the dialog's owner with the dialog.
    static inline std::function<void(Planet&)> singlePlanetOptionsOpener;
    static inline std::int32_t planetToAddIndex = 1;  // one-based body choice; -1: asteroid cloud
    static void reset();

    static void setActiveMenu(Menu menu);
    static bool isAddMenuActive() { return ActiveMenu == Menu::Add; }
    static bool isRemoveMenuActive() { return ActiveMenu == Menu::Remove; }
    static bool isRotateMenuActive() { return ActiveMenu == Menu::Rotate; }
    static bool isOptionsMenuActive() { return ActiveMenu == Menu::Options; }
    static bool isNoMenuActive() { return ActiveMenu == Menu::None; }
    static bool isAddingAsteroidsCloudEnabled();
    static void planetSelectionChanged(std::int32_t oneBasedPlanetIndex) { planetToAddIndex = oneBasedPlanetIndex; }
    // The preview size (0 to 1) at which the chosen entry of the mass ladder is the preview's mass
    // exactly; 0 for the asteroid cloud. A choice means what its label says: "sun" places a sun.
    static float planetToAddSizePercentage();

    static bool isSinglePlanetOptionsActive();
    // Only while the options toggle is on and the dialog exists.
    static void showOptionsForPlanet(Planet& planet);

    // Every active object tagged with the menu's help tag: scale 1 when shown, 0 when hidden.
    static void switchHelpOnOffForMenu(Menu menu, bool showHelp);
    static void switchHelpOnOffForActiveMenu();
    // Switching help off also stores "false" under "showTutorial": help stops opening by itself.
    static void switchHelpOnOff(bool showHelp);
};

}  // namespace orbavel
