/*
 * Builds dialogs from game objects and hands back references, so that callers can go on to fill in
 * texts and listeners. A dialog is nested from the outside in: root, then a frame on it, then
 * texts and buttons in the frame. Each piece is created under the parent passed in and gets its
 * rectangle before its other components.
 */
#include "shell/DialogParts.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResponsiveLayout.h"
#include "shell/DialogColors.h"
#include "shell/TextManager.h"

namespace orbavel {

namespace {
const Color BUTTON{0.82f, 0.88f, 1.0f, 1.0f};

// Adds the RectTransform itself, so it is called once per object.
RectTransform& place(GameObject& object, Vector2 anchor, Vector2 offset, Vector2 size) {
    auto& rect = object.addComponent<RectTransform>();
    rect.placeAt(anchor, offset, size);
    return rect;
}
}  // namespace

GameObject& DialogParts::root(std::string_view name, GameObject* parent, bool dimmed) {
    GameObject& object = GameObject::create(std::string(name), parent);
    auto& rect = object.addComponent<RectTransform>();
    // Anchors in opposite corners with a zero size delta keep the rectangle equal to its parent at
    // any window size.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    if (dimmed) {
        object.addComponent<Image>().color = DialogColors::VEIL;
        // A dialog that holds the screen is also what the back key closes first.
        object.addComponent<CloseOnBack>().close = [dialog = Handle<GameObject>(object)] { GameObject::destroy(dialog.get()); };
    }
    return object;
}

GameObject& DialogParts::frame(GameObject& parent, std::string_view name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = GameObject::create(std::string(name), &parent);
    place(object, anchor, offset, size);
    object.addComponent<Image>().color = DialogColors::DIALOG;
    // Fitted only after place has given the rectangle its full size.
    object.addComponent<FitInParent>().fitNow();
    return object;
}

Text& DialogParts::text(GameObject& parent, std::string_view name, std::string_view shown, int fontSize, Vector2 offset,
                        Vector2 size) {
    GameObject& object = GameObject::create(std::string(name), &parent);
    // Offsets count from the parent's centre with y upwards: 45 puts the text's centre 45 above
    // the middle of the frame.
    place(object, {0.5f, 0.5f}, offset, size);
    Text& element = object.addComponent<Text>();
    element.text = shown;
    element.fontSize = fontSize;
    element.alignment = TextAnchor::MiddleCenter;
    element.raycastTarget = false;
    object.addComponent<TextManagerDialogs>();
    return element;
}

Button& DialogParts::button(GameObject& parent, std::string_view name, std::string_view label, Vector2 offset,
                            Vector2 size) {
    GameObject& object = GameObject::create(std::string(name), &parent);
    // Offsets count from the middle of the bottom edge: y 60 with a height of 64 leaves 60 - 32 =
    // 28 below the button.
    place(object, {0.5f, 0.0f}, offset, size);
    object.addComponent<Image>().color = BUTTON;
    Button& pressed = object.addComponent<Button>();
    GameObject& caption = GameObject::create("Label", &object);
    RectTransform& box = caption.addComponent<RectTransform>();
    box.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    box.setSizeDelta({0.0f, 0.0f});
    Text& shown = caption.addComponent<Text>();
    shown.text = label;
    // The cast drops the fraction: a height of 64 gives 28.16, so font size 28.
    shown.fontSize = static_cast<int>(size.y * 0.44f);
    shown.alignment = TextAnchor::MiddleCenter;
    // The caption covers the whole button, so it stays out of touch tests and leaves the press to
    // the button's image.
    shown.raycastTarget = false;
    caption.addComponent<TextManagerDialogsButtons>();
    return pressed;
}

}  // namespace orbavel
