/*
 * Registers a builder for the settings dialog under the path SettingsDisplay names, so the dialog
 * can be made from that template. The builder creates the controls at provisional positions,
 * records handles to them in a SettingsLayout and lets arrange() place them in one or two columns
 * by width. Saving and switching player are passed on to the SettingsController on the dialog's
 * root.
 */
#include "screens/SettingsDialog.h"

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResponsiveLayout.h"
#include "scene/SettingsController.h"
#include "scene/SettingsDisplay.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

using ui::at;

namespace {
struct SliderRow {
    const char* name;
    const char* caption;
};
const SliderRow SLIDERS[] = {
    {"BackgroundMusicVolumeSlider", "Music volume"},
    {"SoundEffectsVolumeSlider", "Effects volume"},
    {"PlanetTrailsLengthSlider", "Trail length (right end: endless)"},
    {"AsteroidsBeltSizeSlider", "Bodies per asteroid belt"},
    {"AsteroidsBeltDiffusionSlider", "Asteroid belt spread"},
    {"MenuFadeOutDelaySlider", "Seconds before the menu fades"},
    {"HintsTextsDurationSlider", "Seconds hints stay"},
    {"TouchSensitivitySlider", "Touch sensitivity"},
};
const SliderRow TOGGLES[] = {
    {"CometTrailsToggle", "Comet-like short trails"},
    {"ShowCollisionFlashesToggle", "Collision flashes"},
    {"ZoomInOnPlanetCreationToggle", "Zoom in when placing"},
    {"KeepTextOnPlanetCreationToggle", "Keep hints while placing"},
    {"KeepScreenOnToggle", "Keep screen on"},
};

// The wide panel is 960 units across, so from this width on it fits with at least 20 units at each
// side.
constexpr float WIDE_ENOUGH = 1000.0f;  // layout units: two columns side by side
constexpr float SLIDER_STEP = 62.0f;
constexpr float TOGGLE_STEP = 56.0f;

// Where each piece goes: two columns in a wide window, one in a tall one.
struct SettingsLayout {
    Handle<GameObject> panel, engineCaption, realistic, legacy, close, player;
    std::vector<Handle<GameObject>> sliders, toggles;

