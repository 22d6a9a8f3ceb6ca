// The menu bar: the four menu switches down the left edge with their panels beside them, the
// view and time controls along the top (in as many rows as the window's width needs), the body
// count and the animation speed at the bottom. Everything is placed again whenever the window
// changes shape.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResponsiveLayout.h"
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
#include "scene/SystemTimeline.h"

namespace orbavel::screens {

using ui::at;

namespace {

constexpr float MARGIN = 16.0f;
constexpr float PANEL_X = 150.0f;  // right of the menu switches
constexpr Vector2 MENU_TOGGLE{120.0f, 58.0f};
constexpr float TOOL_HEIGHT = 48.0f;
constexpr float HELP_WIDTH = 560.0f;

// What is known of one menu while the bar is being built. menuPanel fills the group and the size,
// helpText adds the help label later, and buildMenuBar then turns the whole into a BarLayout slot.
struct MenuPanel {
    CanvasGroup* group = nullptr;
    Vector2 size{0.0f};
    GameObject* help = nullptr;  // its help overlay, kept just below it
};

// A menu's body: hidden until its switch is on, then faded in. Every panel opens at the same place.
MenuPanel menuPanel(GameObject& menu, std::string name, Vector2 size) {
    // The vertical offset of 0 is provisional: BarLayout::arrange sets the real one once it knows
    // how tall the tool bar is.
    Image& back = ui::panel(menu, std::move(name), at(0.0f, 1.0f, PANEL_X, 0.0f, size.x, size.y));
    CanvasGroup& group = back.gameObject().addComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    back.gameObject().setActive(false);
    return {&group, size, nullptr};
}

// The label is a child of the menu and not of the panel, so the panel's transparency and hidden
// state do not affect it. Recording it in the panel is what lets BarLayout keep it just below.
void helpText(GameObject& parent, MenuPanel& panel, Menu menu, std::string text, float height) {
    Text& help = ui::label(parent, std::string(helpTagOf(menu)), at(0.0f, 1.0f, PANEL_X, 0.0f, HELP_WIDTH, height),
                           std::move(text), 16, TextAnchor::UpperLeft, ui::HELP);
    help.gameObject().setTag(std::string(helpTagOf(menu)));
    // Starts invisible through a zero scale while its object stays active. Its size is untouched
    // by this, so BarLayout can still read the height from it.
    help.transform().setLocalScale(Vector3(0.0f));
    panel.help = &help.gameObject();
}

// Makes one switch and joins it to its panel in both directions: the switch shows or hides the
// panel, and the back key on the panel turns the switch off. Rows are 66 units apart, 8 more than
// a switch is high, so row 3 sits at -16 - 198 = -214.
Toggle& menuSwitch(GameObject& bar, ToggleGroup& group, std::string name, std::string caption, std::string icon,
                   int row, CanvasGroup& panel) {
    Toggle& toggle = ui::toggle(bar, std::move(name),
                                at(0.0f, 1.0f, MARGIN, -MARGIN - 66.0f * row, MENU_TOGGLE.x, MENU_TOGGLE.y),
                                std::move(caption), 18, std::move(icon));
    toggle.setGroup(&group);
    ShowHideMenu& showHide = toggle.gameObject().addComponent<ShowHideMenu>();
    toggle.onValueChanged.addListener(showHide, [&showHide, panel = Handle<CanvasGroup>(panel)](bool) {
        showHide.performToggleShowHide(panel.get());
    });
    // The back key closes an open menu before it leaves the simulation.
    panel.gameObject().addComponent<CloseOnBack>().close = [menu = Handle<Toggle>(toggle)] {
        // Closing goes through the switch, so its listeners run and it does not stay on beside a
        // closed panel. Hiding the panel directly would leave the two out of step.
        if (Toggle* t = menu.get()) t->setIsOn(false);
    };
    return toggle;
}

// Besides laying out the controls, this hands several of them on: the controller receives the size
// slider, the delete button and the follow toggle, and MenuElementsInit receives the belt, orbit
// and path toggles.
void buildAddMenu(GameObject& menu, MenuPanel& panel, GameSceneRefs& refs, MenuElementsInit& settings) {
    GameObject& body = panel.group->gameObject();
    CameraTouchManager& controller = *refs.controller;
    ui::label(body, "MassCaption", at(0.0f, 1.0f, 14.0f, -8.0f, 300.0f, 22.0f), "Body", 15, TextAnchor::MiddleLeft);
    ToggleGroup& masses = body.addComponent<ToggleGroup>();
    const std::array<const char*, 6> names{"10", "100", "1k", "10k", "100k", "Sun"};
    for (int i = 0; i < 6; ++i) {
        // Columns are 70 units apart for toggles 64 wide: the first starts at 14 and the sixth at
        // 364. The belt takes the seventh column at 434 and, 76 wide, ends at 510 inside the 530
        // wide panel.
        Toggle& choice = ui::toggle(body, "Planet" + std::to_string(i + 1),
                                    at(0.0f, 1.0f, 14.0f + 70.0f * i, -34.0f, 64.0f, 48.0f), names[i], 17);
        choice.setGroup(&masses);
        // The first mass starts as the choice. It is set silently and before the listener is
        // attached, so building the menu does not count as a selection by the player.
        choice.setIsOnWithoutNotify(i == 0);
        choice.onValueChanged.addListener(*refs.menus, [menus = refs.menus, &controller, i](bool on) {
            // Changing the choice also turns the previous toggle off, and that report must not
            // select anything. Body numbers start at 1, so the toggle with i = 0 passes 1.
            if (!on) return;
            menus->planetSelectionChanged(i + 1);
            controller.planetChoiceChanged();
        });
    }
    Toggle& belt = ui::toggle(body, "AsteroidsBeltToggle", at(0.0f, 1.0f, 14.0f + 70.0f * 6, -34.0f, 76.0f, 48.0f),
                              "Belt", 17);
    // In the same group as the masses, so a belt and a single body cannot be chosen together. It
    // goes through the same selection call, with an id of its own in place of a body number.
    belt.setGroup(&masses);
    belt.onValueChanged.addListener(*refs.menus, [menus = refs.menus](bool on) {
        if (on) menus->planetSelectionChanged(PlanetsModel::ASTEROID_CLOUD_ID);
    });
    settings.asteroidsBeltToggle = &belt;

    ui::label(body, "OrbitCaption", at(0.0f, 1.0f, 14.0f, -90.0f, 300.0f, 22.0f), "Orbit", 15, TextAnchor::MiddleLeft);
    // The orbit choice needs a group separate from the masses, whose group already sits on the
    // panel, so this one lives on an element of no size.
    ToggleGroup& orbits = ui::element(body, "OrbitModes", at(0.0f, 1.0f, 0, 0, 0, 0)).addComponent<ToggleGroup>();
    // Columns are 170 units apart, which puts the three toggles at 14, 184 and 354. The toggle is
    // returned by reference so that its address can be kept in settings.
    const auto orbitToggle = [&](const char* name, const char* caption, int col) -> Toggle& {
        Toggle& t = ui::toggle(body, name, at(0.0f, 1.0f, 14.0f + 170.0f * col, -116.0f, 160.0f, 44.0f), caption, 16);
        t.setGroup(&orbits);
        return t;
    };
    settings.AddOrbitBiggestToggle = &orbitToggle("AddOrbitBiggestToggle", "Around largest", 0);
    settings.AddOrbitClosestToggle = &orbitToggle("AddOrbitClosestToggle", "Around closest", 1);
    settings.AddOrbitNoneToggle = &orbitToggle("AddOrbitNoneToggle", "No orbit", 2);

    Slider& size = ui::slider(body, "PlanetSizeSlider", at(0.0f, 1.0f, 14.0f, -200.0f, 250.0f, 24.0f), "Size",
                              [](float value) {
                                  // Adding 0.5 before the cast rounds to the nearest whole percent
                                  // where the cast alone would cut off: 0.426 becomes 43.1 and
                                  // shows as "43 %".
                                  return std::to_string(static_cast<int>(value * 100.0f + 0.5f)) + " %";
                              });
    size.onValueChanged.addListener(controller, [&controller](float value) {
        controller.updateMockPlanetAccordingToZoomPersentage(value);
    });
    controller.lastAddedPlanetSizeSlider = &size;
    Button& remove = ui::button(body, "DeleteLastPlanetButton", at(0.0f, 1.0f, 284.0f, -180.0f, 110.0f, 44.0f),
                                "Delete", 16, "delete");
    remove.onClick.addListener(controller, [&controller] { controller.deleteLastAddedPlanet(); });
    controller.lastAddedPlanetDeleteButton = &remove;
    Toggle& follow = ui::toggle(body, "FollowLastPlanetToggle", at(0.0f, 1.0f, 402.0f, -180.0f, 110.0f, 44.0f),
                                "Follow", 16, "follow");
    follow.onValueChanged.addListener(controller, [&controller](bool on) { controller.followLastAddedPlanet(on); });
    controller.lastAddedPlanetFollowToggle = &follow;
    // No listener is attached here; like the orbit toggles, it is only handed to MenuElementsInit.
    settings.LaunchPathToggle = &ui::toggle(body, "LaunchPathToggle", at(0.0f, 1.0f, 14.0f, -240.0f, 200.0f, 44.0f),
                                            "Show path", 16);
    // The text has a line break, so it gets 48 units of height where the one-line texts of the
    // other menus get 30.
    helpText(menu, panel, Menu::Add, "Tap space to place a body, pinch or slide to size it,\nthen drag to launch it", 48.0f);
}

void buildRemoveMenu(GameObject& menu, MenuPanel& panel, GameSceneRefs& refs) {
    GameObject& body = panel.group->gameObject();
    Button& all = ui::button(body, "RemoveAllButton", at(0.0f, 1.0f, 14.0f, -14.0f, 200.0f, 48.0f), "Remove all");
    all.onClick.addListener(*refs.menus, [] {
        // Has to come before the removal, while the bodies are still in the model. After it, the
        // call would find the system already changed.
        SystemTimeline::beforePlayerAction("remove");
        PlanetsModel::removeAllPlanets();
    });
    Button& outside = ui::button(body, "RemoveOutsideButton", at(0.0f, 1.0f, 224.0f, -14.0f, 240.0f, 48.0f),
                                 "Remove out of view");
    outside.onClick.addListener(*refs.menus, [] {
        SystemTimeline::beforePlayerAction("remove");
        PlanetsModel::removeAllPlanetsOutsideViewport();
    });
    helpText(menu, panel, Menu::Remove, "Slide a finger over bodies to erase them", 30.0f);
}

void buildRotateMenu(GameObject& menu, MenuPanel& panel, GameSceneRefs& refs) {
    GameObject& body = panel.group->gameObject();
    CameraTouchManager& controller = *refs.controller;
    Button& centre = ui::button(body, "CenterButton", at(0.0f, 1.0f, 14.0f, -14.0f, 230.0f, 48.0f), "Centre largest mass",
                                18);
    centre.onClick.addListener(controller, [&controller] { controller.stopPlanetShiftsAndCenterToLargestMass(); });
    Button& still = ui::button(body, "StopMovesButton", at(0.0f, 1.0f, 254.0f, -14.0f, 200.0f, 48.0f), "Stop camera");
    still.onClick.addListener(controller, [&controller] { controller.resetAllSmoothMoves(); });
    helpText(menu, panel, Menu::Rotate, "Drag to rotate, pinch to zoom, two fingers to pan", 30.0f);
}

void buildOptionsMenu(GameObject& menu, MenuPanel& panel, GameSceneRefs& refs, MenuElementsInit& settings) {
    GameObject& body = panel.group->gameObject();
    Toggle& options = ui::toggle(body, "SinglePlanetOptionsToggle", at(0.0f, 1.0f, 14.0f, -14.0f, 220.0f, 48.0f),
                                 "Body options");
    options.onValueChanged.addListener(*refs.menus, [menus = refs.menus](bool on) {
        menus->enterSinglePlanetOptionsSelectionMode(on);
    });
    // Kept in refs because buildSinglePlanetOptionsDialog passes it to the dialog's controller, so
    // the menu bar has to be built before that dialog.
    refs.optionsToggle = &options;
    Toggle& predict = ui::toggle(body, "OrbitPredictionToggle", at(0.0f, 1.0f, 244.0f, -14.0f, 220.0f, 48.0f),
                                 "Predict paths");
    settings.OrbitPredictionToggle = &predict;
    refs.menus->singlePlanetOptionsToggle = &options;
    helpText(menu, panel, Menu::Options, "Switch on body options, then tap a body", 30.0f);
}

// The tools along the top, right to left in the order a player reaches for them.
std::vector<GameObject*> buildTopBar(GameObject& menu, GameSceneRefs& refs, MenuElementsInit& settings) {
    CameraTouchManager& controller = *refs.controller;
    // Only the size matters here. The tools are all created in the same corner, and
    // BarLayout::arrange spreads them out through ui::flow.
    const auto tool = [](float width) { return at(1.0f, 1.0f, 0.0f, 0.0f, width, TOOL_HEIGHT); };
    Toggle& pause = ui::toggle(menu, "PauseButtonToggle", tool(104.0f), "Pause", 16, "pause");
    settings.PauseButtonToggle = &pause;
    refs.pauseToggle = &pause;
    ToggleGroup& views = ui::element(menu, "ViewModes", at(1.0f, 1.0f, 0, 0, 0, 0)).addComponent<ToggleGroup>();
    Toggle& view2D = ui::toggle(menu, "Camera2DToggle", tool(60.0f), "2D");
    Toggle& view3D = ui::toggle(menu, "Camera3DToggle", tool(60.0f), "3D");
    view3D.setGroup(&views);
    view2D.setGroup(&views);
    // One listener is enough for the pair: the toggles share a group, so 2D going off means that
    // 3D came on. A second listener on the 3D toggle would handle each switch twice.
    view2D.onValueChanged.addListener(controller, [&controller](bool on) { controller.switchBetween2DAnd3D(on); });
    settings.Camera2DToggle = &view2D;
    settings.Camera3DToggle = &view3D;
    Toggle& trails = ui::toggle(menu, "TrailsOnOffToggle", tool(108.0f), "Traces", 16, "traces");
    settings.TrailsOnOffToggle = &trails;
    Button& shot = ui::button(menu, "ScreenshotButton", tool(142.0f), "Screenshot", 16, "camera");
    // Captures refs by value, because the original is a local of buildGameScene and is gone when
    // the button is pressed. The copy holds only what was filled in by now, so later additions to
    // refs are not seen here.
    shot.onClick.addListener(*refs.menus, [refs] {
        refs.menus->takeScreenshot(refs.canvas->getComponent<Canvas>());
    });
    Button& save = ui::button(menu, "SaveButton", tool(92.0f), "Save", 16, "save");
    save.onClick.addListener(*refs.menus, [refs] {
        // The dialog sits under the menu and would fade with it, so fading stops before the dialog
        // opens. The dialog's own close and save handlers turn it on again.
        refs.fader->disableFadeOut();
        // The panel is read through refs.menus at the press, not captured now, because
        // buildSaveDialog sets it only after the menu bar is built.
        refs.menus->displaySaveGameDialog(refs.menus->saveGamePanel.get());
    });
    Button& openSettings = ui::button(menu, "SettingsButton", tool(118.0f), "Settings", 16, "settings");
    SettingsDisplay& settingsButton = openSettings.gameObject().addComponent<SettingsDisplay>();
    openSettings.onClick.addListener(settingsButton, [&settingsButton] { settingsButton.showSettingsDialog(); });
    Button& leave = ui::button(menu, "MainButton", tool(92.0f), "Menu", 16, "menu");
    leave.onClick.addListener(*refs.fader, [fader = refs.fader] { fader->navigateToMain(); });
    // This order is also the order on screen, since the list goes unchanged through BarLayout to
    // ui::flow. Moving an entry moves the tool.
    return {&pause.gameObject(), &view2D.gameObject(), &view3D.gameObject(), &trails.gameObject(),
            &shot.gameObject(), &save.gameObject(), &openSettings.gameObject(), &leave.gameObject()};
}

// What each control does, shown beside a resting mouse pointer; keys in brackets.
struct HoverText {
    // The object's name, which buildMenuBar searches for under the menu. A name that is not found
    // is passed over silently, so renaming a control means changing it here as well.
    const char* control;
    const char* text;
};
const HoverText HOVER_TEXTS[] = {
    {"AddMenuToggle", "Place bodies and asteroid belts (A)"},
    {"RemoveMenuToggle", "Erase the bodies a finger slides over (E)"},
    {"RotateMenuToggle", "Turn, zoom and pan the view (R)"},
    {"OptionsMenuToggle", "Change one body's trail or look"},
    {"HelpToggle", "Show what a touch does in each menu"},
    {"PauseButtonToggle", "Pause or resume the simulation (Space)"},
    {"Camera2DToggle", "Look straight down on the system (V)"},
    {"Camera3DToggle", "Back to the free view (V)"},
    {"TrailsOnOffToggle", "Show or hide the bodies' traces (T)"},
    {"ScreenshotButton", "Save a picture of the scene (F12)"},
    {"SaveButton", "Save this system under a name (S)"},
    {"SettingsButton", "Sound, trails, belts, touch and hints"},
    {"MainButton", "Back to the main screen (Esc)"},
    {"AnimationSpeedSlider", "How fast the simulation runs"},
    {"PlanetSizeSlider", "The mass of the placed body"},
    {"DeleteLastPlanetButton", "Cancel the preview or delete the last body (Delete)"},
    {"FollowLastPlanetToggle", "Follow the last body with the camera (F)"},
    {"AsteroidsBeltToggle", "Drag to spread a belt of asteroids (B)"},
    {"AddOrbitBiggestToggle", "New bodies orbit the largest mass"},
    {"AddOrbitClosestToggle", "New bodies orbit the closest body"},
    {"AddOrbitNoneToggle", "New bodies fly as they are launched"},
    {"CenterButton", "Stop the drift and centre on the largest mass (C)"},
    {"StopMovesButton", "Stop the camera's gliding"},
    {"RemoveAllButton", "Remove every body"},
    {"RemoveOutsideButton", "Remove the bodies out of view"},
    {"SinglePlanetOptionsToggle", "Then tap a body to change it"},
};

// Holds what is needed to place the bar again for a new window size. A copy lives on in the
// ResponsiveLayout handler after buildMenuBar has returned, so it keeps handles and checks each
// one before use.
struct BarLayout {
    struct Slot {
        Handle<GameObject> panel;
        // The size wanted. In a narrow window the width shrinks, while the height stays as given.
        Vector2 size;
        Handle<GameObject> help;
    };
    std::vector<Handle<GameObject>> tools;
    std::vector<Slot> panels;
    Handle<GameObject> speed;

