/*
 * Turns the events of the menu bar's controls into calls on MenuManager, and runs the save and
 * screenshot flows. At scene start it hands its toggle, its dialog and an opener to MenuManager,
 * which is how code without access to this component can open the options of a body. Saving writes
 * the system file first and only then starts a routine that takes the picture under the same name.
 * Short messages to the player go through ToastMessagesManager.
 */
#include "scene/MenuManagerMB.h"

#include <exception>
#include <filesystem>

#include "common/Utils.h"
#include "engine/GameObject.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuManager.h"
#include "scene/ShellLinks.h"
#include "scene/SinglePlanetOptionsInit.h"
#include "scene/ToastMessagesManager.h"
#include "simulation/Planet.h"
#include "systemfiles/SystemSnapshot.h"

namespace orbavel {

namespace {
constexpr std::string_view SCREENSHOT_SAVED_TEXT = "screenshot saved";
constexpr std::string_view SYSTEM_SAVED_TEXT = "system saved";
constexpr std::string_view ENTER_SAVE_NAME_TEXT = "enter save name";
constexpr std::string_view SAVE_FAILED_TEXT = "saving the system failed";
constexpr std::string_view SELECT_PLANET_TEXT = "select planet via tap for extra options";

// Strips blanks at both ends and keeps those inside: for "  My system " first is 2 and last is 10,
// so 9 characters from index 2 remain. Text of blanks alone gives an empty string, which
// saveSystem treats as no name.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}
}  // namespace

void MenuManagerMB::start() {
    MenuManager::SinglePlanetOptionsToggle = singlePlanetOptionsToggle;
    MenuManager::SinglePlanetOptionsDialog = singlePlanetOptionsDialog;
    // The opener holds its own copy of the handle and not this component, because it sits in a
    // static member and may be called after this component is gone.
    MenuManager::singlePlanetOptionsOpener = [dialog = singlePlanetOptionsDialog](Planet& planet) {
        GameObject* options = dialog.get();
        if (!options) return;
        // The dialog is filled while still hidden, so it never shows the values of the body it was
        // opened for before.
        if (auto* init = options->getComponent<SinglePlanetOptionsInit>()) init->initOptionsForPlanet(planet);
        options->setActive(true);
    };
    MenuManager::planetToAddIndex = 1;
    MenuManager::ShowHelpItems = Utils::shouldForceShowHelp();
    // The flag above was written directly, so the overlays have to be brought in line here.
    MenuManager::switchHelpOnOffForActiveMenu();
}

// Switching off sets None whichever menu is active. When the player moves from one menu to
// another, the old toggle's off event therefore has to arrive before the new one's on event; the
// other way round would leave no menu active. The same holds for the three handlers below.
void MenuManagerMB::addMenuSelectionChanged(bool selected) { MenuManager::setActiveMenu(selected ? Menu::Add : Menu::None); }
void MenuManagerMB::removeMenuSelectionChanged(bool selected) {
    MenuManager::setActiveMenu(selected ? Menu::Remove : Menu::None);
}
void MenuManagerMB::rotateMenuSelectionChanged(bool selected) {
    MenuManager::setActiveMenu(selected ? Menu::Rotate : Menu::None);
}
void MenuManagerMB::optionsMenuSelectionChanged(bool selected) {
    MenuManager::setActiveMenu(selected ? Menu::Options : Menu::None);
}
void MenuManagerMB::planetSelectionChanged(std::int32_t oneBasedPlanetIndex) {
    MenuManager::planetSelectionChanged(oneBasedPlanetIndex);
}
void MenuManagerMB::switchHelpOnOff(bool showHelp) { MenuManager::switchHelpOnOff(showHelp); }

void MenuManagerMB::enterSinglePlanetOptionsSelectionMode(bool toggleSelected) {
    if (!toggleSelected) return;
    ToastMessagesManager::setTextToDisplay(SELECT_PLANET_TEXT);
    // showOptionsForPlanet asks the registered toggle itself, so the dialog opens only if that
    // toggle already reads as on when this handler runs.
    if (Planet* last = CameraTouchManager::lastAddedPlanet.get()) MenuManager::showOptionsForPlanet(*last);
}

void MenuManagerMB::takeScreenshot(Canvas* canvas) {
    // No file name selects the gallery, and the final true offers the picture for sharing
    // afterwards.
    startRoutine(takeScreenshotWithoutUi(canvas, std::nullopt, std::string(SCREENSHOT_SAVED_TEXT), true));
}

void MenuManagerMB::displaySaveGameDialog(GameObject* dialog) {
    if (!dialog) return;
    dialog->setActive(true);
    InputField* field = saveGameNameInputField.get();
    // A name the player has already typed is kept; only a blank field is filled with the name of
    // the current system.
    if (!field || !trimmed(field->text()).empty() || !ModuleGameDataManager::isGameDataInitialized()) return;
    const std::optional<SaveGameData>& current = ModuleGameDataManager::getGameSpecificData();
    if (current && !current->SaveName.empty()) field->setText(current->SaveName);
}

void MenuManagerMB::saveSystem(Canvas* canvas) {
    InputField* field = saveGameNameInputField.get();
    const std::string fileName = field ? trimmed(field->text()) : std::string();
    if (fileName.empty()) {
        ToastMessagesManager::setTextToDisplay(ENTER_SAVE_NAME_TEXT);
        return;
    }
    // A file that could not be written is logged where it failed; the dialog stays open to retry.
    if (!SystemSnapshot::saveGameDataInFile(fileName)) {
        ToastMessagesManager::setTextToDisplay(SAVE_FAILED_TEXT);
        return;
    }
    // Reached only after the system file was written, so a failed save leaves no picture behind.
    // The message comes from the routine once the capture is over.
    startRoutine(takeScreenshotWithoutUi(canvas, fileName, std::string(SYSTEM_SAVED_TEXT), false));
    if (GameObject* panel = saveGamePanel.get()) panel->setActive(false);
}

Routine MenuManagerMB::takeScreenshotWithoutUi(Handle<Canvas> canvas, std::optional<std::string> screenshotFileName,
                                               std::string messageWhenDone, bool shareScreenshot) {
    co_await nextFrame();
    // The canvas is looked up again after each wait, since it can disappear while the routine is
    // suspended.
    if (Canvas* ui = canvas.get()) ui->setEnabled(false);
    // The capture has to wait until a frame has been drawn with the canvas off; taken earlier, the
    // picture would still show the interface.
    co_await endOfFrame();
    std::filesystem::path picture;
    try {
        if (screenshotFileName) {
            if (ShellLinks::takeScreenshotInternal) picture = ShellLinks::takeScreenshotInternal(*screenshotFileName);
        } else if (ShellLinks::takeScreenshotToGallery) {
            picture = ShellLinks::takeScreenshotToGallery();
        }
    } catch (const std::exception& e) {
        Utils::logError(e);
        // A failed capture must also bring the interface back, or the player would be left without
        // controls. Neither the message nor the share step follows.
        if (Canvas* ui = canvas.get()) ui->setEnabled(true);
        co_return;
    }
    if (Canvas* ui = canvas.get()) ui->setEnabled(true);
    ToastMessagesManager::setTextToDisplay(messageWhenDone);
    if (shareScreenshot && ShellLinks::shareScreenshot) ShellLinks::shareScreenshot(picture);
}

}  // namespace orbavel
