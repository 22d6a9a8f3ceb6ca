#include "desktop/FirstScreen.h"

#include "engine/Screens.h"
#include "screens/AllScreens.h"
#include "screens/PlaceholderScreen.h"

namespace orbavel::desktop {

namespace {
constexpr std::string_view SPLASH_SCREEN = "SplashScreen";
}

std::optional<std::string> loadFirstScreen(const std::optional<std::string>& requested) {
    screens::registerScreens();
    const std::string name = requested                         ? *requested
                             : Screens::exists(SPLASH_SCREEN) ? std::string(SPLASH_SCREEN)
                                                              : std::string(screens::PLACEHOLDER_SCREEN);
    if (!Screens::exists(name) || !Screens::loadNow(name)) return std::nullopt;
    return name;
}

std::string knownScreenNames() {
    std::string names;
    for (const std::string& name : screens::screenNames()) names.append(names.empty() ? "" : ", ").append(name);
    return names;
}

}  // namespace orbavel::desktop
