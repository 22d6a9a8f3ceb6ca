#include "shell/ShellResources.h"

#include <string>

#include "common/CoreConstants.h"
#include "engine/Resources.h"
#include "profile/AchievementPopup.h"
#include "shell/AudioSynth.h"
#include "shell/DialogTemplates.h"
#include "shell/Dialogs.h"
#include "shell/ShareDialog.h"

namespace orbavel::shell {

void registerShellResources() {
    registerAudioClips();
    registerDialogs();
}

void registerAudioClips() {
    for (AudioClip clip : {AudioSynth::backgroundInGame(), AudioSynth::backgroundMenus(), AudioSynth::upgradeUnlock(),
                           AudioSynth::buttonClick(), AudioSynth::gameOver()}) {
        std::string path = std::string(CoreConstants::GAME_CONFIG_AUDIO_PATH).append(clip.name);
        Resources::addAudioClip(std::move(path), std::move(clip));
    }
}

void registerDialogs() {
    DialogTemplates::registerAll();
    ShareDialog::registerTemplate();
    Utils::setAchievementPopupHandler([](std::string_view messageText) {
        Utils::showAnimatedPopup(messageText, CoreConstants::AchievementPopupPrefab);
    });
}

}  // namespace orbavel::shell
