// The save dialog and the body options dialog. Both sit under the menu, hidden until opened; the
// options dialog's objects are at the paths its controller looks up. The save dialog dims the
// scene and takes every touch meant for it; the options dialog stays beside the scene, since a tap
// on another body shows that body in it.
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResponsiveLayout.h"
#include "scene/MenuFadeInOut.h"
#include "scene/MenuManagerMB.h"
#include "scene/SaveGameNameFilter.h"
#include "scene/SinglePlanetOptionsInit.h"
#include "scene/SinglePlanetOptionsSkinsInit.h"
#include "screens/GameSceneParts.h"
#include "screens/ScrollList.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

using ui::at;

namespace {
constexpr Vector2 SKIN_ITEM{120.0f, 120.0f};
constexpr Vector2 OPTIONS_SIZE{400.0f, 450.0f};
constexpr float LOOK_LIST_HEIGHT = 200.0f;  // the list of looks with its margin, at the dialog's bottom

// On a dialog under the menu: while the dialog is open the menu bar, and with it the dialog, stays.
class KeepMenuShown : public Component {
public:
    Handle<MenuFadeInOut> fader;
    void update() override {
        if (MenuFadeInOut* f = fader.get()) f->resetFadeOutDelay();
    }
};

// The options dialog is as tall as what it shows: the list of looks adds its height while open.
class FitsLookList : public Component {
public:
    Handle<GameObject> list;
    void lateUpdate() override {
        const GameObject* looks = list.get();
        RectTransform* rect = RectTransform::of(&gameObject());
        if (!looks || !rect) return;
        rect->setSizeWithCurrentAnchors(1, looks->activeSelf() ? OPTIONS_SIZE.y : OPTIONS_SIZE.y - LOOK_LIST_HEIGHT);
    }
};

GameObject& skinItem() {
    GameObject& item = GameObject::create("SkinItem");
    item.addComponent<RectTransform>().setSizeDelta(SKIN_ITEM);
    item.addComponent<Image>().preserveAspect = true;  // the look's picture, set when the list is filled
    item.addComponent<Button>();
    return item;
}

// Hides the dialog and lets the menu fade again: its close control and the back key do the same.
void closesWith(Button& close, GameObject& dialog, MenuFadeInOut* fader) {
    const auto hide = [fader, object = Handle<GameObject>(dialog)] {
        if (GameObject* d = object.get()) d->setActive(false);
        fader->enableFadeOut();
    };
    close.onClick.addListener(*fader, hide);
    dialog.addComponent<CloseOnBack>().close = hide;
}
}  // namespace

void buildSaveDialog(GameSceneRefs& refs) {
    GameObject& dialog = ui::stretched(*refs.menu, "SaveGamePanel");
    dialog.addComponent<Image>().color = ui::VEIL;
    ui::panel(dialog, "Frame", at(0.5f, 0.5f, 0.0f, 40.0f, 520.0f, 210.0f), ui::DIALOG).raycastTarget = false;
    ui::label(dialog, "Title", at(0.5f, 0.5f, 0.0f, 116.0f, 480.0f, 32.0f), "Save system", 24);
    InputField& name = ui::inputField(dialog, "SaveGameNameInputField", at(0.5f, 0.5f, 0.0f, 58.0f, 460.0f, 50.0f),
                                      "System name");
    name.characterLimit = 40;
    SaveGameNameFilter& filter = dialog.addComponent<SaveGameNameFilter>();
    filter.field = &name;
    name.onValueChanged.addListener(filter, [&filter](const std::string& text) { filter.filterText(text); });
    Button& save = ui::dialogButton(dialog, "SaveSystemButton", at(0.5f, 0.5f, -90.0f, -30.0f, 160.0f, 50.0f), "Save");
    save.onClick.addListener(*refs.menus, [refs] {
        refs.menus->saveSystem(refs.canvas->getComponent<Canvas>());
        if (!refs.menus->saveGamePanel->activeSelf()) refs.fader->enableFadeOut();
    });
    closesWith(ui::dialogButton(dialog, "CancelButton", at(0.5f, 0.5f, 90.0f, -30.0f, 160.0f, 50.0f), "Cancel"), dialog,
               refs.fader);
    refs.menus->saveGamePanel = &dialog;
    refs.menus->saveGameNameInputField = &name;
    dialog.setActive(false);
}

