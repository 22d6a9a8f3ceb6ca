#pragma once
// MenuManagerMB: the simulation scene's menu bar. Its handlers are bound to the bar's controls:
// the four menu toggles, the body choice, help, the body-options switch, the screenshot button
// and the save dialog. The menu state itself is MenuManager's and outlives the scene.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace orbavel {

class MenuManagerMB : public Component {
public:
    // Scene references, set by the screen layout.
    Handle<Toggle> singlePlanetOptionsToggle;
    Handle<GameObject> singlePlanetOptionsDialog;
    Handle<GameObject> saveGamePanel;
    Handle<InputField> saveGameNameInputField;

    void start() override;

    void addMenuSelectionChanged(bool selected);
    void removeMenuSelectionChanged(bool selected);
    void rotateMenuSelectionChanged(bool selected);
    void optionsMenuSelectionChanged(bool selected);
    void planetSelectionChanged(std::int32_t oneBasedPlanetIndex);
    void switchHelpOnOff(bool showHelp);
    void enterSinglePlanetOptionsSelectionMode(bool toggleSelected);

    void takeScreenshot(Canvas* canvas);
    void displaySaveGameDialog(GameObject* dialog);
    void saveSystem(Canvas* canvas);
    // Hides the interface for one drawn frame, captures it, then shows it again with the message.
    // With a file name the picture goes beside that system file, without one to the gallery.
    Routine takeScreenshotWithoutUi(Handle<Canvas> canvas, std::optional<std::string> screenshotFileName,
                                    std::string messageWhenDone, bool shareScreenshot);
};

}  // namespace orbavel
