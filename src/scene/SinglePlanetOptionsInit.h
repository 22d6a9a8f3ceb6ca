#pragma once
// SinglePlanetOptionsInit: the options dialog of one body: its trail length, its look (through the
// skin list) and a button to follow it. The dialog rebinds its controls to each body it opens for,
// removing the handlers it attached for the body before.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace orbavel {

class Planet;

class SinglePlanetOptionsInit : public Component {
public:
    static constexpr std::string_view SINGLE_PLANET_OPTIONS_DIALOG_PATH = "/Canvas/Menu/SinglePlanetOptionsDialog/";
    static constexpr std::string_view TRAIL_SIZE_SLIDER_PATH = "/Canvas/Menu/SinglePlanetOptionsDialog/TrailSizeSlider";
    static constexpr std::string_view PLANET_SKIN_BUTTON_PATH =
        "/Canvas/Menu/SinglePlanetOptionsDialog/ChangePlanetTypeButton";
    static constexpr std::string_view PLANET_SKIN_IMAGE_PATH = "/Canvas/Menu/SinglePlanetOptionsDialog/ChangePlanetTypeImage";
    static constexpr std::string_view FOLLOW_PLANETS_BUTTON_PATH = "/Canvas/Menu/SinglePlanetOptionsDialog/FollowPlanetButton";
    static constexpr std::string_view PLANETS_SKINS_DIALOG_PATH =
        "/Canvas/Menu/SinglePlanetOptionsDialog/PlanetTypesScrollFrame";
    static constexpr std::string_view PLANETS_SKINS_SCROLLABLE_PATH =
        "/Canvas/Menu/SinglePlanetOptionsDialog/PlanetTypesScrollFrame/VisibleRect/Scrollable";

    Handle<Toggle> singlePlanetOptionsToggle;  // the menu's body-options toggle; set by the layout
    Handle<Planet> planetToUpdate;
    Handle<Button> planetTypeButton;
    Handle<Image> planetTypeImage;
    Handle<GameObject> planetTypesScroll;

    // The dialog's component while the dialog is open, else none.
    static SinglePlanetOptionsInit* whileOpen();

    void initOptionsForPlanet(Planet& planet);
    void initPlanetSkinsScroll();
    void initTrailSizeSlider(Planet& planet);
    void initChangePlanetTypeButton(Planet& planet);
    void initFollowPlanetButton(Planet& planet);
    void usePlanetSkin(const std::string& skinId);
    void updatePlanetTypeImage(std::string_view planetSkin);

private:
    GameObject* part(std::string_view path) const;
    template <class T> T* findControl(std::string_view path) const;
    bool skinsScrollLookedUp = false;
    Handle<Slider> boundSlider;  // the slider and button carrying this dialog's handlers
    std::uint64_t sliderListener = 0;
    Handle<Button> boundFollowButton;
    std::uint64_t followListener = 0;
    std::uint64_t typeListener = 0;
};

}  // namespace orbavel
