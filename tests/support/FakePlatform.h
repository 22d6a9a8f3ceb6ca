/*
 * Each fake keeps its record and its scripted answers in public fields, and FakePlatform holds one
 * of each through a shared_ptr. install() passes those same objects to Platform, so a call the
 * game makes through Platform and a field the test reads through FakePlatform meet in one object.
 * Answers can therefore be changed in the middle of a test without installing again.
 */
#pragma once
// Test fakes of every platform service: they record what the game asked for and answer what the
// test sets. OrbavelTest installs a fresh set before each test (member `fakes`).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Platform.h"

namespace orbavel::testing {

struct FakeShareSheet : ShareSheet {
    std::vector<ShareRequest> requests;
    void share(const ShareRequest& request) override { requests.push_back(request); }
};

struct FakeGallery : Gallery {
    struct Inserted { std::filesystem::path file; std::string title, description; };
    std::vector<Inserted> inserted;
    bool fail = false;  // throw as a device without a writable gallery does
    void insertImage(const std::filesystem::path& file, const std::string& title,
                     const std::string& description) override {
        // Thrown before the picture is recorded, so a refused one does not appear in `inserted`.
        if (fail) throw std::runtime_error("gallery refused the picture");
        inserted.push_back({file, title, description});
    }
};

struct FakeLinkOpener : LinkOpener {
    std::vector<std::string> opened;
    void openLink(const std::string& url) override { opened.push_back(url); }
};

struct FakePackageLookup : PackageLookup {
    std::set<std::string> installed;
    bool isInstalled(const std::string& packageName) override { return installed.count(packageName) > 0; }
};

struct FakeDeviceIdentity : DeviceIdentity {
    std::string id = "test-device";
    std::string deviceIdentifier() override { return id; }
};

struct FakeReachability : Reachability {
    bool reachable = true;
    bool isInternetReachable() override { return reachable; }
};

struct FakeScreenSleep : ScreenSleep {
    // Optional, so a test can tell "never asked" from "asked to let the screen sleep", which is
    // stored as false.
    std::optional<bool> keepAwake;  // none until the game sets it
    void setKeepScreenAwake(bool awake) override { keepAwake = awake; }
};

struct FakeScreenOrientation : ScreenOrientation {
    std::vector<AllowedOrientations> requests;
    void setAutoRotation(const AllowedOrientations& allowed) override { requests.push_back(allowed); }
};

struct FakeAnalytics : AnalyticsSink {
    std::vector<std::pair<std::string, AnalyticsData>> events;
    bool fail = false;
    void sendEvent(const std::string& eventName, const AnalyticsData& data) override {
        // A failed event leaves no entry in `events`.
        if (fail) throw std::runtime_error("analytics sink failed");
        events.emplace_back(eventName, data);
    }
};

struct FakeScreenReadback : ScreenReadback {
    // A 4 by 2 picture with three bytes per pixel, so 4 * 2 * 3 = 24 bytes, all 128. A test that
    // sets another size has to supply a matching number of bytes.
    RgbImage image{4, 2, std::vector<std::uint8_t>(4 * 2 * 3, 128)};
    int reads = 0;
    RgbImage readScreen() override {
        ++reads;
        return image;
    }
};

struct FakeAudio : AudioOutput {
    // What was last asked of a channel. No clip runs out by itself here: `playing` stays true
    // after play() until stop() is called, the channel is closed or the test clears it.
    struct ChannelState { std::string clip; bool playing = false; bool loop = false; float volume = 1.0f; };
    std::map<Channel, ChannelState> channels;
    std::vector<std::pair<Channel, std::string>> oneShots;
    std::vector<std::pair<Channel, std::string>> plays;  // every play() in order, to count restarts
    // The last number handed out. It is raised before use, so the first channel is 1 and 0 never
    // names an opened one; closing a channel does not free its number for reuse.
    Channel lastChannel = 0;
    Channel openChannel() override {
        channels[++lastChannel] = {};
        return lastChannel;
    }
    void closeChannel(Channel channel) override { channels.erase(channel); }
    void play(Channel channel, const AudioClip& clip, bool loop) override {
        // Carries the volume over: a channel set to 0.5 keeps 0.5 when the next clip starts. A
        // channel without an entry gets one here, with the default volume of 1.0.
        channels[channel] = {clip.name, true, loop, channels[channel].volume};
        plays.emplace_back(channel, clip.name);
    }
    // One-shots go to their own list and leave ChannelState alone, so they neither change
    // isPlaying() nor replace the looping clip.
    void playOneShot(Channel channel, const AudioClip& clip) override { oneShots.emplace_back(channel, clip.name); }
    void stop(Channel channel) override { channels[channel].playing = false; }
    void setVolume(Channel channel, float volume) override { channels[channel].volume = volume; }
    // A channel without an entry answers false, because operator[] adds a default one that is not
    // playing.
    bool isPlaying(Channel channel) override { return channels[channel].playing; }
};

// The member initialisers make new fakes for every FakePlatform constructed, so assigning
// FakePlatform{} replaces the whole set. Copying an existing one copies the pointers, and both
// copies then share the same fakes.
struct FakePlatform {
    std::shared_ptr<FakeShareSheet> shareSheet = std::make_shared<FakeShareSheet>();
    std::shared_ptr<FakeGallery> gallery = std::make_shared<FakeGallery>();
    std::shared_ptr<FakeLinkOpener> links = std::make_shared<FakeLinkOpener>();
    std::shared_ptr<FakePackageLookup> packages = std::make_shared<FakePackageLookup>();
    std::shared_ptr<FakeDeviceIdentity> identity = std::make_shared<FakeDeviceIdentity>();
    std::shared_ptr<FakeReachability> reachability = std::make_shared<FakeReachability>();
    std::shared_ptr<FakeScreenSleep> screenSleep = std::make_shared<FakeScreenSleep>();
    std::shared_ptr<FakeScreenOrientation> orientation = std::make_shared<FakeScreenOrientation>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeScreenReadback> readback = std::make_shared<FakeScreenReadback>();
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();

    void install() const {
        // Each pointer is converted to its interface type, so the argument names the service and
        // not the fake. After putting a different object into one of the members, a test has to
        // call install() again.
        Platform::install(std::shared_ptr<ShareSheet>(shareSheet));
        Platform::install(std::shared_ptr<Gallery>(gallery));
        Platform::install(std::shared_ptr<LinkOpener>(links));
        Platform::install(std::shared_ptr<PackageLookup>(packages));
        Platform::install(std::shared_ptr<DeviceIdentity>(identity));
        Platform::install(std::shared_ptr<Reachability>(reachability));
        Platform::install(std::shared_ptr<ScreenSleep>(screenSleep));
        Platform::install(std::shared_ptr<ScreenOrientation>(orientation));
        Platform::install(std::shared_ptr<AnalyticsSink>(analytics));
        Platform::install(std::shared_ptr<ScreenReadback>(readback));
        Platform::install(std::shared_ptr<AudioOutput>(audio));
    }
};

}  // namespace orbavel::testing
