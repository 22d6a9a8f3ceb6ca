#pragma once
// MenuElementsInit: the in-game menu's setting controls (pause, top view, orbit mode, trails,
// animation speed). At scene start they show the stored settings; MenuInInit is true during that
// binding only, so restoring them posts no toasts and moves no camera (the toast service and the
// top-view command ignore calls meanwhile).
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scene/UserDataControlls.h"

namespace orbavel {

class MenuElementsInit : public UserDataControlls {
public:
    static inline bool MenuInInit = false;
    static void reset() { MenuInInit = false; }

    // Scene references, set by the screen layout.
    Handle<Toggle> PauseButtonToggle;
    Handle<Toggle> Camera2DToggle;
    Handle<Toggle> Camera3DToggle;
    Handle<Toggle> AddOrbitBiggestToggle;
    Handle<Toggle> AddOrbitClosestToggle;
    Handle<Toggle> AddOrbitNoneToggle;
    Handle<Toggle> TrailsOnOffToggle;
    Handle<Slider> AnimationSpeedSlider;
    Handle<Toggle> LaunchPathToggle;       // the Add menu's path preview
    Handle<Toggle> OrbitPredictionToggle;  // the Options menu's predicted path
    Handle<Toggle> asteroidsBeltToggle;      // the Add menu's cloud choice
    Handle<Image> asteroidsBeltCheckImage;   // shows the cloud picture

    void start() override;
    void performSettingUpdatePostAction(std::string_view userDataId) override;
};

}  // namespace orbavel
