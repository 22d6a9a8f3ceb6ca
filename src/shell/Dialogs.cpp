/*
 * Creates a dialog from a template, attaches it to the screen's root and then fills it in.
 * showConfirmationDialog does the creating and placing; the other two functions call it and must
 * cope with a null result before they touch texts or the animator.
 */
#include "shell/Dialogs.h"

#include <string>

#include "common/CoreConstants.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "shell/AudioManagerSingleton.h"

namespace orbavel {

GameObject* Utils::showConfirmationDialog(std::string_view templatePath, bool keepWorldPosition) {
    GameObject* root = GameObject::find("Canvas");
    if (!root) return nullptr;
    // Tested before anything is created, so a refused call leaves no unattached dialog behind.
    if (!Resources::hasTemplate(templatePath) || !root->getComponent<RectTransform>()) return nullptr;
    GameObject* dialog = Resources::instantiate(templatePath);
    if (!dialog) return nullptr;
    dialog->transform().setPosition(Vector3(0.0f));
    dialog->transform().setRotation(Math::IDENTITY);
    dialog->setParent(root, keepWorldPosition);
    // Attaching with the world pose kept can change the local values, so scale and position are
    // set again under the new parent.
    dialog->transform().setLocalScale(Vector3(1.0f));
    dialog->transform().setPosition(Vector3(0.0f));
    // Comes last and so decides the place: the root's own origin, wherever the root stands in the
    // world.
    dialog->transform().setLocalPosition(Vector3(0.0f));
    return dialog;
}

GameObject* Utils::showConfirmationDialogWithText(std::string_view textToDisplay) {
    GameObject* dialog = showConfirmationDialog(CoreConstants::ConfirmationDialogPrefab);
    if (!dialog) return nullptr;
    // A template without this element is still shown, with its text unchanged.
    if (GameObject* element = dialog->findChild("Frame/Text")) {
        if (Text* text = element->getComponent<Text>()) text->text = textToDisplay;
    }
    return dialog;
}

void Utils::showAnimatedPopup(std::string_view messageText, std::string_view templatePath) {
    // Played before the popup is created, so the sound comes even when none can be shown.
    AudioManagerSingleton::Instance().playSoundUpgradeUnlock();
    GameObject* popup = showConfirmationDialog(templatePath);
    if (!popup) return;
    if (Text* text = popup->getComponentInChildren<Text>(true)) text->text = messageText;
    if (Animator* animator = popup->getComponent<Animator>()) {
        animator->setTrigger(std::string(CoreConstants::WowPopupTriggerName));
    }
}

}  // namespace orbavel
