#include "screens/AllScreens.h"

#include "engine/Screens.h"
#include "screens/PlaceholderScreen.h"
#include "shell/ShellResources.h"

namespace orbavel::screens {

namespace {
struct ScreenEntry {
    std::string_view name;
    void (*build)();
};
const ScreenEntry SCREENS[] = {
    {PLACEHOLDER_SCREEN, &buildPlaceholderScreen},
};
}  // namespace

void registerScreens() {
    shell::registerShellResources();
    for (const ScreenEntry& screen : SCREENS) Screens::add(std::string(screen.name), screen.build);
}

const std::vector<std::string>& screenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ScreenEntry& screen : SCREENS) all.emplace_back(screen.name);
        return all;
    }();
    return names;
}

}  // namespace orbavel::screens
