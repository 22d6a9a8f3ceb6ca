/*
 * Creates the game's controls by stacking small steps: element makes an object with a
 * RectTransform and place positions it, panel and label add an image or text to that, and button,
 * toggle, slider and inputField combine those into working controls. Parts that only decorate have
 * raycastTarget switched off, which leaves touches to the control's own image. A captioned slider
 * also gets a SliderValue that rewrites its value text on each update. Separately, flow arranges
 * finished elements into wrapped rows, using the sizes they already have.
 */
#include "screens/UiKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoverHelp.h"
#include "engine/ui/RectTransform.h"
#include "shell/DialogParts.h"

namespace orbavel::screens::ui {

namespace {
constexpr float REFERENCE_WIDTH = 1280.0f;
constexpr float REFERENCE_HEIGHT = 720.0f;
constexpr float HANDLE_SIZE = 22.0f;
constexpr float ICON_GAP = 6.0f;
constexpr std::string_view ICON_FOLDER = "UiIcons/";

// With the anchors on opposite corners the size delta is measured against the parent, so zero
// means exactly the parent's size, and the rectangle follows when the parent is resized.
void fill(RectTransform& rect) {
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setPivot({0.5f, 0.5f});
    rect.setSizeDelta({0.0f, 0.0f});
    rect.setAnchoredPosition({0.0f, 0.0f});
}

// The caption of a button or switch; with an icon, the icon and the words are centred together.
void caption(GameObject& parent, std::string text, int fontSize, const std::string& iconName, Vector2 size) {
    // Stays 0 without an icon, which gives the words the whole parent to centre in.
    float iconWidth = 0.0f;
    if (!iconName.empty()) {
        // Limited by the height less 8 units above and below, or by the font: 60 high with font
        // size 24 gives min(44, 33.6) = 33.6.
        iconWidth = std::min(size.y - 16.0f, static_cast<float>(fontSize) * 1.4f);
        // Words are measured roughly (0.55 em a letter); the pair is centred on the button.
        const float words = text.empty() ? 0.0f : static_cast<float>(text.size()) * fontSize * 0.55f + ICON_GAP;
        // For "Next" at size 24 with a 33.6 icon, words is 4 × 24 × 0.55 + 6 = 58.8, so the pair
        // starts at -46.2 and the icon's centre lies at -29.4.
        const float left = -(iconWidth + words) * 0.5f;
        Image& picture = panel(parent, "Icon", at(0.5f, 0.5f, left + iconWidth * 0.5f, 0.0f, iconWidth, iconWidth), TEXT);
        RectTransform::of(&picture.gameObject())->setPivot({0.5f, 0.5f});
        picture.sprite = icon(iconName);
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        // From here on this is the left inset of the words. In the example it is 39.6, which moves
        // their centre to 19.8 and their start to about -6.6, just one gap after the icon's end at
        // -12.6.
        iconWidth += ICON_GAP;
    }
    // A control with an icon alone ends here and gets no text object.
    if (text.empty()) return;
    Text& shown = label(stretched(parent, "Label"), "Text", at(0.5f, 0.5f, 0, 0, 0, 0), std::move(text), fontSize);
    RectTransform& box = *RectTransform::of(&shown.gameObject());
    fill(box);
    box.setOffsetMin({iconWidth, 0.0f});
    shown.raycastTarget = false;
}

// Keeps a slider's value text current, whoever set the value.
class SliderValue : public Component {
public:
    Handle<Slider> slider;
    Handle<Text> text;
    ValueText words;
    void update() override {
        Slider* s = slider.get();
        Text* t = text.get();
        // An empty words function falls back to the default format.
        if (s && t) t->text = words ? words(s->value()) : defaultValueText(*s, s->value());
    }
};
}  // namespace

Sprite picture(std::string id) { return artSprite(std::move(id)); }
// The folder is put in front here, so callers pass the bare name: "pause" becomes "UiIcons/pause".
Sprite icon(std::string_view name) { return picture(std::string(ICON_FOLDER) + std::string(name)); }

// Using one point for both anchors makes the size absolute, and using it for the pivot makes the
// offset run between matching points: anchor {1, 0} with offset {-40, 26} puts the lower right
// corner 40 in and 26 up. An object without a RectTransform is left alone.
void place(GameObject& object, const Place& where) {
    if (RectTransform* rect = RectTransform::of(&object)) {
        rect->setAnchors(where.anchor, where.anchor);
        rect->setPivot(where.anchor);
        rect->setSizeDelta(where.size);
        rect->setAnchoredPosition(where.offset);
    }
}

GameObject& canvas(std::string name, int sortingOrder, bool scaled) {
    GameObject& root = GameObject::create(std::move(name));
    root.addComponent<RectTransform>();
    Canvas& layer = root.addComponent<Canvas>();
    layer.sortingOrder = sortingOrder;
    // An unscaled canvas gets neither the reference size nor a hover help presenter.
    if (scaled) {
        layer.referenceResolution = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
        layer.matchWidthOrHeight = 0.5f;
        HoverHelpPresenter& help = root.addComponent<HoverHelpPresenter>();
        help.panelColor = DIALOG;
        help.textColor = TEXT;
    }
    return root;
}

void hoverHelp(GameObject& control, std::string text) { control.addComponent<HoverHelp>().text = std::move(text); }

GameObject& element(GameObject& parent, std::string name, const Place& where) {
    GameObject& object = GameObject::create(std::move(name), &parent);
    // Has to come before place, which does nothing to an object that has no RectTransform.
    object.addComponent<RectTransform>();
    place(object, where);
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

Button& button(GameObject& parent, std::string name, const Place& place, std::string text, int fontSize,
               std::string iconName) {
    Image& back = panel(parent, std::move(name), place, BUTTON);
    caption(back.gameObject(), std::move(text), fontSize, iconName, place.size);
    return back.gameObject().addComponent<Button>();
}

Button& dialogButton(GameObject& parent, std::string name, const Place& where, std::string text) {
    Button& pressed = DialogParts::button(parent, name, text, {0.0f, 0.0f}, where.size);
    // The dialog button is created at zero offset and moved here, since a Place also sets its
    // anchors and pivot.
    place(pressed.gameObject(), where);
    return pressed;
}

Toggle& toggle(GameObject& parent, std::string name, const Place& place, std::string text, int fontSize,
               std::string iconName) {
    Image& back = panel(parent, std::move(name), place, BUTTON);
    GameObject& object = back.gameObject();
    // The fill covers the whole switch under its caption: on and off read at a glance.
    GameObject& markArea = stretched(object, "Checkmark");
    Image& mark = markArea.addComponent<Image>();
    mark.color = ACCENT_FILL;
    mark.raycastTarget = false;
    // Hidden at first; the toggle takes it over as its graphic below.
    mark.setEnabled(false);
    caption(object, std::move(text), fontSize, iconName, place.size);
    Toggle& control = object.addComponent<Toggle>();
    control.graphic = &mark;
    return control;
}

std::string defaultValueText(const Slider& slider, float value) {
    char text[32];
    // A range of 20 or more counts as wide: on 0 to 100 a value of 41.5 reads "42", while on 0 to
    // 1 a value of 0.5 reads "0.50".
    if (slider.wholeNumbers() || slider.maxValue() - slider.minValue() >= 20.0f) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value)));
    } else {
        std::snprintf(text, sizeof text, "%.2f", value);
    }
    return text;
}

