#include "screens/SettingsDialog.h"

#include <string>

#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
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
    {"BackgroundMusicVolumeSlider", "music volume"},
    {"SoundEffectsVolumeSlider", "effects volume"},
    {"PlanetTrailsLengthSlider", "trail length (right end: endless)"},
    {"AsteroidsBeltSizeSlider", "bodies per asteroid belt"},
    {"AsteroidsBeltDiffusionSlider", "asteroid belt spread"},
    {"MenuFadeOutDelaySlider", "seconds before the menu fades"},
    {"HintsTextsDurationSlider", "seconds hints stay"},
    {"TouchSensitivitySlider", "touch sensitivity"},
};
const SliderRow TOGGLES[] = {
    {"CometTrailsToggle", "comet-like short trails"},
    {"ShowCollisionFlashesToggle", "collision flashes"},
    {"ZoomInOnPlanetCreationToggle", "zoom in when placing"},
    {"KeepTextOnPlanetCreationToggle", "keep hints while placing"},
    {"KeepScreenOnToggle", "keep screen on"},
};

// Shown over the screen's own interface, covering it: a dim veil takes every touch meant for it.
GameObject& buildSettingsDialog(GameObject* parent) {
    GameObject& root = GameObject::create("SettingsDialog", parent);
    RectTransform& area = root.addComponent<RectTransform>();
    area.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area.setSizeDelta({0.0f, 0.0f});
    root.addComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.55f};
    Image& back = ui::panel(root, "Panel", at(0.5f, 0.5f, 0.0f, 0.0f, 960.0f, 640.0f), ui::DIALOG);
    GameObject& panel = back.gameObject();
    ui::label(panel, "Title", at(0.5f, 1.0f, 0.0f, -16.0f, 600.0f, 40.0f), "settings", 30);
    float y = -96.0f;
    for (const SliderRow& row : SLIDERS) {
        ui::slider(panel, row.name, at(0.0f, 1.0f, 40.0f, y, 420.0f, 26.0f), row.caption);
        y -= 62.0f;
    }
    ui::label(panel, "EngineCaption", at(0.0f, 1.0f, 520.0f, -76.0f, 400.0f, 24.0f), "gravity engine", 16,
              TextAnchor::MiddleLeft);
    ToggleGroup& engines = ui::element(panel, "GravityEngines", at(0.0f, 1.0f, 0, 0, 0, 0)).addComponent<ToggleGroup>();
    Toggle& realistic = ui::toggle(panel, "GravityEngineRealisticToggle", at(0.0f, 1.0f, 520.0f, -104.0f, 190.0f, 46.0f),
                                   "realistic");
    Toggle& legacy = ui::toggle(panel, "GravityEngineNiceToggle", at(0.0f, 1.0f, 720.0f, -104.0f, 190.0f, 46.0f),
                                "legacy");
    realistic.setGroup(&engines);
    legacy.setGroup(&engines);
    y = -176.0f;
    for (const SliderRow& row : TOGGLES) {
        ui::toggle(panel, row.name, at(0.0f, 1.0f, 520.0f, y, 390.0f, 46.0f), row.caption);
        y -= 58.0f;
    }
    SettingsController& controller = root.addComponent<SettingsController>();
    Button& close = ui::button(panel, "CloseButton", at(1.0f, 0.0f, -40.0f, 24.0f, 180.0f, 52.0f), "save & close", 20);
    close.onClick.addListener(controller, [&controller] { controller.saveSettings(); });
    Button& player = ui::button(panel, "SwitchPlayerButton", at(1.0f, 0.0f, -236.0f, 24.0f, 180.0f, 52.0f),
                                "switch player", 20);
    player.onClick.addListener(controller, [&controller] { controller.switchPlayer(); });
    return root;
}
}  // namespace

void registerSettingsDialog() {
    if (!Resources::hasTemplate(SettingsDisplay::SETTINGS_DIALOG_PATH)) {
        Resources::addTemplate(std::string(SettingsDisplay::SETTINGS_DIALOG_PATH), &buildSettingsDialog);
    }
}

}  // namespace orbavel::screens
