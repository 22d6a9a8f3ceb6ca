#pragma once
// The screen-sleep mode follows the profile's keep-screen-on setting: never sleep while it is on,
// the system's own sleep setting while it is off. Applied at start-up and when the setting changes.
namespace orbavel::Utils {
void applyScreenKeepAliveMode();
}
