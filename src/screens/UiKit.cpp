#include "screens/UiKit.h"

#include <memory>

#include "engine/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace orbavel::screens::ui {

namespace {
constexpr float REFERENCE_WIDTH = 1280.0f;
constexpr float REFERENCE_HEIGHT = 720.0f;

void fill(RectTransform& rect) {
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta({0.0f, 0.0f});
    rect.setAnchoredPosition({0.0f, 0.0f});
}

Text& caption(GameObject& parent, std::string text, int fontSize) {
    Text& shown = label(stretched(parent, "Label"), "Text", at(0.5f, 0.5f, 0, 0, 0, 0), std::move(text), fontSize);
    fill(*RectTransform::of(&shown.gameObject()));
    shown.raycastTarget = false;
    return shown;
}
}  // namespace

Sprite picture(std::string id) { return std::make_shared<const Texture>(Texture{std::move(id)}); }

GameObject& canvas(std::string name, int sortingOrder, bool scaled) {
    GameObject& root = GameObject::create(std::move(name));
    root.addComponent<RectTransform>();
    Canvas& layer = root.addComponent<Canvas>();
    layer.sortingOrder = sortingOrder;
    if (scaled) {
        layer.referenceResolution = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
        layer.matchWidthOrHeight = 0.5f;
    }
    return root;
}

GameObject& element(GameObject& parent, std::string name, const Place& place) {
    GameObject& object = GameObject::create(std::move(name), &parent);
    RectTransform& rect = object.addComponent<RectTransform>();
    rect.setAnchors(place.anchor, place.anchor);
    rect.setPivot(place.anchor);
    rect.setSizeDelta(place.size);
    rect.setAnchoredPosition(place.offset);
    return object;
}

GameObject& stretched(GameObject& parent, std::string name) {
    GameObject& object = GameObject::create(std::move(name), &parent);
    fill(object.addComponent<RectTransform>());
    return object;
}

Image& panel(GameObject& parent, std::string name, const Place& place, Color color) {
    Image& image = element(parent, std::move(name), place).addComponent<Image>();
    image.color = color;
    return image;
}

Text& label(GameObject& parent, std::string name, const Place& place, std::string text, int fontSize,
            TextAnchor alignment, Color color) {
    Text& shown = element(parent, std::move(name), place).addComponent<Text>();
    shown.text = std::move(text);
    shown.fontSize = fontSize;
    shown.alignment = alignment;
    shown.color = color;
    shown.raycastTarget = false;
    return shown;
}

Button& button(GameObject& parent, std::string name, const Place& place, std::string text, int fontSize) {
    Image& back = panel(parent, std::move(name), place, BUTTON);
    if (!text.empty()) caption(back.gameObject(), std::move(text), fontSize);
    return back.gameObject().addComponent<Button>();
}

Toggle& toggle(GameObject& parent, std::string name, const Place& place, std::string text, int fontSize) {
    Image& back = panel(parent, std::move(name), place, BUTTON);
    GameObject& object = back.gameObject();
    Image& mark = panel(object, "Checkmark", at(0.5f, 0.0f, 0.0f, 0.0f, place.size.x, 5.0f), ACCENT);
    mark.raycastTarget = false;
    RectTransform* markRect = RectTransform::of(&mark.gameObject());
    markRect->setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    markRect->setSizeDelta({0.0f, 5.0f});
    mark.setEnabled(false);
    if (!text.empty()) caption(object, std::move(text), fontSize);
    Toggle& control = object.addComponent<Toggle>();
    control.graphic = &mark;
    return control;
}

Slider& slider(GameObject& parent, std::string name, const Place& place, std::string text) {
    GameObject& object = element(parent, std::move(name), place);
    Image& track = panel(object, "Background", at(0.5f, 0.5f, 0, 0, place.size.x, 8.0f), BUTTON);
    RectTransform::of(&track.gameObject())->setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    RectTransform::of(&track.gameObject())->setSizeDelta({0.0f, 8.0f});
    GameObject& fillArea = stretched(object, "Fill Area");
    Image& fillImage = panel(fillArea, "Fill", at(0.0f, 0.5f, 0, 0, 0, 8.0f), ACCENT);
    fillImage.raycastTarget = false;
    GameObject& handleArea = stretched(object, "Handle Slide Area");
    Image& handle = panel(handleArea, "Handle", at(0.5f, 0.5f, 0, 0, 22.0f, 22.0f), TEXT);
    handle.raycastTarget = false;
    // The whole strip takes touches, so a thin slider is still easy to grab.
    object.addComponent<Image>().color = Color(0.0f);
    Slider& control = object.addComponent<Slider>();
    control.fillRect = RectTransform::of(&fillImage.gameObject());
    control.handleRect = RectTransform::of(&handle.gameObject());
    if (!text.empty()) {
        label(object, "Caption", at(0.0f, 1.0f, 0.0f, 16.0f, place.size.x, 20.0f), std::move(text), 15,
              TextAnchor::LowerLeft);
    }
    return control;
}

InputField& inputField(GameObject& parent, std::string name, const Place& place, std::string placeholder) {
    Image& back = panel(parent, std::move(name), place, Color{0.9f, 0.93f, 1.0f, 0.95f});
    GameObject& object = back.gameObject();
    const Color ink{0.05f, 0.07f, 0.12f, 1.0f};
    Text& hint = label(object, "Placeholder", at(0.0f, 0.5f, 12.0f, 0.0f, place.size.x - 24.0f, place.size.y),
                       std::move(placeholder), 20, TextAnchor::MiddleLeft, Color{0.4f, 0.45f, 0.55f, 1.0f});
    Text& typed = label(object, "Text", at(0.0f, 0.5f, 12.0f, 0.0f, place.size.x - 24.0f, place.size.y), "", 20,
                        TextAnchor::MiddleLeft, ink);
    InputField& field = object.addComponent<InputField>();
    field.textComponent = &typed;
    field.placeholder = &hint;
    return field;
}

}  // namespace orbavel::screens::ui
