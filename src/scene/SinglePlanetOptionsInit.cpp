/*
 * Fills the options dialog of one body and carries out what the player picks there.
 * initOptionsForPlanet runs again for each body shown, so it first takes the earlier listeners off
 * the controls and then binds new ones. Bodies are held by handle, because one can vanish while
 * the dialog is open, and the listeners look it up again when they run. The skin list works in two
 * steps: the type button opens it, and usePlanetSkin later applies the choice to the body
 * remembered in planetToUpdate.
 */
#include "scene/SinglePlanetOptionsInit.h"

#include <memory>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuManager.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsMaterials.h"
#include "scene/SystemTimeline.h"

namespace orbavel {

// The dialog is still hidden when it is first filled, and a search by absolute path sees only
// active objects, so its own parts are found below the dialog by the same paths.
GameObject* SinglePlanetOptionsInit::part(std::string_view path) const {
    // The prefix is cut off by length: with a dialog path of 20 characters, findChild receives
    // everything from index 20 on.
    if (path.starts_with(SINGLE_PLANET_OPTIONS_DIALOG_PATH)) {
        return gameObject().findChild(path.substr(SINGLE_PLANET_OPTIONS_DIALOG_PATH.size()));
    }
    return GameObject::find(path);
}

// Null means either that the object was not found or that it lacks this component; callers treat
// both as a control that is not there.
template <class T> T* SinglePlanetOptionsInit::findControl(std::string_view path) const {
    GameObject* object = part(path);
    return object ? object->getComponent<T>() : nullptr;
}

// A non-null result also tells the caller that the dialog is showing; a closed dialog gives null
// even though it exists.
SinglePlanetOptionsInit* SinglePlanetOptionsInit::whileOpen() {
    GameObject* dialog = MenuManager::SinglePlanetOptionsDialog.get();
    if (dialog == nullptr || !dialog->activeInHierarchy()) return nullptr;
    return dialog->getComponentInChildren<SinglePlanetOptionsInit>(true);
}

void SinglePlanetOptionsInit::initOptionsForPlanet(Planet& planet) {
    // Remembered for usePlanetSkin, which is given only a skin id.
    planetToUpdate = planet;
    initPlanetSkinsScroll();
    initTrailSizeSlider(planet);
    initChangePlanetTypeButton(planet);
    initFollowPlanetButton(planet);
}

void SinglePlanetOptionsInit::initPlanetSkinsScroll() {
    // The lookup is done once and even a failed one is remembered. The list is switched off just
    // below, and a later search by absolute path would no longer see it.
    if (!skinsScrollLookedUp) {
        planetTypesScroll = part(PLANETS_SKINS_DIALOG_PATH);
        skinsScrollLookedUp = true;
    }
    if (GameObject* scroll = planetTypesScroll.get()) scroll->setActive(false);
}

void SinglePlanetOptionsInit::initTrailSizeSlider(Planet& planet) {
    // Must come before the range and value are set: the old listener would otherwise still be
    // bound, and moving the slider for this body would also change the trail of the previous one.
    if (Slider* old = boundSlider.get()) old->onValueChanged.removeListener(sliderListener);
    Slider* slider = findControl<Slider>(TRAIL_SIZE_SLIDER_PATH);
    boundSlider = slider;
    if (!slider) return;
    slider->setRange(0.0f, GameConfigConstants::USER_DATA_PLANET_TRAILS_MAX_LENGTH + 1.0f);
    // Showing the stored time is not a player action, so no handler may run for it.
    slider->setValueWithoutNotify(planet.Data.TrailTime);
    sliderListener = slider->onValueChanged.addListener(*this, [body = Handle<Planet>(planet)](float value) {
        Planet* target = body.get();
        if (!target) return;
        // Called while the body still has its old trail time; after the assignment below the
        // earlier state would be lost. It runs for every value the slider reports.
        SystemTimeline::beforePlayerAction("options");
        target->Data.TrailTime = value;
        target->showHidePlanetTrails();
    });
}

void SinglePlanetOptionsInit::initChangePlanetTypeButton(Planet& planet) {
    planetTypeButton = findControl<Button>(PLANET_SKIN_BUTTON_PATH);
    planetTypeImage = findControl<Image>(PLANET_SKIN_IMAGE_PATH);
    // A body without a material of its own is shown with the default one.
    updatePlanetTypeImage(planet.Data.MaterialId.value_or(PlanetsMaterials::getDefaultMaterialId()));
    Button* button = planetTypeButton.get();
    if (!button) return;
    button->onClick.removeListener(typeListener);
    // Only opens the list and captures no body, so the choice made there goes to whichever body
    // planetToUpdate names at that time.
    typeListener = button->onClick.addListener(*this, [this] {
        if (GameObject* scroll = planetTypesScroll.get()) scroll->setActive(true);
    });
}

void SinglePlanetOptionsInit::initFollowPlanetButton(Planet& planet) {
    if (Button* old = boundFollowButton.get()) old->onClick.removeListener(followListener);
    Button* button = findControl<Button>(FOLLOW_PLANETS_BUTTON_PATH);
    boundFollowButton = button;
    if (!button) return;
    followListener = button->onClick.addListener(*this, [this, body = Handle<Planet>(planet)] {
        gameObject().setActive(false);
        CameraTouchManager::followPlanet(body.get());
        // If this is the toggle registered with MenuManager, showOptionsForPlanet refuses further
        // bodies until it is switched on again.
        if (Toggle* toggle = singlePlanetOptionsToggle.get()) toggle->setIsOn(false);
    });
}

void SinglePlanetOptionsInit::usePlanetSkin(const std::string& skinId) {
    if (GameObject* scroll = planetTypesScroll.get()) scroll->setActive(false);
    // The body may have merged away while the list was open: then only the picture changes.
    if (Planet* planet = planetToUpdate.get()) {
        // Has to precede updatePlanetUi for the same reason as in the trail slider's listener.
        SystemTimeline::beforePlayerAction("options");
        planet->updatePlanetUi(skinId);
    }
    updatePlanetTypeImage(skinId);
}

void SinglePlanetOptionsInit::updatePlanetTypeImage(std::string_view planetSkin) {
    Image* image = planetTypeImage.get();
    if (!image) return;
    const std::optional<std::string> picture = PlanetsMaterials::getSkinSpriteForId(planetSkin);
    // A skin without a picture clears the sprite, so the button does not keep showing the previous
    // skin.
    image->sprite = picture ? artSprite(*picture) : nullptr;
}

}  // namespace orbavel
