/*
 * Builds a canvas with two text lines and one button, and lets the button pause and resume the
 * orbits. A press flips one flag, from which the orbit components, the label and the button colour
 * are all set, so they stay in step. The menu keeps handles to its widgets and passes over those
 * that are gone.
 */
#include "screens/PlaceholderMenu.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/PlaceholderOrbit.h"

namespace orbavel::screens {

namespace {

const Color BUTTON_COLOR{0.16f, 0.42f, 0.85f, 0.92f};
const Color BUTTON_PAUSED_COLOR{0.85f, 0.45f, 0.16f, 0.92f};

// An element anchored at a point of its parent (0..1 each way), `offset` layout units from it.
RectTransform& place(GameObject& object, Vector2 anchor, Vector2 offset, Vector2 size) {
    auto& rect = object.addComponent<RectTransform>();
    rect.placeAt(anchor, offset, size);
    return rect;
}

Text& label(GameObject& parent, const char* name, const char* text, int fontSize, Vector2 anchor, Vector2 offset,
            Vector2 size, Color color) {
    GameObject& object = GameObject::create(name, &parent);
    place(object, anchor, offset, size);
    Text& shown = object.addComponent<Text>();
    shown.text = text;
    shown.fontSize = fontSize;
    shown.alignment = TextAnchor::MiddleCenter;
    shown.color = color;
    // Lets touches through: the button's label is as large as the button, 300 by 72, and lies over
    // it.
    shown.raycastTarget = false;
    return shown;
}

}  // namespace

void PlaceholderMenu::start() {
    // The listener is attached just once, here, so buildPlaceholderMenu() has to have filled in
    // the button handle before start() runs.
    if (Button* b = button.get()) b->onClick.addListener(*this, [this] { togglePause(); });
}

void PlaceholderMenu::togglePause() {
    paused = !paused;
    // Only components on the root objects themselves are reached, not those on children. The
    // placeholder's sun is a root with such a component too, so its spin is switched along with
    // the orbits.
    for (GameObject* root : World::roots())
        if (auto* orbit = root->getComponent<PlaceholderOrbit>()) orbit->setEnabled(!paused);
    if (Text* text = buttonLabel.get()) text->text = paused ? RESUME_LABEL : PAUSE_LABEL;
    if (Image* image = buttonImage.get()) image->color = paused ? BUTTON_PAUSED_COLOR : BUTTON_COLOR;
}

void buildPlaceholderMenu() {
    GameObject& canvasObject = GameObject::create("Canvas");
    canvasObject.addComponent<RectTransform>();
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;

    label(canvasObject, "Title", "Orbavel", 64, {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 90.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    label(canvasObject, "Subtitle", "A gravity sandbox. Your own planetary systems are coming soon.", 24,
          {0.5f, 1.0f}, {0.0f, -130.0f}, {1000.0f, 40.0f}, {0.78f, 0.84f, 1.0f, 0.9f});

    GameObject& buttonObject = GameObject::create("PauseButton", &canvasObject);
    // Anchored to the bottom centre, 80 units up from it.
    place(buttonObject, {0.5f, 0.0f}, {0.0f, 80.0f}, {300.0f, 72.0f});
    Image& background = buttonObject.addComponent<Image>();
    background.color = BUTTON_COLOR;
    Button& button = buttonObject.addComponent<Button>();
    Text& text = label(buttonObject, "Label", PlaceholderMenu::PAUSE_LABEL, 28, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {300.0f, 72.0f}, {1.0f, 1.0f, 1.0f, 1.0f});

    PlaceholderMenu& menu = canvasObject.addComponent<PlaceholderMenu>();
    menu.button = &button;
    menu.buttonImage = &background;
    menu.buttonLabel = &text;
}

}  // namespace orbavel::screens
