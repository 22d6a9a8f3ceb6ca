#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "profile/UserDataUtils.h"
#include "scene/TutorialDisplayController.h"
#include "scene/TutorialEnableOnFirstRun.h"

namespace orbavel {

void TutorialDisplayController::start() {
    if (GameObject* popups = tutorialPopups.get()) popups->setActive(Utils::shouldForceShowHelp());
}

void TutorialEnableOnFirstRun::start() {
    if (!Utils::shouldForceShowHelp()) return;
    if (Toggle* toggle = getComponent<Toggle>()) toggle->setIsOn(true);
}

}  // namespace orbavel
