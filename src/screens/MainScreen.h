#pragma once
// "Main": the title, the start button, the settings button and the way to every other screen.
// A screen that is not part of this build opens a "coming soon" panel instead.
namespace orbavel::screens {
void buildMainScreen();
}
