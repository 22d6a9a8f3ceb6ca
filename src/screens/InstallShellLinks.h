#pragma once
// Connects the scene layer's menus and settings to the shell: navigation, screenshots, sharing,
// audio, the screen-sleep mode and dialogs.
namespace orbavel::screens {
void installShellLinks();
}
