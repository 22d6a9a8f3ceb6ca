/*
 * Opens one SDL playback device and lets SDL's audio thread pull stereo float samples from the
 * mixer. The game's calls change that same mixer under the device lock. open() starts the audio
 * subsystem, opens the device, builds the mixer and only then unpauses.
 */
#include "desktop/SdlAudioOutput.h"

#include <string>

#include "common/Utils.h"

namespace orbavel::desktop {

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Utils::debugLog(std::string("DESKTOP: no audio: ") + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // SDL may change the rate only and converts the format and channels itself, so fill() can rely
    // on stereo floats; the mixer is built with the rate obtained.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->device == 0) {
        Utils::debugLog(std::string("DESKTOP: no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A device opens paused: the mixer is in place before the first callback.
    output->mixer = std::make_unique<AudioMixer>(obtained.freq);
    SDL_PauseAudioDevice(output->device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callbacks first; the mixer they use is a member, destroyed after this body.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::fill(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // A frame is two floats, so 8192 bytes are 1024 frames. SDL already holds the device lock
    // around the callback, so none is taken here.
    output->mixer->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

AudioOutput::Channel SdlAudioOutput::openChannel() {
    Lock lock(device);
    return mixer->openChannel();
}
void SdlAudioOutput::closeChannel(Channel channel) {
    Lock lock(device);
    mixer->closeChannel(channel);
}
void SdlAudioOutput::play(Channel channel, const AudioClip& clip, bool loop) {
    Lock lock(device);
    mixer->play(channel, clip, loop);
}
void SdlAudioOutput::playOneShot(Channel channel, const AudioClip& clip) {
    Lock lock(device);
    mixer->playOneShot(channel, clip);
}
void SdlAudioOutput::stop(Channel channel) {
    Lock lock(device);
    mixer->stop(channel);
}
void SdlAudioOutput::setVolume(Channel channel, float volume) {
    Lock lock(device);
    mixer->setVolume(channel, volume);
}
bool SdlAudioOutput::isPlaying(Channel channel) {
    Lock lock(device);
    return mixer->isPlaying(channel);
}

}  // namespace orbavel::desktop
