#include "shell/DialogTemplates.h"

#include <string>

#include "common/CoreConstants.h"
#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/StayClearOfControls.h"
#include "shell/DialogParts.h"
#include "shell/NavigationMB.h"
#include "shell/PopupAnimation.h"

namespace orbavel {

namespace {
constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 FRAME_SIZE{760.0f, 360.0f};
constexpr Vector2 FRAME_TEXT_SIZE{680.0f, 220.0f};
constexpr Vector2 FRAME_TEXT_OFFSET{0.0f, 45.0f};
constexpr float BUTTON_ROW = 60.0f;  // button centres above the frame's bottom edge
constexpr float BUTTON_SPREAD = 140.0f;
constexpr float THREE_BUTTON_SPREAD = 240.0f;  // three buttons of DialogParts::BUTTON_SIZE across the frame

// The close control of a dialog: removes the whole dialog through its NavigationMB.
void closes(Button& button, NavigationMB& navigation) {
    Handle<GameObject> dialog = navigation.gameObject();
    button.onClick.addListener(navigation, [&navigation, dialog] { navigation.destroyObject(dialog.get()); });
}

// A dimmed dialog with a framed text; returns the root, its frame in `frameOut`.
GameObject& framedDialog(std::string_view name, GameObject* parent, std::string_view shown, GameObject*& frameOut) {
    GameObject& dialog = DialogParts::root(name, parent, true);
    dialog.addComponent<NavigationMB>();
    GameObject& frame = DialogParts::frame(dialog, "Frame", CENTRE, {0.0f, 0.0f}, FRAME_SIZE);
    DialogParts::text(frame, "Text", shown, 30, FRAME_TEXT_OFFSET, FRAME_TEXT_SIZE);
    frameOut = &frame;
    return dialog;
}

GameObject& confirmationDialog(GameObject* parent) {
    GameObject* frame = nullptr;
    GameObject& dialog = framedDialog("ConfirmationDialog", parent, "", frame);
    closes(DialogParts::button(*frame, "OkButton", "Ok", {0.0f, BUTTON_ROW}), *dialog.getComponent<NavigationMB>());
    return dialog;
}

// The screen's own NavigationMB where the dialog sits on one, so a delayed count outlives the dialog.
NavigationMB& screenNavigation(NavigationMB& dialogNavigation) {
    GameObject* root = dialogNavigation.gameObject().parent();
    NavigationMB* screen = root ? root->getComponent<NavigationMB>() : nullptr;
    return screen ? *screen : dialogNavigation;
}

// Its text is set by whoever shows it (RateGameController).
GameObject& rateGameDialog(GameObject* parent) {
    GameObject* frame = nullptr;
    GameObject& dialog = framedDialog("ConfirmRateGameDialog", parent, "", frame);
    NavigationMB& navigation = *dialog.getComponent<NavigationMB>();
    const Handle<GameObject> self = dialog;
    DialogParts::button(*frame, "RateButton", "Rate", {-THREE_BUTTON_SPREAD, BUTTON_ROW})
        .onClick.addListener(navigation, [&navigation, self] {
            screenNavigation(navigation).navigateToRatingPage();
            navigation.destroyObject(self.get());
        });
    DialogParts::button(*frame, "NeverButton", "Never", {0.0f, BUTTON_ROW})
        .onClick.addListener(navigation, [&navigation, self] {
            navigation.rateNever();
            navigation.destroyObject(self.get());
        });
    closes(DialogParts::button(*frame, "LaterButton", "Later", {THREE_BUTTON_SPREAD, BUTTON_ROW}), navigation);
    return dialog;
}

GameObject& exitGameDialog(GameObject* parent) {
    GameObject* frame = nullptr;
    GameObject& dialog = framedDialog("ConfirmExitGameDialog", parent, "Leave the game?\n\nYour systems stay saved.", frame);
    NavigationMB& navigation = *dialog.getComponent<NavigationMB>();
    DialogParts::button(*frame, "ExitButton", "Exit", {-BUTTON_SPREAD, BUTTON_ROW})
        .onClick.addListener(navigation, [&navigation] { navigation.exitGame(); });
    closes(DialogParts::button(*frame, "StayButton", "Stay", {BUTTON_SPREAD, BUTTON_ROW}), navigation);
    return dialog;
}

// A banner that lets touches through; its message is the first text inside it.
GameObject& achievementPopup(GameObject* parent) {
    GameObject& popup = DialogParts::root("AchievementPopup", parent, false);
    CanvasGroup& group = popup.addComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    popup.addComponent<Animator>();
    popup.addComponent<PopupAnimation>();
    // Low in the middle, above the messages, moved up or down where the screen has controls or a
    // message there.
    GameObject& banner = DialogParts::frame(popup, "Panel", {0.5f, 0.0f}, {0.0f, 216.0f}, {440.0f, 84.0f});
    banner.addComponent<StayClearOfControls>().givesWay = true;
    DialogParts::text(banner, "Message", "", 26, {0.0f, -12.0f}, {410.0f, 44.0f});
    DialogParts::text(banner, "Heading", CoreConstants::AchievementPopupHeadingText, 17, {0.0f, 24.0f}, {410.0f, 24.0f});
    return popup;
}
}  // namespace

void DialogTemplates::registerAll() {
    Resources::addTemplate(std::string(CoreConstants::ConfirmationDialogPrefab), &confirmationDialog);
    Resources::addTemplate(std::string(CoreConstants::ConfirmRateGameDialogPrefab), &rateGameDialog);
    Resources::addTemplate(std::string(CoreConstants::ConfirmExitGameDialogPrefab), &exitGameDialog);
    Resources::addTemplate(std::string(CoreConstants::AchievementPopupPrefab), &achievementPopup);
}

}  // namespace orbavel
