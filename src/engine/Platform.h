#pragma once
// Platform: where game code reaches the device services of PlatformServices.h.
//   Platform::shareSheet().share(request);
//   Platform::install(std::make_shared<DesktopShareSheet>());   // front end, at start-up
// A service nobody installed answers harmlessly, as a headless device would: sharing, links and
// orientation are logged and dropped, no package is installed, the internet is reachable, the
// gallery refuses pictures (throws), analytics go nowhere, audio is silent but keeps its state,
// and the screen reads back black at the Display size.
#include <memory>

#include "engine/PlatformServices.h"

namespace orbavel {

class Platform {
public:
    Platform() = delete;
    static ShareSheet& shareSheet();
    static Gallery& gallery();
    static LinkOpener& linkOpener();
    static PackageLookup& packageLookup();
    static DeviceIdentity& deviceIdentity();
    static Reachability& reachability();
    static ScreenSleep& screenSleep();
    static ScreenOrientation& screenOrientation();
    static AnalyticsSink& analytics();
    static ScreenReadback& screenReadback();
    static AudioOutput& audio();

    static void install(std::shared_ptr<ShareSheet> service) { share = std::move(service); }
    static void install(std::shared_ptr<Gallery> service) { pictures = std::move(service); }
    static void install(std::shared_ptr<LinkOpener> service) { links = std::move(service); }
    static void install(std::shared_ptr<PackageLookup> service) { packages = std::move(service); }
    static void install(std::shared_ptr<DeviceIdentity> service) { identity = std::move(service); }
    static void install(std::shared_ptr<Reachability> service) { network = std::move(service); }
    static void install(std::shared_ptr<ScreenSleep> service) { sleep = std::move(service); }
    static void install(std::shared_ptr<ScreenOrientation> service) { orientation = std::move(service); }
    static void install(std::shared_ptr<AnalyticsSink> service) { events = std::move(service); }
    static void install(std::shared_ptr<ScreenReadback> service) { readback = std::move(service); }
    static void install(std::shared_ptr<AudioOutput> service) { sound = std::move(service); }
    static void reset();  // back to the headless defaults

private:
    static inline std::shared_ptr<ShareSheet> share;
    static inline std::shared_ptr<Gallery> pictures;
    static inline std::shared_ptr<LinkOpener> links;
    static inline std::shared_ptr<PackageLookup> packages;
    static inline std::shared_ptr<DeviceIdentity> identity;
    static inline std::shared_ptr<Reachability> network;
    static inline std::shared_ptr<ScreenSleep> sleep;
    static inline std::shared_ptr<ScreenOrientation> orientation;
    static inline std::shared_ptr<AnalyticsSink> events;
    static inline std::shared_ptr<ScreenReadback> readback;
    static inline std::shared_ptr<AudioOutput> sound;
};

}  // namespace orbavel
