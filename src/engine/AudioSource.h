#pragma once
// AudioSource: one audio channel on an object, played through the platform's audio output.
// play() replaces what the channel plays (looping when `loop`); playOneShot() mixes a clip over
// it once. A missing clip plays nothing. The channel closes with the component.
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/PlatformServices.h"

namespace orbavel {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    void play();
    void stop();
    void playOneShot(const std::shared_ptr<const AudioClip>& once);
    bool isPlaying();
    float volume() const { return level; }
    void setVolume(float value);  // clamped to 0 to 1

    void onDestroy() override;

private:
    AudioOutput::Channel channel();
    AudioOutput::Channel opened = 0;  // 0 until first used
    float level = 1.0f;
};

}  // namespace orbavel
