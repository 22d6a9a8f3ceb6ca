#pragma once
// The sound the desktop plays: every channel's looping or single voice plus its one-shots, mixed
// into interleaved stereo floats at the device's rate. Pure arithmetic, no device: SdlAudioOutput
// calls mix() from SDL's audio thread under the device lock, the game calls the rest on the main
// thread under the same lock.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"

namespace orbavel::desktop {

class AudioMixer {
public:
    using Channel = std::uint32_t;

    explicit AudioMixer(int outputRate) : rate(outputRate > 0 ? outputRate : 44100) {}

    Channel openChannel();
    void closeChannel(Channel channel);
    void play(Channel channel, const AudioClip& clip, bool loop);
    void playOneShot(Channel channel, const AudioClip& clip);
    void stop(Channel channel);
    void setVolume(Channel channel, float volume);  // clamped to 0..1
    bool isPlaying(Channel channel) const;

    // Fills `frames` stereo frames (2 floats each), clipped to -1..1.
    void mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const std::vector<std::int16_t>> samples;
        int clipRate = 44100;
        int clipChannels = 1;
        double position = 0.0;  // in clip frames
        bool loop = false;
        bool finished() const;
        // Adds this voice's next frame scaled by `gain`; false once a non-looping voice has ended.
        bool addFrame(float& left, float& right, float gain, int outputRate);
    };
    struct ChannelState {
        float volume = 1.0f;
        std::unique_ptr<Voice> main;
        std::vector<Voice> oneShots;
    };
    static Voice voiceOf(const AudioClip& clip, bool loop);

    int rate;
    Channel lastChannel = 0;
    std::map<Channel, ChannelState> channels;
};

}  // namespace orbavel::desktop
