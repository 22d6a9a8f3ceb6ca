#include "screens/GameScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResponsiveLayout.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuFadeInOut.h"
#include "scene/MenuManagerMB.h"
#include "screens/GameSceneParts.h"
#include "screens/Profile.h"
#include "screens/ScreenAudio.h"
#include "screens/ToastField.h"
#include "screens/UiKit.h"
#include "simulation/PlanetsMaterialsMB.h"
#include "simulation/PlanetsModelMB.h"

namespace orbavel::screens {

using ui::at;

namespace {

constexpr float ARROW_WIDTH = 200.0f;  // layout units at scale 1
constexpr float ARROW_HEIGHT = 34.0f;  // pixels: the art's head spans it, its shaft a third of it

void buildBodyCount(GameObject& canvas, PlanetsModelMB& model) {
    Text& count = ui::label(canvas, "PlanetsCountText", at(0.0f, 0.0f, 20.0f, 16.0f, 220.0f, 36.0f), "placed: 0", 20,
                            TextAnchor::MiddleLeft);
    // The count is of bodies the player placed, not of every body on screen.
    model.usedPlanetsText = [body = Handle<Text>(count)](std::string_view value) {
        if (Text* t = body.get()) t->text = "placed: " + std::string(value);
    };
}

// The launch arrow is placed in screen pixels, so it lives on a canvas without scaling.
void buildLaunchArrow(CameraTouchManager& controller) {
    GameObject& layer = ui::canvas("ArrowCanvas", ui::SCENE_MARKS_LAYER, false);
    // The art has its own colours (a pull that brightens towards the head): drawn untinted.
    Image& arrow = ui::panel(layer, "AddArrow", at(0.0f, 0.5f, 0.0f, 0.0f, ARROW_WIDTH, ARROW_HEIGHT), Color(1.0f));
    arrow.raycastTarget = false;
    arrow.sprite = ui::picture("UI_ARROW");
    arrow.gameObject().setActive(false);
    controller.addArrowImage = &arrow;
}

}  // namespace

void buildGameScene() {
    ensureProfile();
    GameObject::create("PlanetsMaterials").addComponent<PlanetsMaterialsMB>();
    CameraTouchManager& controller = buildSimulationCamera();
    PlanetsModelMB& model = *controller.getComponent<PlanetsModelMB>();

    GameSceneRefs refs;
    refs.controller = &controller;
    refs.canvas = &ui::canvas("Canvas", 0);
    refs.menu = &ui::stretched(*refs.canvas, "Menu");
    refs.menu->addComponent<CanvasGroup>();
    refs.fader = &refs.menu->addComponent<MenuFadeInOut>();
    refs.menus = &refs.menu->addComponent<MenuManagerMB>();
    controller.fadeScript = [fader = Handle<MenuFadeInOut>(refs.fader)] {
        if (MenuFadeInOut* f = fader.get()) f->resetFadeOutDelay();
    };

    buildMenuBar(refs);
    buildTimelineBar(refs);
    buildSaveDialog(refs);
    buildSinglePlanetOptionsDialog(refs);
    buildBodyCount(*refs.canvas, model);
    buildToastField(*refs.canvas);
    buildShortcuts(refs);
    buildLaunchArrow(controller);
    buildForesight(controller);
    addScreenAudio(*refs.canvas, ScreenMusic::InGame);
}

}  // namespace orbavel::screens
