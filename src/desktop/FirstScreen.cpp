#include "desktop/FirstScreen.h"

#include "common/CoreConstants.h"
#include "engine/Screens.h"
#include "screens/AllScreens.h"

namespace orbavel::desktop {

std::optional<std::string> loadFirstScreen(const std::optional<std::string>& requested) {
    screens::registerScreens();
    const std::string name = requested ? *requested : std::string(CoreConstants::SCENE_SPLASH_SCREEN);
    if (!Screens::exists(name) || !Screens::loadNow(name)) return std::nullopt;
    return name;
}

std::string knownScreenNames() {
    std::string names;
    for (const std::string& name : screens::screenNames()) names.append(names.empty() ? "" : ", ").append(name);
    return names;
}

}  // namespace orbavel::desktop