Slider& slider(GameObject& parent, std::string name, const Place& place, std::string text, ValueText valueText) {
    GameObject& object = element(parent, std::move(name), place);
    Image& track = panel(object, "Background", at(0.5f, 0.5f, 0, 0, place.size.x, 8.0f), BUTTON);
    // Replaces the fixed width given above with anchors at both ends, so the track follows the
    // strip's width and keeps its height of 8.
    RectTransform::of(&track.gameObject())->setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    RectTransform::of(&track.gameObject())->setSizeDelta({0.0f, 8.0f});
    GameObject& fillArea = stretched(object, "Fill Area");
    Image& fillImage = panel(fillArea, "Fill", at(0.0f, 0.5f, 0, 0, 0, 8.0f), ACCENT);
    fillImage.raycastTarget = false;
    GameObject& handleArea = stretched(object, "Handle Slide Area");
    Image& handle = panel(handleArea, "Handle", at(0.5f, 0.5f, 0, 0, HANDLE_SIZE, HANDLE_SIZE), TEXT);
    handle.raycastTarget = false;
    // The whole strip takes touches, so a thin slider is still easy to grab.
    object.addComponent<Image>().color = Color(0.0f);
    Slider& control = object.addComponent<Slider>();
    control.fillRect = RectTransform::of(&fillImage.gameObject());
    control.handleRect = RectTransform::of(&handle.gameObject());
    control.updateVisuals();  // a slider left at its first value shows it too
    // Without a caption there is no value text either, and valueText goes unused.
    if (!text.empty()) {
        // Above the strip by more than the handle stands out of it.
        const float above = std::max(0.0f, (HANDLE_SIZE - place.size.y) * 0.5f) + 4.0f;
        label(object, "Caption", at(0.0f, 1.0f, 0.0f, 20.0f + above, place.size.x * 0.75f, 20.0f), std::move(text), 15,
              TextAnchor::LowerLeft);
        Text& value = label(object, "Value", at(1.0f, 1.0f, 0.0f, 20.0f + above, place.size.x * 0.25f, 20.0f), "", 15,
                            TextAnchor::LowerRight, ACCENT);
        SliderValue& shown = object.addComponent<SliderValue>();
        shown.slider = &control;
        shown.text = &value;
        shown.words = std::move(valueText);
    }
    return control;
}

