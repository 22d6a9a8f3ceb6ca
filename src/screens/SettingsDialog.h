#pragma once
// The settings dialog's template: a veil over the screen's interface, the controls SettingsController
// binds by name, a close button that saves and a switch-player button.
namespace orbavel::screens {
void registerSettingsDialog();
}
