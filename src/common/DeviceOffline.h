#pragma once
// Whether the device has no way to the internet, as the platform's reachability service tells.
// Screens ask it before online work, to show the not-online dialog instead of waiting.
#include "engine/Platform.h"

namespace orbavel::Utils {

inline bool isDeviceOffline() { return !Platform::reachability().isInternetReachable(); }

}  // namespace orbavel::Utils