InputField& inputField(GameObject& parent, std::string name, const Place& place, std::string placeholder) {
    Image& back = panel(parent, std::move(name), place, Color{0.9f, 0.93f, 1.0f, 0.95f});
    GameObject& object = back.gameObject();
    const Color ink{0.05f, 0.07f, 0.12f, 1.0f};
    // The hint and the typed text share the same box, 12 units in from each side, so the words
    // start at the same place in both.
    Text& hint = label(object, "Placeholder", at(0.0f, 0.5f, 12.0f, 0.0f, place.size.x - 24.0f, place.size.y),
                       std::move(placeholder), 20, TextAnchor::MiddleLeft, Color{0.4f, 0.45f, 0.55f, 1.0f});
    Text& typed = label(object, "Text", at(0.0f, 0.5f, 12.0f, 0.0f, place.size.x - 24.0f, place.size.y), "", 20,
                        TextAnchor::MiddleLeft, ink);
    InputField& field = object.addComponent<InputField>();
    field.textComponent = &typed;
    field.placeholder = &hint;
    return field;
}

float flow(const std::vector<GameObject*>& elements, const Flow& how) {
    // Rows first, then placing: a centred row needs its full width.
    std::vector<std::vector<std::pair<GameObject*, Vector2>>> rows(1);
    float rowWidth = 0.0f;
    for (GameObject* object : elements) {
        RectTransform* rect = RectTransform::of(object);
        // Hidden elements take up no space, so the layout has to be run again after one is shown
        // or hidden.
        if (!rect || !object->activeSelf()) continue;
        const Vector2 size = rect->sizeDelta();
        // With width 300 and gap 8, two elements of 120 take 248 and a third would need 376, so it
        // wraps. An element wider than the limit still gets placed, because an empty row accepts
        // anything.
        if (!rows.back().empty() && rowWidth + how.gap.x + size.x > how.width) {
            rows.emplace_back();
            rowWidth = 0.0f;
        }
        rowWidth += (rows.back().empty() ? 0.0f : how.gap.x) + size.x;
        rows.back().emplace_back(object, size);
    }
    const bool downwards = how.corner.y >= 0.5f;
    std::vector<float> tallest;
    float height = 0.0f;
    for (const auto& row : rows) {
        float t = 0.0f;
        for (const auto& [object, size] : row) t = std::max(t, size.y);
        tallest.push_back(t);
        // The gap counts between rows only: rows of 40 and 30 with a gap of 8 make 78.
        height += t + (tallest.size() > 1 ? how.gap.y : 0.0f);
    }
    // Rows read top to bottom in either direction: growing upwards, the first row ends on top.
    float y = downwards ? how.inset.y : how.inset.y + height;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        // Happens only when nothing was laid out; it also keeps row.size() - 1 below from wrapping
        // round.
        if (row.empty()) continue;
        float width = how.gap.x * static_cast<float>(row.size() - 1);
        for (const auto& [object, size] : row) width += size.x;
        // From the corner's side inwards; a centred row starts half its width left of the centre.
        float x = how.corner.x < 0.25f ? how.inset.x : how.corner.x > 0.75f ? -how.inset.x - width : -width * 0.5f;
        const float top = downwards ? -y : y;  // the row's top edge from the corner
        for (const auto& [object, size] : row) {
            RectTransform* rect = RectTransform::of(object);
            rect->setAnchors(how.corner, how.corner);
            // With the pivot at the top left, x and top give that corner directly, whatever the
            // element's size. This replaces the anchors and pivot set by an earlier place.
            rect->setPivot({0.0f, 1.0f});
            rect->setAnchoredPosition({x, top});
            x += size.x + how.gap.x;
        }
        y += downwards ? tallest[r] + how.gap.y : -(tallest[r] + how.gap.y);
    }
    // Leaves out the inset, so a caller stacking something beyond the rows has to add it.
    return height;
}

}  // namespace orbavel::screens::ui
