/*
 * Builds a small panel with a caption and a row of dots, and returns it hidden, so a caller has to
 * set it active to show it. While it is active, the dots' opacity follows a wave timed by the
 * unscaled clock.
 */
#include "screens/LoadingIndicator.h"

#include <cmath>

#include "engine/Time.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

namespace {
constexpr int DOTS = 3;
constexpr float PULSE_SECONDS = 0.9f;  // one wave over the three dots

// Each dot brightens in turn, so the player sees work going on even on a still frame sequence.
class PulsingDots : public Component {
public:
    Handle<Image> dots[DOTS];
    void update() override {
        const float phase = Time::unscaledTime() / PULSE_SECONDS;
        for (int i = 0; i < DOTS; ++i) {
            Image* dot = dots[i].get();
            if (!dot) continue;
            // Each dot runs a third of a wave behind the one before. At phase 0 the first dot has
            // alpha 1, while the other two have a cosine of -0.5, a wave of 0.25 and an alpha of
            // about 0.44.
            const float wave = 0.5f + 0.5f * std::cos((phase - static_cast<float>(i) / DOTS) * 6.2831853f);
            dot->color.a = 0.25f + 0.75f * wave;
        }
    }
};
}  // namespace

GameObject& buildLoadingIndicator(GameObject& canvas) {
    Image& back = ui::panel(canvas, "LoadingAnimationImage", ui::at(0.5f, 0.5f, 0.0f, 0.0f, 260.0f, 110.0f), ui::DIALOG);
    GameObject& panel = back.gameObject();
    ui::label(panel, "Text", ui::at(0.5f, 1.0f, 0.0f, -18.0f, 240.0f, 36.0f), "Loading", 22);
    PulsingDots& pulse = panel.addComponent<PulsingDots>();
    for (int i = 0; i < DOTS; ++i) {
        Image& dot = ui::panel(panel, "Dot" + std::to_string(i),
                               ui::at(0.5f, 0.0f, (static_cast<float>(i) - 1.0f) * 34.0f, 22.0f, 18.0f, 18.0f), ui::ACCENT);
        dot.raycastTarget = false;
        pulse.dots[i] = &dot;
    }
    panel.setActive(false);
    return panel;
}

}  // namespace orbavel::screens
