/*
 * Opens help by itself while Utils::shouldForceShowHelp holds, through a popup or a toggle. The
 * popup also remembers the login count in static storage, which outlasts the component when its
 * screen is left.
 */
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/ui/Toggle.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "scene/TutorialDisplayController.h"
#include "scene/TutorialEnableOnFirstRun.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&TutorialDisplayController::reset);
}

void TutorialDisplayController::start() {
    GameObject* popups = tutorialPopups.get();
    if (!popups) return;
    const std::int32_t logins =
        ModuleGameDataManager::getPlayerStatisticIfAvailable(ModuleGameDataManager::PLAYER_STAT_PLAYER_LOGINS);
    // An empty openedAtLogins differs from any count. After opening at login 2, further visits
    // stay closed until the count is 3.
    const bool open = Utils::shouldForceShowHelp() && openedAtLogins != logins;
    if (open) openedAtLogins = logins;
    popups->setActive(open);
}

void TutorialDisplayController::reset() { openedAtLogins.reset(); }

void TutorialEnableOnFirstRun::start() {
    if (!Utils::shouldForceShowHelp()) return;
    if (Toggle* toggle = getComponent<Toggle>()) toggle->setIsOn(true);
}

}  // namespace orbavel
