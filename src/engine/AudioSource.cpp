/*
 * Forwards playback to the platform's audio output over a channel opened on the first play, so a
 * source that never plays holds none.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Platform.h"

namespace orbavel {

AudioOutput::Channel AudioSource::channel() {
    if (opened == 0) {
        opened = Platform::audio().openChannel();
        // A volume set before the channel existed was only stored in level, so it is applied here.
        Platform::audio().setVolume(opened, level);
    }
    return opened;
}

void AudioSource::play() {
    if (!clip) return;
    Platform::audio().play(channel(), *clip, loop);
}

void AudioSource::stop() {
    if (opened != 0) Platform::audio().stop(opened);
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& once) {
    if (once) Platform::audio().playOneShot(channel(), *once);
}

bool AudioSource::isPlaying() { return opened != 0 && Platform::audio().isPlaying(opened); }

void AudioSource::setVolume(float value) {
    level = std::clamp(value, 0.0f, 1.0f);
    if (opened != 0) Platform::audio().setVolume(opened, level);
}

void AudioSource::onDestroy() {
    if (opened != 0) Platform::audio().closeChannel(opened);
    // Back to 0, so stop and isPlaying no longer touch the closed channel.
    opened = 0;
}

}  // namespace orbavel
