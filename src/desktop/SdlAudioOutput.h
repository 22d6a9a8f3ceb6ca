#pragma once
// The game's audio output on an SDL audio device (SDL_AUDIODRIVER=dummy in headless runs).
#include <SDL.h>

#include <memory>

#include "desktop/AudioMixer.h"
#include "engine/PlatformServices.h"

namespace orbavel::desktop {

class SdlAudioOutput : public AudioOutput {
public:
    // None, with a log line, when no audio device opens: the engine's silent output then stays.
    static std::shared_ptr<SdlAudioOutput> open();
    ~SdlAudioOutput() override;

    Channel openChannel() override;
    void closeChannel(Channel channel) override;
    void play(Channel channel, const AudioClip& clip, bool loop) override;
    void playOneShot(Channel channel, const AudioClip& clip) override;
    void stop(Channel channel) override;
    void setVolume(Channel channel, float volume) override;
    bool isPlaying(Channel channel) override;

private:
    // Holds the device lock for one call, so the audio thread never mixes half a change.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID id) : device(id) { if (device != 0) SDL_LockAudioDevice(device); }
        ~Lock() { if (device != 0) SDL_UnlockAudioDevice(device); }
    private:
        SDL_AudioDeviceID device;
    };
    SdlAudioOutput() = default;
    static void fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device = 0;
    std::unique_ptr<AudioMixer> mixer;
};

}  // namespace orbavel::desktop