void buildSinglePlanetOptionsDialog(GameSceneRefs& refs) {
    Image& back = ui::panel(*refs.menu, "SinglePlanetOptionsDialog", at(1.0f, 1.0f, -16.0f, -76.0f, OPTIONS_SIZE.x,
                                                                       OPTIONS_SIZE.y), ui::DIALOG);
    GameObject& dialog = back.gameObject();
    dialog.addComponent<KeepMenuShown>().fader = refs.fader;
    SinglePlanetOptionsInit& init = dialog.addComponent<SinglePlanetOptionsInit>();
    init.singlePlanetOptionsToggle = refs.optionsToggle;
    ui::label(dialog, "Title", at(0.0f, 1.0f, 16.0f, -14.0f, 240.0f, 32.0f), "Body options", 22, TextAnchor::MiddleLeft);
    closesWith(ui::dialogButton(dialog, "CloseButton", at(1.0f, 1.0f, -10.0f, -10.0f, 110.0f, 40.0f), "Close"), dialog,
               refs.fader);
    ui::slider(dialog, "TrailSizeSlider", at(0.0f, 1.0f, 20.0f, -96.0f, 360.0f, 28.0f), "Trail length", [](float value) {
        return value >= 15.0f ? std::string("endless") : std::to_string(static_cast<int>(value + 0.5f)) + " s";
    });
    Image& look = ui::panel(dialog, "ChangePlanetTypeImage", at(0.0f, 1.0f, 20.0f, -140.0f, 100.0f, 100.0f), Color(1.0f));
    look.raycastTarget = false;
    ui::button(dialog, "ChangePlanetTypeButton", at(0.0f, 1.0f, 140.0f, -146.0f, 240.0f, 44.0f), "Change look");
    ui::button(dialog, "FollowPlanetButton", at(0.0f, 1.0f, 140.0f, -198.0f, 240.0f, 44.0f), "Follow", 18, "follow");

    Image& frame = ui::panel(dialog, "PlanetTypesScrollFrame", at(0.5f, 0.0f, 0.0f, 10.0f, 380.0f, 190.0f),
                             Color{0.02f, 0.03f, 0.06f, 0.95f});
    GameObject& scrollable = buildScrollList(frame.gameObject());
    SinglePlanetOptionsSkinsInit& skins = scrollable.addComponent<SinglePlanetOptionsSkinsInit>();
    skins.initScript = &init;
    skins.scrollableItemTemplate = [] { return &skinItem(); };
    skins.templateSize = SKIN_ITEM;
    skins.topAndBottomDistance = 10;
    dialog.addComponent<FitsLookList>().list = &frame.gameObject();
    refs.menus->singlePlanetOptionsDialog = &dialog;
    dialog.setActive(false);
    // Beside the menus in a wide window; in a tall one, below them, above the messages.
    ResponsiveLayout& layout = refs.menu->addComponent<ResponsiveLayout>();
    layout.arrange = [options = Handle<GameObject>(dialog)](Vector2 size) {
        GameObject* d = options.get();
        if (!d) return;
        if (size.x >= size.y) ui::place(*d, at(1.0f, 1.0f, -16.0f, -76.0f, OPTIONS_SIZE.x, OPTIONS_SIZE.y));
        else ui::place(*d, at(0.5f, 0.0f, 0.0f, 280.0f, OPTIONS_SIZE.x, OPTIONS_SIZE.y));
    };
    layout.arrangeNow();
}

}  // namespace orbavel::screens
