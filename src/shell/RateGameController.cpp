/*
 * Opens the rating dialog when ModuleGameDataManager says it is due, then writes the reward into
 * its text.
 */
#include "shell/RateGameController.h"

#include <string>

#include "common/CoreConstants.h"
#include "common/TextFormat.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "profile/ModuleGameDataManager.h"
#include "shell/Dialogs.h"
#include "shell/SocialConfig.h"

namespace orbavel {

void RateGameController::start() {
    if (!ModuleGameDataManager::shouldDisplayGameRateDialogWhenLoggedIn()) return;
    GameObject* dialog = Utils::showConfirmationDialog(CoreConstants::ConfirmRateGameDialogPrefab);
    GameObject* element = dialog ? dialog->findChild("Frame/Text") : nullptr;
    Text* text = element ? element->getComponent<Text>() : nullptr;
    // If the dialog or its text element is missing, the text is left as it is.
    if (!text) return;
    const auto reward = ModuleGameDataManager::getTitleDataValue(ModuleGameDataManager::TITLE_DATA_REWARD_FOR_RATING_ID);
    // A missing reward value fills the placeholder with an empty string.
    text->text = Utils::formatText(CoreConstants::RatingDialogText, {reward.value_or("")});
}

}  // namespace orbavel
