/*
 * Turns one replay mark into interface images on a shared canvas, which is looked up by path and
 * made when the lookup finds none. A call adds its images beside those of earlier calls and
 * removes nothing.
 */
#include "desktop/ReplayMarks.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/UiKit.h"

namespace orbavel::desktop {

namespace {
namespace ui = screens::ui;
constexpr float FINGER = 44.0f;       // pixels across
constexpr float DOT_SPACING = 15.0f;  // pixels between an arrow's dots
const Color MARK{1.0f, 1.0f, 1.0f, 0.9f};
const Color ARROW{0.45f, 0.8f, 1.0f, 0.95f};

GameObject& marksCanvas() {
    if (GameObject* existing = GameObject::find("/ReplayMarks")) return *existing;
    return ui::canvas("ReplayMarks", 1000, false);
}

// Centres the dot on `at`: a 44 pixel finger at (100, 200) has its corner at (78, 178).
void dot(GameObject& canvas, Vector2 at, float size, Color color) {
    Image& image = ui::panel(canvas, "Mark", ui::at(0.0f, 0.0f, at.x - size / 2.0f, at.y - size / 2.0f, size, size), color);
    image.sprite = ui::icon("touch");
    // Without this a mark could catch the replayed touches meant for the control under it.
    image.raycastTarget = false;
}
}  // namespace

void ReplayMarks::draw(const ReplayMark& mark) {
    GameObject& canvas = marksCanvas();
    switch (mark.kind) {
        case ReplayMark::Kind::Finger: dot(canvas, mark.from, FINGER, MARK); break;
        case ReplayMark::Kind::Arrow: {
            const Vector2 along = mark.to - mark.from;
            // Two dots at least, so a zero-length arrow still shows and `t` never divides by zero.
            // A 100 pixel arrow gets 6 dots, 8 to 18 pixels wide, the last one on `to`.
            const int dots = std::max(2, static_cast<int>(std::hypot(along.x, along.y) / DOT_SPACING));
            for (int i = 1; i <= dots; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(dots);
                dot(canvas, mark.from + along * t, 6.0f + 12.0f * t, ARROW);
            }
            break;
        }
        case ReplayMark::Kind::Caption: {
            Image& band = ui::panel(canvas, "Caption", ui::at(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f), Color{0.0f, 0.02f, 0.06f, 0.72f});
            RectTransform& rect = *RectTransform::of(&band.gameObject());
            // Anchored to both bottom corners, the band takes the canvas's width; the size delta
            // sets just its height.
            rect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
            rect.setPivot({0.5f, 0.0f});
            rect.setSizeDelta({0.0f, 46.0f});
            rect.setAnchoredPosition({0.0f, 0.0f});
            Text& text = ui::label(band.gameObject(), "Text", ui::at(0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f), mark.text, 21);
            RectTransform& box = *RectTransform::of(&text.gameObject());
            box.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            box.setSizeDelta({-24.0f, 0.0f});
            break;
        }
    }
}

}  // namespace orbavel::desktop
