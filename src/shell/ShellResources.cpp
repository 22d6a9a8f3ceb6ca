#include "shell/ShellResources.h"

#include <string>

#include "common/CoreConstants.h"
#include "engine/Resources.h"
#include "shell/AudioSynth.h"

namespace orbavel::shell {

void registerShellResources() {
    for (AudioClip clip : {AudioSynth::backgroundInGame(), AudioSynth::backgroundMenus(), AudioSynth::upgradeUnlock(),
                           AudioSynth::buttonClick(), AudioSynth::gameOver()}) {
        std::string path = std::string(CoreConstants::GAME_CONFIG_AUDIO_PATH).append(clip.name);
        Resources::addAudioClip(std::move(path), std::move(clip));
    }
}

}  // namespace orbavel::shell
