/*
 * Registers the screens and loads the starting one, puts a system read from a file into the
 * profile's game data, and joins the screen names for display.
 */
#include "desktop/FirstScreen.h"

#include "common/CoreConstants.h"
#include "engine/Screens.h"
#include "profile/ModuleGameDataManager.h"
#include "screens/AllScreens.h"
#include "systemfiles/SystemFile.h"

namespace orbavel::desktop {

std::optional<std::string> loadFirstScreen(const std::optional<std::string>& requested) {
    screens::registerScreens();
    const std::string name = requested ? *requested : std::string(CoreConstants::SCENE_SPLASH_SCREEN);
    // An unknown name stops at exists() and never reaches loadNow(); a failed load also returns
    // none.
    if (!Screens::exists(name) || !Screens::loadNow(name)) return std::nullopt;
    return name;
}

void useStartingSystem(const std::filesystem::path& file) {
    if (!ModuleGameDataManager::isGameDataInitialized()) ModuleGameDataManager::init();
    try {
        // The file name without its extension goes along as the second argument: "saves/Trio.dat"
        // passes "Trio".
        ModuleGameDataManager::setGameSpecificData(SystemFile::readSaveGameData(file, file.stem().string()));
    } catch (const std::exception& error) {
        // Rewrapped so that the message names the file whatever standard exception the read or the
        // profile threw.
        throw SystemFileError("cannot read " + file.string() + ": " + error.what());
    }
}

std::string knownScreenNames() {
    std::string names;
    for (const std::string& name : screens::screenNames()) names.append(names.empty() ? "" : ", ").append(name);
    return names;
}

}  // namespace orbavel::desktop
