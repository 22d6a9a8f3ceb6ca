#pragma once
// Loader: the splash screen's controller. It fixes the orientation, waits at least
// LOADING_SCREEN_MIN_DELAY, then runs the start-up modules one at a time, polling the current one
// once per frame, and opens "Main" after the last. A module in error opens its fallback screen,
// or, having none, the sequence goes on. There is no time-out: a module that never answers keeps
// the splash screen up.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "shell/ModuleInterface.h"

namespace orbavel {

class Loader : public Component {
public:
    static constexpr int SCREEN_ORIENTATION_PORTRAIT = 1;
    static constexpr int SCREEN_ORIENTATION_LANDSCAPE = 2;
    static constexpr int SCREEN_ORIENTATION_UNRESTRICTED = 3;
    static constexpr float LOADING_SCREEN_MIN_DELAY = 3.0f;  // seconds

    // ModuleCheckIfOnline, ModuleInitGooglePlayServices, ModuleAutoLogin, ModuleItemsCatalog,
    // ModuleGameDataManager, ModulePostInit: new objects for each splash screen.
    std::vector<std::unique_ptr<ModuleInterface>> modules;
    float delayTimer = LOADING_SCREEN_MIN_DELAY;  // seconds left before the first module starts
    ModuleInterface* currentModule = nullptr;     // one of `modules`
    int nextModuleIndex = 0;
    int orientationSetting;  // which orientations initScreenOrientation allows

    Loader();
    void start() override;
    void update() override;
    void loadNextModuleOrScene();
    void initScreenOrientation();
    // 0 while waiting, 1 once every module is done; for the splash screen's bar.
    float progress() const;

private:
    Routine fixOrientation();
};

}  // namespace orbavel
