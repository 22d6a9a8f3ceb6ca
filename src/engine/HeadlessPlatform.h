/*
 * Implements the device-service interfaces without any hardware: some classes return a constant,
 * some ignore the call, and the others do their small work in the .cpp. Only SilentAudio holds
 * state, a map from channel number to playback flags and volume, so it is the one class here where
 * the order of calls matters.
 */
#pragma once
// The services a device without a front end offers: see Platform.h for what each one answers.
#include <map>

#include "engine/PlatformServices.h"

namespace orbavel::headless {

class ShareSheetLog : public ShareSheet {
public:
    void share(const ShareRequest& request) override;
};

class NoGallery : public Gallery {
public:
    void insertImage(const std::filesystem::path& file, const std::string& title,
                     const std::string& description) override;
};

class LinkLog : public LinkOpener {
public:
    void openLink(const std::string& url) override;
};

class NoPackages : public PackageLookup {
public:
    bool isInstalled(const std::string&) override { return false; }
};

class FixedIdentity : public DeviceIdentity {
public:
    // The same text on every run and machine, so data keyed by it cannot tell two headless devices
    // apart.
    std::string deviceIdentifier() override { return "headless"; }
};

class AlwaysReachable : public Reachability {
public:
    // No network is probed; callers that ask first go down their online path.
    bool isInternetReachable() override { return true; }
};

class NoScreenSleep : public ScreenSleep {
public:
    void setKeepScreenAwake(bool) override {}
};

class OrientationLog : public ScreenOrientation {
public:
    void setAutoRotation(const AllowedOrientations& allowed) override;
};

class NoAnalytics : public AnalyticsSink {
public:
    void sendEvent(const std::string&, const AnalyticsData&) override {}
};

class BlackScreen : public ScreenReadback {
public:
    RgbImage readScreen() override;
};

// Remembers what each channel would play, so game logic reads back a consistent state.
class SilentAudio : public AudioOutput {
public:
    Channel openChannel() override;
    // Erasing an unknown channel does nothing. Afterwards isPlaying() finds no entry and returns
    // false.
    void closeChannel(Channel channel) override { channels.erase(channel); }
    void play(Channel channel, const AudioClip& clip, bool loop) override;
    // Leaves the channel's State alone, so a loop already playing there still reads as playing.
    void playOneShot(Channel, const AudioClip&) override {}
    // Volume survives a stop; the next play() sets both flags anew.
    void stop(Channel channel) override { channels[channel].playing = false; }
    void setVolume(Channel channel, float volume) override { channels[channel].volume = volume; }
    bool isPlaying(Channel channel) override;

private:
    struct State {
        bool playing = false;
        bool loop = false;
        float volume = 1.0f;
    };
    std::map<Channel, State> channels;
    Channel lastChannel = 0;
};

}  // namespace orbavel::headless