    // Works from the top down: the tools are placed first, because the height they take decides
    // where the panels start, and each help text then hangs below its panel.
    void arrange(Vector2 size) const {
        std::vector<GameObject*> shown;
        for (const Handle<GameObject>& tool : tools) {
            if (GameObject* t = tool.get()) shown.push_back(t);
        }
        // The tools may use the width to the right of the menu switches, less the margin: a window
        // 1000 units wide leaves 1000 - 150 - 16 = 834.
        const float barHeight =
            ui::flow(shown, {{1.0f, 1.0f}, Vector2(MARGIN), size.x - PANEL_X - MARGIN, Vector2(8.0f)});
        // Offsets from the top edge are negative. A bar 48 high gives -16 - 48 - 12 = -76, and a
        // taller bar pushes the panels further down.
        const float top = -MARGIN - barHeight - 12.0f;
        for (const Slot& slot : panels) {
            // Keeps the panel inside the right margin: at a window width of 600 the 530 wide Add
            // panel is cut to 434, while the others, at 470 or 480, come to the same 434.
            const float width = std::min(slot.size.x, size.x - PANEL_X - MARGIN);
            if (GameObject* panel = slot.panel.get()) ui::place(*panel, at(0.0f, 1.0f, PANEL_X, top, width, slot.size.y));
            if (GameObject* help = slot.help.get()) {
                // Read back from the label because the texts differ in height, and passed on
                // unchanged so that only the position and the width are altered.
                const float height = RectTransform::of(help)->sizeDelta().y;
                ui::place(*help, at(0.0f, 1.0f, PANEL_X, top - slot.size.y - 8.0f,
                                    std::min(HELP_WIDTH, size.x - PANEL_X - MARGIN), height));
            }
        }
        if (GameObject* s = speed.get()) {
            // Leaves 280 units free on the left, where the body count's label reaches to 240. A
            // window 500 wide gives a slider of 220, and from 600 upwards it has its full 320.
            ui::place(*s, at(1.0f, 0.0f, -MARGIN - 8.0f, 22.0f, std::min(320.0f, size.x - 280.0f), 28.0f));
        }
    }
};

}  // namespace

// The order of the steps matters. Panels come before the switches that open them, their contents
// before the layout that copies their help labels, and the hover texts last, since they find
// controls by name. On the way it fills refs.optionsToggle and refs.pauseToggle.
void buildMenuBar(GameSceneRefs& refs) {
    GameObject& menu = *refs.menu;
    MenuElementsInit& settings = menu.addComponent<MenuElementsInit>();
    ToggleGroup& menus = ui::element(menu, "MenuToggles", at(0.0f, 1.0f, 0, 0, 0, 0)).addComponent<ToggleGroup>();
    // Lets all four menus be closed at once, which the back key relies on when it turns the open
    // menu's switch off.
    menus.allowSwitchOff = true;

    MenuPanel addPanel = menuPanel(menu, "AddMenu", {530.0f, 298.0f});
    MenuPanel removePanel = menuPanel(menu, "RemoveMenu", {480.0f, 76.0f});
    MenuPanel rotatePanel = menuPanel(menu, "RotateMenu", {470.0f, 76.0f});
    MenuPanel optionsPanel = menuPanel(menu, "OptionsMenu", {480.0f, 76.0f});

    MenuManagerMB* mb = refs.menus;
    Toggle& add = menuSwitch(menu, menus, "AddMenuToggle", "Add", "add", 0, *addPanel.group);
    add.onValueChanged.addListener(*mb, [mb](bool on) { mb->addMenuSelectionChanged(on); });
    // Entering Add again brings back its controls' state and its help text.
    add.onValueChanged.addListener(*refs.controller, [controller = refs.controller](bool on) {
        if (on) controller->planetAddModeEntered();
    });
    Toggle& remove = menuSwitch(menu, menus, "RemoveMenuToggle", "Remove", "remove", 1, *removePanel.group);
    remove.onValueChanged.addListener(*mb, [mb](bool on) { mb->removeMenuSelectionChanged(on); });
    Toggle& rotate = menuSwitch(menu, menus, "RotateMenuToggle", "Rotate", "rotate", 2, *rotatePanel.group);
    rotate.onValueChanged.addListener(*mb, [mb](bool on) { mb->rotateMenuSelectionChanged(on); });
    Toggle& options = menuSwitch(menu, menus, "OptionsMenuToggle", "Options", "options", 3, *optionsPanel.group);
    options.onValueChanged.addListener(*mb, [mb](bool on) { mb->optionsMenuSelectionChanged(on); });
    // After a body is launched the camera menu opens, so the next drag turns the view.
    refs.controller->menuToActivateOnPlanetCreate = &rotate;

    // Continues the column of switches as its fifth row, at -16 - 264 = -280, but stays out of
    // their group, so help can be on together with any menu.
    Toggle& help = ui::toggle(menu, "HelpToggle", at(0.0f, 1.0f, MARGIN, -MARGIN - 66.0f * 4, MENU_TOGGLE.x, 44.0f),
                              "Help", 16, "help");
    // Set silently and before the listener is attached, so showing the starting state does not
    // itself switch help on or off.
    help.setIsOnWithoutNotify(Utils::shouldForceShowHelp());
    help.onValueChanged.addListener(*mb, [mb](bool on) { mb->switchHelpOnOff(on); });

    buildAddMenu(menu, addPanel, refs, settings);
    buildRemoveMenu(menu, removePanel, refs);
    buildRotateMenu(menu, rotatePanel, refs);
    buildOptionsMenu(menu, optionsPanel, refs, settings);

    BarLayout layout;
    for (GameObject* tool : buildTopBar(menu, refs, settings)) layout.tools.emplace_back(tool);
    // The braces copy the four panels, so their help pointers must already be set. Run before the
    // build functions above, this loop would store null and the help texts would not be placed.
    for (const MenuPanel& panel : {addPanel, removePanel, rotatePanel, optionsPanel}) {
        layout.panels.push_back({&panel.group->gameObject(), panel.size, panel.help});
    }
    Slider& speed = ui::slider(menu, "AnimationSpeedSlider", at(1.0f, 0.0f, 0.0f, 22.0f, 320.0f, 28.0f),
                               "Animation speed");
    settings.AnimationSpeedSlider = &speed;
    layout.speed = &speed.gameObject();
    ResponsiveLayout& responsive = menu.addComponent<ResponsiveLayout>();
    // Captures a copy, since the local layout is gone when the window next changes shape.
    responsive.arrange = [layout](Vector2 size) { layout.arrange(size); };
    // Until this first run the panels and tools stand at the provisional positions they were
    // created with.
    responsive.arrangeNow();
    for (const HoverText& hover : HOVER_TEXTS) {
        if (GameObject* control = menu.findInSubtree(hover.control)) ui::hoverHelp(*control, hover.text);
    }
    // Written out in full where the buttons use short forms: the fourth choice is captioned "10k"
    // and its hover text reads "Mass 10000 (4)", with the shortcut key in brackets.
    const char* masses[] = {"10", "100", "1000", "10000", "100000", "2500000: a sun"};
    for (int i = 0; i < 6; ++i) {
        if (GameObject* choice = menu.findInSubtree("Planet" + std::to_string(i + 1)))
            ui::hoverHelp(*choice, std::string("Mass ") + masses[i] + " (" + std::to_string(i + 1) + ")");
    }
}

}  // namespace orbavel::screens
