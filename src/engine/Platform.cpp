/*
 * Keeps one shared_ptr slot per device service and hands out references to what the slots hold. An
 * accessor returns the service that install() put there; if the slot is empty, orDefault() creates
 * the headless one and stores it, so later calls reach the same object and its state.
 */
#include "engine/Platform.h"

#include "engine/HeadlessPlatform.h"
#include "engine/Holders.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Platform::reset);

// Returns the installed service, installing the headless one on first use.
template <class Service, class Default> Service& orDefault(std::shared_ptr<Service>& slot) {
    // A service installed before the first access means no default is built. The returned
    // reference does not own the service: install() or reset() may destroy the object behind it,
    // so fetch it again after either.
    if (!slot) slot = std::make_shared<Default>();
    return *slot;
}
}  // namespace

ShareSheet& Platform::shareSheet() { return orDefault<ShareSheet, headless::ShareSheetLog>(share); }
Gallery& Platform::gallery() { return orDefault<Gallery, headless::NoGallery>(pictures); }
LinkOpener& Platform::linkOpener() { return orDefault<LinkOpener, headless::LinkLog>(links); }
PackageLookup& Platform::packageLookup() { return orDefault<PackageLookup, headless::NoPackages>(packages); }
DeviceIdentity& Platform::deviceIdentity() { return orDefault<DeviceIdentity, headless::FixedIdentity>(identity); }
Reachability& Platform::reachability() { return orDefault<Reachability, headless::AlwaysReachable>(network); }
ScreenSleep& Platform::screenSleep() { return orDefault<ScreenSleep, headless::NoScreenSleep>(sleep); }
ScreenOrientation& Platform::screenOrientation() {
    return orDefault<ScreenOrientation, headless::OrientationLog>(orientation);
}
AnalyticsSink& Platform::analytics() { return orDefault<AnalyticsSink, headless::NoAnalytics>(events); }
ScreenReadback& Platform::screenReadback() { return orDefault<ScreenReadback, headless::BlackScreen>(readback); }
AudioOutput& Platform::audio() { return orDefault<AudioOutput, headless::SilentAudio>(sound); }

void Platform::reset() {
    share = nullptr;
    pictures = nullptr;
    links = nullptr;
    packages = nullptr;
    identity = nullptr;
    network = nullptr;
    sleep = nullptr;
    orientation = nullptr;
    events = nullptr;
    readback = nullptr;
    // The next audio() call then builds a new SilentAudio with no channels, numbering from 1
    // again.
    sound = nullptr;
}

}  // namespace orbavel
