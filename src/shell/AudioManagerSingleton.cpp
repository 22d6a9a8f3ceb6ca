/*
 * Runs all sound through two audio sources, one for looping music and one for effects. Instance
 * creates the object on first use; awake then claims the sources, makes the object outlive screen
 * changes and loads the clips into a static map. Play requests look up their clip by name in that
 * map, and a missing clip or source turns the request into a no-op. The instance handle and the
 * map are static and are emptied together by reset.
 */
#include "shell/AudioManagerSingleton.h"

#include <string>

#include "common/CoreConstants.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "shell/AudioConfig.h"

namespace orbavel {

namespace {
// The variable exists only so that its initialiser hands reset to Holders during static
// initialisation.
const bool registered = Holders::add(&AudioManagerSingleton::reset);
}

AudioManagerSingleton& AudioManagerSingleton::Instance() {
    if (AudioManagerSingleton* live = instance.get()) return *live;
    GameObject& object = GameObject::create("AudioManagerSingleton");
    // Both sources must be added before the manager, because awake picks them by position: the
    // first becomes music, the second effects.
    object.addComponent<AudioSource>();
    object.addComponent<AudioSource>();
    return object.addComponent<AudioManagerSingleton>();
}

void AudioManagerSingleton::awake() {
    instance = this;
    GameObject::dontDestroyOnLoad(gameObject());
    const std::vector<AudioSource*> sources = gameObject().getComponents<AudioSource>();
    if (sources.size() > 0) audioSourceBackgroundMusic = sources[0];
    if (sources.size() > 1) audioSourceSoundEffects = sources[1];
    loadAudioClips();
}

void AudioManagerSingleton::loadAudioClips() {
    audioClips.clear();
    // The first exception ends both loops. If the third clip throws, the first two stay and the
    // rest are absent, so requests for those stay silent. The load is evaluated before the map is
    // touched, so the failing name gets no entry.
    try {
        for (std::string_view name : AUDIO_CLIPS) {
            audioClips[std::string(name)] =
                Resources::loadAudioClip(std::string(CoreConstants::GAME_CONFIG_AUDIO_PATH).append(name));
        }
        // Runs after the shared clips, so an equal name here would replace the shared clip.
        for (std::string_view name : GameConfigConstants::GAME_ONLY_AUDIO_CLIPS_EXTENSION) {
            audioClips[std::string(name)] =
                Resources::loadAudioClip(std::string(GameConfigConstants::GAME_ONLY_AUDIO_PATH).append(name));
        }
    } catch (const std::exception& e) {
        Utils::logError(e);  // the clips loaded so far stay
    }
}

std::shared_ptr<const AudioClip> AudioManagerSingleton::clip(std::string_view name) const {
    const auto found = audioClips.find(name);
    return found == audioClips.end() ? nullptr : found->second;
}

void AudioManagerSingleton::playSoundBackgroundInMenus() { playBackgroundSound(clip(AUDIO_CLIP_BACKGROUND_IN_MENUS)); }
void AudioManagerSingleton::playSoundBackgroundInGame() { playBackgroundSound(clip(AUDIO_CLIP_BACKGROUND_IN_GAME)); }
void AudioManagerSingleton::playSoundButtonClick() { playSoundEffect(AUDIO_CLIP_BUTTON_CLICK); }
void AudioManagerSingleton::playSoundUpgradeUnlock() { playSoundEffect(AUDIO_CLIP_UPGRADE_UNLOCK); }
void AudioManagerSingleton::playSoundGameOver() { playSoundEffect(AUDIO_CLIP_GAME_OVER); }

void AudioManagerSingleton::playBackgroundSound(const std::shared_ptr<const AudioClip>& audioClip) {
    AudioSource* music = audioSourceBackgroundMusic.get();
    // Compares the clip objects, not their names. Asking for the menu music again on the next
    // screen lets it play on, and a null clip leaves the current track running.
    if (!music || !audioClip || audioClip == lastPlayedBackgroundAudioClip) return;
    if (music->isPlaying()) music->stop();
    music->clip = audioClip;
    music->loop = true;
    music->play();
    lastPlayedBackgroundAudioClip = audioClip;
}

void AudioManagerSingleton::playSoundEffect(std::string_view id) {
    AudioSource* effects = audioSourceSoundEffects.get();
    const std::shared_ptr<const AudioClip> effect = clip(id);
    if (effects && effect) effects->playOneShot(effect);
}

void AudioManagerSingleton::stopCurrentSoundEffect() {
    if (AudioSource* effects = audioSourceSoundEffects.get()) effects->stop();
}

void AudioManagerSingleton::setBackgroundMusicVolume(float currentValue) {
    if (AudioSource* music = audioSourceBackgroundMusic.get()) music->setVolume(currentValue);
}

void AudioManagerSingleton::setSoundEffectsVolume(float currentValue) {
    if (AudioSource* effects = audioSourceSoundEffects.get()) effects->setVolume(currentValue);
}

void AudioManagerSingleton::setAudioSourcePosition() {
    // Copies the position once per call, so it has to be called again when the camera changes.
    // Without a main camera the old position stays.
    if (const Camera* camera = Camera::main()) transform().setPosition(camera->transform().position());
}

}  // namespace orbavel
