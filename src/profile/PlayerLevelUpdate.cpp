/*
 * Writes the player's level into the main screen text, leaving the layout's text in place when the
 * level is not positive.
 */
#include "profile/PlayerLevelUpdate.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileConfig.h"

namespace orbavel {

void PlayerLevelUpdate::start() {
    Text* text = snakeLevelText.get();
    const std::int32_t level = ModuleGameDataManager::getCurrentPlayerUpgradeLevel();
    if (!text || level <= 0) return;
    std::string shown(CoreConstants::MainScreenPlayerLevelText);
    // The template must contain "{0}"; level 7 gives "Level 7".
    shown.replace(shown.find("{0}"), 3, std::to_string(level));
    text->text = shown;
}

}  // namespace orbavel
