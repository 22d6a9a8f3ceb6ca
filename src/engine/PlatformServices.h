#pragma once
// The device services the game reaches outside the engine, as interfaces. The desktop build
// installs its implementations in Platform (Platform.h); headless runs get harmless defaults;
// tests install the fakes of tests/support/FakePlatform.h.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orbavel {

struct ShareRequest {
    std::string title;
    std::string subject;
    std::string text;
    std::optional<std::filesystem::path> image;  // a file to attach
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Opens the sheet and returns at once; the outcome is never reported.
    virtual void share(const ShareRequest& request) = 0;
};

class Gallery {
public:
    virtual ~Gallery() = default;
    // Adds a picture file to the device's gallery; throws when the gallery cannot take it.
    virtual void insertImage(const std::filesystem::path& file, const std::string& title,
                             const std::string& description) = 0;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void openLink(const std::string& url) = 0;
};

class PackageLookup {
public:
    virtual ~PackageLookup() = default;
    virtual bool isInstalled(const std::string& packageName) = 0;
};

class DeviceIdentity {
public:
    virtual ~DeviceIdentity() = default;
    virtual std::string deviceIdentifier() = 0;  // stable for this device
};

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool isInternetReachable() = 0;
};

class ScreenSleep {
public:
    virtual ~ScreenSleep() = default;
    // True: the screen never sleeps; false: the system's own sleep setting applies.
    virtual void setKeepScreenAwake(bool awake) = 0;
};

struct AllowedOrientations {
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool operator==(const AllowedOrientations&) const = default;
};

class ScreenOrientation {
public:
    virtual ~ScreenOrientation() = default;
    // Rotates automatically among the allowed orientations.
    virtual void setAutoRotation(const AllowedOrientations& allowed) = 0;
};

using AnalyticsValue = std::variant<std::int64_t, double, bool, std::string>;
using AnalyticsData = std::map<std::string, AnalyticsValue>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // May throw; callers log and carry on.
    virtual void sendEvent(const std::string& eventName, const AnalyticsData& data) = 0;
};

// An RGB picture, 8 bits per channel, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 3
};

class ScreenReadback {
public:
    virtual ~ScreenReadback() = default;
    // The last drawn frame; call after rendering (an endOfFrame routine).
    virtual RgbImage readScreen() = 0;
};

struct AudioClip;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    using Channel = std::uint32_t;
    virtual Channel openChannel() = 0;
    virtual void closeChannel(Channel channel) = 0;
    // Replaces what the channel plays; `loop` repeats the clip until stopped.
    virtual void play(Channel channel, const AudioClip& clip, bool loop) = 0;
    // Mixed over whatever the channel plays, once.
    virtual void playOneShot(Channel channel, const AudioClip& clip) = 0;
    virtual void stop(Channel channel) = 0;
    virtual void setVolume(Channel channel, float volume) = 0;  // 0 to 1
    virtual bool isPlaying(Channel channel) = 0;
};

}  // namespace orbavel
