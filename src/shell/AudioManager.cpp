/*
 * Forwards a screen's sound requests to the one AudioManagerSingleton, and on start gives it
 * position, volumes and menu music.
 */
#include "shell/AudioManager.h"

#include "profile/ModuleGameDataManager.h"
#include "shell/AudioManagerSingleton.h"

namespace orbavel {

void AudioManager::start() {
    AudioManagerSingleton& manager = AudioManagerSingleton::Instance();
    manager.setAudioSourcePosition();
    // Both volumes are set before the music is requested, so a track that starts here begins at
    // the stored level.
    manager.setBackgroundMusicVolume(ModuleGameDataManager::getBackgroundMusicVolume());
    manager.setSoundEffectsVolume(ModuleGameDataManager::getSoundEffectsVolume());
    manager.playSoundBackgroundInMenus();
}

void AudioManager::playSoundBackgroundInMenus() { AudioManagerSingleton::Instance().playSoundBackgroundInMenus(); }
void AudioManager::playSoundBackgroundInGame() { AudioManagerSingleton::Instance().playSoundBackgroundInGame(); }
void AudioManager::playSoundButtonClick() { AudioManagerSingleton::Instance().playSoundButtonClick(); }

}  // namespace orbavel
