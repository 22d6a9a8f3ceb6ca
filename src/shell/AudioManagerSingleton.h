#pragma once
// AudioManagerSingleton: the one audio manager of the process. Looping music on one channel and
// one-shot effects on another; it lives across screen changes, so music plays on from screen to
// screen and changes only when the other track is asked for. Volumes are not kept here: screens
// and the settings apply them.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace orbavel {

class AudioManagerSingleton : public Component {
public:
    static constexpr std::string_view AUDIO_CLIP_BACKGROUND_IN_GAME = "background_in_game";
    static constexpr std::string_view AUDIO_CLIP_BACKGROUND_IN_MENUS = "background_menus";
    static constexpr std::string_view AUDIO_CLIP_UPGRADE_UNLOCK = "upgrade_unlock";
    static constexpr std::string_view AUDIO_CLIP_BUTTON_CLICK = "button_click";
    static constexpr std::string_view AUDIO_CLIP_GAME_OVER = "game_over";
    static constexpr std::array<std::string_view, 5> AUDIO_CLIPS = {
        AUDIO_CLIP_BACKGROUND_IN_GAME, AUDIO_CLIP_BACKGROUND_IN_MENUS, AUDIO_CLIP_UPGRADE_UNLOCK,
        AUDIO_CLIP_BUTTON_CLICK, AUDIO_CLIP_GAME_OVER};

    static inline Handle<AudioManagerSingleton> instance;  // none until first use
    // Clip name → clip; null where the resource is missing.
    static inline std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> audioClips;
    static void reset() {
        instance.clear();
        audioClips.clear();
    }

    // The manager, made on first use on a persistent object "AudioManagerSingleton".
    static AudioManagerSingleton& Instance();

    void playSoundBackgroundInMenus();
    void playSoundBackgroundInGame();
    void playSoundButtonClick();
    void playSoundUpgradeUnlock();
    void playSoundGameOver();
    void playSoundEffect(std::string_view id);
    // Restarts the music channel with `audioClip` looping, unless it is the clip started last.
    void playBackgroundSound(const std::shared_ptr<const AudioClip>& audioClip);
    void stopCurrentSoundEffect();
    void setBackgroundMusicVolume(float currentValue);
    void setSoundEffectsVolume(float currentValue);
    void setAudioSourcePosition();  // follows the main camera

    // Setting up happens as soon as the manager exists, so the first request already plays.
    void awake() override;

    Handle<AudioSource> audioSourceBackgroundMusic;
    Handle<AudioSource> audioSourceSoundEffects;
    std::shared_ptr<const AudioClip> lastPlayedBackgroundAudioClip;

private:
    void loadAudioClips();
    std::shared_ptr<const AudioClip> clip(std::string_view name) const;
};

}  // namespace orbavel
