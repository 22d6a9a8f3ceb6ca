#include "desktop/FirstScreen.h"

#include "screens/PlaceholderScreen.h"

namespace orbavel::desktop {

namespace {
struct KnownScreen {
    std::string_view name;
    void (*build)();
};
// The screens the front end can open until the engine's screen registry serves them by name.
const KnownScreen SCREENS[] = {{screens::PLACEHOLDER_SCREEN, &screens::buildPlaceholderScreen}};
}  // namespace

std::optional<std::string> loadFirstScreen(const std::optional<std::string>& requested) {
    const std::string_view name = requested ? std::string_view(*requested) : screens::PLACEHOLDER_SCREEN;
    for (const KnownScreen& screen : SCREENS) {
        if (screen.name == name) {
            screen.build();
            return std::string(name);
        }
    }
    return std::nullopt;
}

std::string knownScreenNames() {
    std::string names;
    for (const KnownScreen& screen : SCREENS) names.append(names.empty() ? "" : ", ").append(screen.name);
    return names;
}

}  // namespace orbavel::desktop
