/*
 * Stands in for device services that have no front end behind them: requests that would leave the
 * program become log lines, a picture insert throws, and a screen read gives black pixels. The
 * audio part makes no sound but keeps a state per channel, which play() updates and isPlaying()
 * reads.
 */
#include "engine/HeadlessPlatform.h"

#include <stdexcept>

#include "engine/AudioClip.h"
#include "engine/Display.h"
#include "engine/Log.h"

namespace orbavel::headless {

void ShareSheetLog::share(const ShareRequest& request) {
    EngineLog::write("ENGINE: no share sheet on this device; dropped \"" + request.subject + "\"");
}

void NoGallery::insertImage(const std::filesystem::path&, const std::string&, const std::string&) {
    throw std::runtime_error("no picture gallery on this device");
}

void LinkLog::openLink(const std::string& url) { EngineLog::write("ENGINE: no browser on this device for " + url); }

void OrientationLog::setAutoRotation(const AllowedOrientations& allowed) {
    EngineLog::write(std::string("ENGINE: orientation fixed by the window; asked for ") +
                     (allowed.landscapeLeft || allowed.landscapeRight ? "landscape" : "portrait"));
}

RgbImage BlackScreen::readScreen() {
    RgbImage image{Display::width(), Display::height(), {}};
    // Three zero entries per pixel, so a 4 by 2 display gives 24. The casts come first so that the
    // product is formed in size_t.
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
    return image;
}

AudioOutput::Channel SilentAudio::openChannel() {
    // The increment comes before the use, so the first channel is 1, and the number of a closed
    // channel is not handed out again.
    channels[++lastChannel] = State{};
    return lastChannel;
}

void SilentAudio::play(Channel channel, const AudioClip&, bool loop) {
    State& state = channels[channel];
    state.playing = true;
    state.loop = loop;
}

bool SilentAudio::isPlaying(Channel channel) {
    // A silent clip that does not loop ends at once.
    const auto found = channels.find(channel);
    // Uses find() rather than [], so asking about a closed or unknown channel returns false
    // without adding an entry.
    return found != channels.end() && found->second.playing && found->second.loop;
}

}  // namespace orbavel::headless
