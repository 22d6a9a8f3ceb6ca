/*
 * Sums 16-bit clips into stereo floats, resampling by moving a fractional position through each
 * clip. play and playOneShot turn a clip into a Voice on a channel from openChannel; mix advances
 * the voices and drops those that have ended. Requests for an unknown channel are ignored.
 */
#include "desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace orbavel::desktop {

bool AudioMixer::Voice::finished() const {
    // The vector counts samples of both channels, hence the division. A missing or empty clip has
    // 0 frames and counts as finished even when looping.
    const std::size_t frames = samples ? samples->size() / static_cast<std::size_t>(std::max(clipChannels, 1)) : 0;
    return frames == 0 || (!loop && position >= static_cast<double>(frames));
}

bool AudioMixer::Voice::addFrame(float& left, float& right, float gain, int outputRate) {
    const std::size_t frames = samples ? samples->size() / static_cast<std::size_t>(std::max(clipChannels, 1)) : 0;
    if (frames == 0) return false;
    if (position >= static_cast<double>(frames)) {
        if (!loop) return false;
        // Keeps the overshoot so the loop stays in time: in a 100-frame clip, 100.5 goes on from
        // 0.5.
        position = std::fmod(position, static_cast<double>(frames));
    }
    // Nearest clip frame: the game's clips are short effects and music at common rates.
    const std::size_t at = static_cast<std::size_t>(position) * static_cast<std::size_t>(clipChannels);
    const float l = (*samples)[at] / 32768.0f;
    const float r = clipChannels > 1 ? (*samples)[at + 1] / 32768.0f : l;
    left += l * gain;
    right += r * gain;
    // A 22050 Hz clip on a 44100 Hz output moves 0.5 a frame, so each clip frame is used twice.
    position += static_cast<double>(clipRate) / outputRate;
    return true;
}

AudioMixer::Voice AudioMixer::voiceOf(const AudioClip& clip, bool loop) {
    return Voice{clip.samples, clip.sampleRate > 0 ? clip.sampleRate : 44100, std::clamp(clip.channels, 1, 2), 0.0, loop};
}

AudioMixer::Channel AudioMixer::openChannel() {
    // Indexing creates the channel at volume 1; the first id is 1.
    channels[++lastChannel];
    return lastChannel;
}

void AudioMixer::closeChannel(Channel channel) { channels.erase(channel); }

void AudioMixer::play(Channel channel, const AudioClip& clip, bool loop) {
    if (auto found = channels.find(channel); found != channels.end())
        found->second.main = std::make_unique<Voice>(voiceOf(clip, loop));
}

void AudioMixer::playOneShot(Channel channel, const AudioClip& clip) {
    if (auto found = channels.find(channel); found != channels.end()) found->second.oneShots.push_back(voiceOf(clip, false));
}

void AudioMixer::stop(Channel channel) {
    if (auto found = channels.find(channel); found != channels.end()) {
        found->second.main.reset();
        found->second.oneShots.clear();
    }
}

void AudioMixer::setVolume(Channel channel, float volume) {
    if (auto found = channels.find(channel); found != channels.end()) found->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioMixer::isPlaying(Channel channel) const {
    const auto found = channels.find(channel);
    if (found == channels.end()) return false;
    const ChannelState& state = found->second;
    if (state.main && !state.main->finished()) return true;
    return std::any_of(state.oneShots.begin(), state.oneShots.end(), [](const Voice& v) { return !v.finished(); });
}

void AudioMixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (auto& [id, state] : channels) {
        for (int f = 0; f < frames; ++f) {
            float& left = out[f * 2];
            float& right = out[f * 2 + 1];
            // An ended main voice goes at once, but ended one-shots add nothing and wait for the
            // erase below, as erasing here would break the iteration.
            if (state.main && !state.main->addFrame(left, right, state.volume, rate)) state.main.reset();
            for (Voice& shot : state.oneShots) shot.addFrame(left, right, state.volume, rate);
        }
        std::erase_if(state.oneShots, [](const Voice& v) { return v.finished(); });
    }
    // Clamped only after all channels are summed: 0.8 + 0.8 - 0.8 stays 0.8, where clamping on the
    // way would give 0.2.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace orbavel::desktop
