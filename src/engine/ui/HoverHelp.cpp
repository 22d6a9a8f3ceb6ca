/*
 * Tracks which help lies under the pointer and for how long, and shows or hides one reused box.
 * update() restarts the wait whenever the target changes. Once the wait is over it calls show() on
 * each update, so the box follows the pointer and picks up changed text. Pointer and window sizes
 * are in pixels and are divided by the canvas scale before layout.
 */
#include "engine/ui/HoverHelp.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

namespace orbavel {

namespace {
constexpr float PADDING = 8.0f;           // layout units around the text
constexpr float LETTER_WIDTH = 0.55f;     // of the font size: a rough measure of the text
constexpr Vector2 POINTER_OFFSET{14.0f, -22.0f};

HoverHelp* helpUnder(Vector2 screen) {
    Graphic* hit = UiPointer::raycast(screen);
    // The hit may be a label or icon inside the control, so the search climbs to the nearest help
    // that is active.
    for (GameObject* at = hit ? &hit->gameObject() : nullptr; at; at = at->parent()) {
        if (HoverHelp* help = at->getComponent<HoverHelp>(); help && help->canReceiveCallbacks()) return help;
    }
    return nullptr;
}
}  // namespace

void HoverHelpPresenter::update() {
    const std::optional<Vector2>& pointer = Input::hoverPosition();
    // A finger down counts as no target, which hides the box and makes the wait start afresh after
    // it lifts.
    HoverHelp* under = pointer && Input::touchCount() == 0 ? helpUnder(*pointer) : nullptr;
    if (under != resting.get()) {
        resting = under;
        restingSince = Time::unscaledTime();
    }
    // A non-null `under` implies a pointer position, so the dereference below depends on this
    // test.
    const bool due = under && !under->text.empty() && Time::unscaledTime() - restingSince >= REST_SECONDS;
    if (due) show(under->text, *pointer);
    else if (GameObject* b = shown.get()) b->setActive(false);
}

void HoverHelpPresenter::show(const std::string& text, Vector2 pointer) {
    // The colours and the label's font size are copied only when the box is made, so set them
    // before help first shows.
    if (!shown) {
        GameObject& made = GameObject::create("HoverHelpBox", &gameObject());
        made.addComponent<RectTransform>();
        Image& back = made.addComponent<Image>();
        back.color = panelColor;
        // Neither the panel nor its text takes raycasts; otherwise the box could hide the control
        // from helpUnder().
        back.raycastTarget = false;
        GameObject& words = GameObject::create("Text", &made);
        RectTransform& area = words.addComponent<RectTransform>();
        area.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        area.setSizeDelta({0.0f, 0.0f});
        Text& label = words.addComponent<Text>();
        label.fontSize = fontSize;
        label.alignment = TextAnchor::MiddleCenter;
        label.color = textColor;
        label.raycastTarget = false;
        shown = &made;
    }
    GameObject& box = *shown.get();
    box.setActive(true);
    box.setSiblingIndex(gameObject().children().size() - 1);  // over dialogs opened since
    if (GameObject* words = box.findChild("Text")) words->getComponent<Text>()->text = text;
    Canvas* canvas = gameObject().getComponent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The width counts bytes, not characters. Twenty bytes at font size 16 give 20 * 16 * 0.55 +
    // 16 = 192 units, and the height is 16 * 1.4 + 16 = 38.4.
    const Vector2 size{static_cast<float>(text.size()) * fontSize * LETTER_WIDTH + 2.0f * PADDING,
                       fontSize * 1.4f + 2.0f * PADDING};
    // Beside and below the pointer, moved back inside the window where it would leave it.
    const Vector2 window{static_cast<float>(Display::width()) / scale, static_cast<float>(Display::height()) / scale};
    Vector2 corner = pointer / scale + POINTER_OFFSET;  // the box's upper-left corner, layout units
    // The inner max keeps the upper bound from dropping below 0 when the box is wider than the
    // window; it then starts at the left edge.
    corner.x = std::clamp(corner.x, 0.0f, std::max(0.0f, window.x - size.x));
    // y grows upwards and the corner is the box's top, so it must stay at least one box height
    // above the bottom.
    corner.y = std::clamp(corner.y, size.y, window.y);
    RectTransform* rect = RectTransform::of(&box);
    rect->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->setPivot({0.0f, 1.0f});
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(corner);
}

}  // namespace orbavel