    void arrange(Vector2 size) const {
        const bool wide = size.x >= WIDE_ENOUGH;
        const float columnWidth = 420.0f;
        const float left = 40.0f, right = wide ? 520.0f : left;
        float y = -96.0f;
        for (const Handle<GameObject>& row : sliders) {
            if (GameObject* s = row.get()) ui::place(*s, at(0.0f, 1.0f, left, y, columnWidth, 26.0f));
            // Moves down even when the row is gone, so the rows after it keep their places.
            y -= SLIDER_STEP;
        }
        float x = right;
        // In one column the second block follows the sliders: eight rows take y from -96 to -592,
        // and the caption goes at -582. In two columns it starts near the top again, at x 520.
        y = wide ? -76.0f : y + 10.0f;
        if (GameObject* c = engineCaption.get()) ui::place(*c, at(0.0f, 1.0f, x, y, columnWidth, 24.0f));
        y -= 28.0f;
        if (GameObject* r = realistic.get()) ui::place(*r, at(0.0f, 1.0f, x, y, 200.0f, 46.0f));
        if (GameObject* l = legacy.get()) ui::place(*l, at(0.0f, 1.0f, x + 210.0f, y, 200.0f, 46.0f));
        y -= 72.0f;
        for (const Handle<GameObject>& row : toggles) {
            if (GameObject* t = row.get()) ui::place(*t, at(0.0f, 1.0f, x, y, 410.0f, 46.0f));
            y -= TOGGLE_STEP;
        }
        const float width = wide ? 960.0f : 500.0f;
        // In one column the height follows from the rows: y ends at -582 - 28 - 72 - 5 * 56 =
        // -962, so the panel is 1058 high, the last 96 for the buttons. The wide height is fixed:
        // a ninth slider would start 592 down, level with the buttons, which take up 564 to 616.
        const float height = wide ? 640.0f : -y + 96.0f;
        if (GameObject* p = panel.get()) ui::place(*p, at(0.5f, 0.5f, 0.0f, 0.0f, width, height));
        if (GameObject* c = close.get()) ui::place(*c, at(1.0f, 0.0f, -40.0f, 24.0f, 200.0f, 52.0f));
        // In the wide panel it sits 16 units left of the close button (40 + 200 + 16 = 256); in
        // the narrow one it moves to the left edge.
        if (GameObject* p = player.get()) ui::place(*p, at(wide ? 1.0f : 0.0f, 0.0f, wide ? -256.0f : 40.0f, 24.0f, 200.0f, 52.0f));
    }
};

// Shown over the screen's own interface, covering it: a dim veil takes every touch meant for it.
GameObject& buildSettingsDialog(GameObject* parent) {
    GameObject& root = GameObject::create("SettingsDialog", parent);
    RectTransform& area = root.addComponent<RectTransform>();
    // Anchors at both corners and no extra size stretch the root over its whole parent.
    area.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area.setSizeDelta({0.0f, 0.0f});
    root.addComponent<Image>().color = ui::VEIL;
    Image& back = ui::panel(root, "Panel", at(0.5f, 0.5f, 0.0f, 0.0f, 960.0f, 640.0f), ui::DIALOG);
    GameObject& panel = back.gameObject();
    SettingsLayout layout;
    layout.panel = &panel;
    ui::label(panel, "Title", at(0.5f, 1.0f, 0.0f, -16.0f, 440.0f, 40.0f), "Settings", 30);
    // The zero offsets are provisional; arrangeNow() replaces them before the dialog is returned.
    for (const SliderRow& row : SLIDERS) layout.sliders.emplace_back(&ui::slider(panel, row.name, at(0, 1, 0, 0, 420, 26), row.caption).gameObject());
    layout.engineCaption = &ui::label(panel, "EngineCaption", at(0, 1, 0, 0, 400, 24), "Gravity engine", 16,
                                      TextAnchor::MiddleLeft).gameObject();
    ToggleGroup& engines = ui::element(panel, "GravityEngines", at(0.0f, 1.0f, 0, 0, 0, 0)).addComponent<ToggleGroup>();
    Toggle& realistic = ui::toggle(panel, "GravityEngineRealisticToggle", at(0, 1, 0, 0, 200, 46), "Realistic");
    Toggle& legacy = ui::toggle(panel, "GravityEngineNiceToggle", at(0, 1, 0, 0, 200, 46), "Legacy");
    // Both join one group, so that picking one engine drops the other.
    realistic.setGroup(&engines);
    legacy.setGroup(&engines);
    layout.realistic = &realistic.gameObject();
    layout.legacy = &legacy.gameObject();
    for (const SliderRow& row : TOGGLES) layout.toggles.emplace_back(&ui::toggle(panel, row.name, at(0, 1, 0, 0, 410, 46), row.caption).gameObject());
    SettingsController& controller = root.addComponent<SettingsController>();
    Button& close = ui::dialogButton(panel, "CloseButton", at(1.0f, 0.0f, -40.0f, 24.0f, 200.0f, 52.0f), "Save & close");
    close.onClick.addListener(controller, [&controller] { controller.saveSettings(); });
    // Back takes the same path as the close button, so it saves too.
    root.addComponent<CloseOnBack>().close = [settings = Handle<SettingsController>(controller)] {
        if (SettingsController* c = settings.get()) c->saveSettings();
    };
    Button& player = ui::dialogButton(panel, "SwitchPlayerButton", at(1.0f, 0.0f, -256.0f, 24.0f, 200.0f, 52.0f),
                                      "Switch player");
    player.onClick.addListener(controller, [&controller] { controller.switchPlayer(); });
    layout.close = &close.gameObject();
    layout.player = &player.gameObject();
    ResponsiveLayout& responsive = root.addComponent<ResponsiveLayout>();
    // The layout is captured by value, so its handles have to be recorded before this line; later
    // changes to the local one would not reach the callback.
    responsive.arrange = [layout](Vector2 size) { layout.arrange(size); };
    responsive.arrangeNow();
    return root;
}
}  // namespace

void registerSettingsDialog() {
    // A repeated call changes nothing: a template already registered at this path is kept.
    if (!Resources::hasTemplate(SettingsDisplay::SETTINGS_DIALOG_PATH)) {
        Resources::addTemplate(std::string(SettingsDisplay::SETTINGS_DIALOG_PATH), &buildSettingsDialog);
    }
}

}  // namespace orbavel::screens
