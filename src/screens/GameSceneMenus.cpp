// The menu bar: the four menu switches down the left edge with their panels beside them, the
// view and time controls along the top, the animation speed at the bottom.
#include <array>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuElementsInit.h"
#include "scene/MenuFadeInOut.h"
#include "scene/MenuManager.h"
#include "scene/MenuManagerMB.h"
#include "scene/SettingsDisplay.h"
#include "scene/ShowHideMenu.h"
#include "screens/GameSceneParts.h"
#include "profile/UserDataUtils.h"
#include "screens/UiKit.h"
#include "simulation/PlanetsModel.h"

namespace orbavel::screens {

using ui::at;

namespace {

constexpr float BAR_X = 16.0f;
constexpr float PANEL_X = 150.0f;
constexpr Vector2 MENU_TOGGLE{120.0f, 58.0f};

// A menu's body: hidden until its switch is on, then faded in.
CanvasGroup& menuPanel(GameObject& menu, std::string name, float top, Vector2 size) {
    Image& back = ui::panel(menu, std::move(name), at(0.0f, 1.0f, PANEL_X, top, size.x, size.y));
    CanvasGroup& group = back.gameObject().addComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    back.gameObject().setActive(false);
    return group;
}

void helpText(GameObject& parent, Menu menu, const ui::Place& place, std::string text) {
    Text& help = ui::label(parent, std::string(helpTagOf(menu)), place, std::move(text), 16, TextAnchor::MiddleLeft,
                           ui::HELP);
    help.gameObject().setTag(std::string(helpTagOf(menu)));
    help.transform().setLocalScale(Vector3(0.0f));
}

Toggle& menuSwitch(GameObject& bar, ToggleGroup& group, std::string name, std::string caption, int row,
                   CanvasGroup& panel) {
    Toggle& toggle = ui::toggle(bar, std::move(name), at(0.0f, 1.0f, BAR_X, -16.0f - 66.0f * row, MENU_TOGGLE.x, MENU_TOGGLE.y),
                                std::move(caption), 19);
    toggle.setGroup(&group);
    ShowHideMenu& showHide = toggle.gameObject().addComponent<ShowHideMenu>();
    toggle.onValueChanged.addListener(showHide, [&showHide, panel = Handle<CanvasGroup>(panel)](bool) {
        showHide.performToggleShowHide(panel.get());
    });
    return toggle;
}

void buildAddMenu(GameObject& menu, CanvasGroup& panel, GameSceneRefs& refs, MenuElementsInit& settings) {
    GameObject& body = panel.gameObject();
    CameraTouchManager& controller = *refs.controller;
    ui::label(body, "MassCaption", at(0.0f, 1.0f, 14.0f, -8.0f, 300.0f, 22.0f), "body", 15, TextAnchor::MiddleLeft);
    ToggleGroup& masses = body.addComponent<ToggleGroup>();
    const std::array<const char*, 6> names{"10", "100", "1k", "10k", "100k", "sun"};
    for (int i = 0; i < 6; ++i) {
        Toggle& choice = ui::toggle(body, "Planet" + std::to_string(i + 1),
                                    at(0.0f, 1.0f, 14.0f + 70.0f * i, -34.0f, 64.0f, 48.0f), names[i], 17);
        choice.setGroup(&masses);
        choice.setIsOnWithoutNotify(i == 0);
        choice.onValueChanged.addListener(*refs.menus, [menus = refs.menus, i](bool on) {
            if (on) menus->planetSelectionChanged(i + 1);
        });
    }
    Toggle& belt = ui::toggle(body, "AsteroidsBeltToggle", at(0.0f, 1.0f, 14.0f + 70.0f * 6, -34.0f, 76.0f, 48.0f),
                              "belt", 17);
    belt.setGroup(&masses);
    belt.onValueChanged.addListener(*refs.menus, [menus = refs.menus](bool on) {
        if (on) menus->planetSelectionChanged(PlanetsModel::ASTEROID_CLOUD_ID);
    });
    settings.asteroidsBeltToggle = &belt;

    ui::label(body, "OrbitCaption", at(0.0f, 1.0f, 14.0f, -90.0f, 300.0f, 22.0f), "orbit", 15, TextAnchor::MiddleLeft);
    ToggleGroup& orbits = ui::element(body, "OrbitModes", at(0.0f, 1.0f, 0, 0, 0, 0)).addComponent<ToggleGroup>();
    const auto orbitToggle = [&](const char* name, const char* caption, int col) -> Toggle& {
        Toggle& t = ui::toggle(body, name, at(0.0f, 1.0f, 14.0f + 170.0f * col, -116.0f, 160.0f, 44.0f), caption, 16);
        t.setGroup(&orbits);
        return t;
    };
    settings.AddOrbitBiggestToggle = &orbitToggle("AddOrbitBiggestToggle", "around largest", 0);
    settings.AddOrbitClosestToggle = &orbitToggle("AddOrbitClosestToggle", "around closest", 1);
    settings.AddOrbitNoneToggle = &orbitToggle("AddOrbitNoneToggle", "no orbit", 2);

    Slider& size = ui::slider(body, "PlanetSizeSlider", at(0.0f, 1.0f, 14.0f, -196.0f, 250.0f, 28.0f), "size");
    size.onValueChanged.addListener(controller, [&controller](float value) {
        controller.updateMockPlanetAccordingToZoomPersentage(value);
    });
    controller.lastAddedPlanetSizeSlider = &size;
    Button& remove = ui::button(body, "DeleteLastPlanetButton", at(0.0f, 1.0f, 284.0f, -184.0f, 110.0f, 44.0f),
                                "delete", 16);
    remove.onClick.addListener(controller, [&controller] { controller.deleteLastAddedPlanet(); });
    controller.lastAddedPlanetDeleteButton = &remove;
    Toggle& follow = ui::toggle(body, "FollowLastPlanetToggle", at(0.0f, 1.0f, 402.0f, -184.0f, 110.0f, 44.0f),
                                "follow", 16);
    follow.onValueChanged.addListener(controller, [&controller](bool on) { controller.followLastAddedPlanet(on); });
    controller.lastAddedPlanetFollowToggle = &follow;
    helpText(menu, Menu::Add, at(0.0f, 1.0f, PANEL_X, -320.0f, 560.0f, 48.0f),
             "tap space to place a body, pinch or slide to size it,\nthen drag to launch it");
}

void buildRemoveMenu(GameObject& menu, CanvasGroup& panel, GameSceneRefs& refs) {
    GameObject& body = panel.gameObject();
    Button& all = ui::button(body, "RemoveAllButton", at(0.0f, 1.0f, 14.0f, -14.0f, 200.0f, 48.0f), "remove all");
    all.onClick.addListener(*refs.menus, [] { PlanetsModel::removeAllPlanets(); });
    Button& outside = ui::button(body, "RemoveOutsideButton", at(0.0f, 1.0f, 224.0f, -14.0f, 240.0f, 48.0f),
                                 "remove out of view");
    outside.onClick.addListener(*refs.menus, [] { PlanetsModel::removeAllPlanetsOutsideViewport(); });
    helpText(menu, Menu::Remove, at(0.0f, 1.0f, PANEL_X, -160.0f, 560.0f, 30.0f), "slide a finger over bodies to erase them");
}

void buildRotateMenu(GameObject& menu, CanvasGroup& panel, GameSceneRefs& refs) {
    GameObject& body = panel.gameObject();
    CameraTouchManager& controller = *refs.controller;
    Button& centre = ui::button(body, "CenterButton", at(0.0f, 1.0f, 14.0f, -14.0f, 230.0f, 48.0f), "center largest mass");
    centre.onClick.addListener(controller, [&controller] { controller.stopPlanetShiftsAndCenterToLargestMass(); });
    Button& still = ui::button(body, "StopMovesButton", at(0.0f, 1.0f, 254.0f, -14.0f, 200.0f, 48.0f), "stop camera");
    still.onClick.addListener(controller, [&controller] { controller.resetAllSmoothMoves(); });
    helpText(menu, Menu::Rotate, at(0.0f, 1.0f, PANEL_X, -226.0f, 560.0f, 30.0f),
             "drag to rotate, pinch to zoom, two fingers to pan");
}

void buildOptionsMenu(GameObject& menu, CanvasGroup& panel, GameSceneRefs& refs) {
    GameObject& body = panel.gameObject();
    Toggle& options = ui::toggle(body, "SinglePlanetOptionsToggle", at(0.0f, 1.0f, 14.0f, -14.0f, 220.0f, 48.0f),
                                 "body options");
    options.onValueChanged.addListener(*refs.menus, [menus = refs.menus](bool on) {
        menus->enterSinglePlanetOptionsSelectionMode(on);
    });
    refs.optionsToggle = &options;
    refs.menus->singlePlanetOptionsToggle = &options;
    helpText(menu, Menu::Options, at(0.0f, 1.0f, PANEL_X, -292.0f, 560.0f, 30.0f),
             "switch on body options, then tap a body");
}

void buildTopBar(GameObject& menu, GameSceneRefs& refs, MenuElementsInit& settings) {
    CameraTouchManager& controller = *refs.controller;
    float right = -16.0f;
    const auto nextPlace = [&right](float width) {
        const ui::Place place = at(1.0f, 1.0f, right, -16.0f, width, 48.0f);
        right -= width + 8.0f;
        return place;
    };
    Button& leave = ui::button(menu, "MainButton", nextPlace(86.0f), "menu");
    leave.onClick.addListener(*refs.fader, [fader = refs.fader] { fader->navigateToMain(); });
    Button& openSettings = ui::button(menu, "SettingsButton", nextPlace(100.0f), "settings");
    SettingsDisplay& settingsButton = openSettings.gameObject().addComponent<SettingsDisplay>();
    openSettings.onClick.addListener(settingsButton, [&settingsButton] { settingsButton.showSettingsDialog(); });
    Button& save = ui::button(menu, "SaveButton", nextPlace(80.0f), "save");
    save.onClick.addListener(*refs.menus, [refs] {
        refs.fader->disableFadeOut();
        refs.menus->displaySaveGameDialog(refs.menus->saveGamePanel.get());
    });
    Button& shot = ui::button(menu, "ScreenshotButton", nextPlace(120.0f), "screenshot");
    shot.onClick.addListener(*refs.menus, [refs] {
        refs.menus->takeScreenshot(refs.canvas->getComponent<Canvas>());
    });
    Toggle& trails = ui::toggle(menu, "TrailsOnOffToggle", nextPlace(90.0f), "traces");
    settings.TrailsOnOffToggle = &trails;
    ToggleGroup& views = ui::element(menu, "ViewModes", at(1.0f, 1.0f, 0, 0, 0, 0)).addComponent<ToggleGroup>();
    Toggle& view3D = ui::toggle(menu, "Camera3DToggle", nextPlace(56.0f), "3D");
    Toggle& view2D = ui::toggle(menu, "Camera2DToggle", nextPlace(56.0f), "2D");
    view3D.setGroup(&views);
    view2D.setGroup(&views);
    view2D.onValueChanged.addListener(controller, [&controller](bool on) { controller.switchBetween2DAnd3D(on); });
    settings.Camera2DToggle = &view2D;
    settings.Camera3DToggle = &view3D;
    Toggle& pause = ui::toggle(menu, "PauseButtonToggle", nextPlace(90.0f), "pause");
    settings.PauseButtonToggle = &pause;

    Slider& speed = ui::slider(menu, "AnimationSpeedSlider", at(0.5f, 0.0f, 0.0f, 22.0f, 320.0f, 28.0f),
                               "animation speed");
    settings.AnimationSpeedSlider = &speed;
}

}  // namespace

void buildMenuBar(GameSceneRefs& refs) {
    GameObject& menu = *refs.menu;
    MenuElementsInit& settings = menu.addComponent<MenuElementsInit>();
    ToggleGroup& menus = ui::element(menu, "MenuToggles", at(0.0f, 1.0f, 0, 0, 0, 0)).addComponent<ToggleGroup>();
    menus.allowSwitchOff = true;

    // The Add menu is the widest: it opens below the top bar.
    CanvasGroup& addPanel = menuPanel(menu, "AddMenu", -76.0f, {530.0f, 236.0f});
    CanvasGroup& removePanel = menuPanel(menu, "RemoveMenu", -82.0f, {480.0f, 76.0f});
    CanvasGroup& rotatePanel = menuPanel(menu, "RotateMenu", -148.0f, {470.0f, 76.0f});
    CanvasGroup& optionsPanel = menuPanel(menu, "OptionsMenu", -214.0f, {250.0f, 76.0f});

    MenuManagerMB* mb = refs.menus;
    Toggle& add = menuSwitch(menu, menus, "AddMenuToggle", "add", 0, addPanel);
    add.onValueChanged.addListener(*mb, [mb](bool on) { mb->addMenuSelectionChanged(on); });
    Toggle& remove = menuSwitch(menu, menus, "RemoveMenuToggle", "remove", 1, removePanel);
    remove.onValueChanged.addListener(*mb, [mb](bool on) { mb->removeMenuSelectionChanged(on); });
    Toggle& rotate = menuSwitch(menu, menus, "RotateMenuToggle", "rotate", 2, rotatePanel);
    rotate.onValueChanged.addListener(*mb, [mb](bool on) { mb->rotateMenuSelectionChanged(on); });
    Toggle& options = menuSwitch(menu, menus, "OptionsMenuToggle", "options", 3, optionsPanel);
    options.onValueChanged.addListener(*mb, [mb](bool on) { mb->optionsMenuSelectionChanged(on); });
    // After a body is launched the camera menu opens, so the next drag turns the view.
    refs.controller->menuToActivateOnPlanetCreate = &rotate;

    Toggle& help = ui::toggle(menu, "HelpToggle", at(0.0f, 1.0f, BAR_X, -16.0f - 66.0f * 4, MENU_TOGGLE.x, 44.0f), "help");
    help.setIsOnWithoutNotify(Utils::shouldForceShowHelp());
    help.onValueChanged.addListener(*mb, [mb](bool on) { mb->switchHelpOnOff(on); });

    buildAddMenu(menu, addPanel, refs, settings);
    buildRemoveMenu(menu, removePanel, refs);
    buildRotateMenu(menu, rotatePanel, refs);
    buildOptionsMenu(menu, optionsPanel, refs);
    buildTopBar(menu, refs, settings);
}

}  // namespace orbavel::screens
