#pragma once
// MenuFadeInOut: on the menu bar. The bar fades away once no finger has touched the screen for
// the user's fade-out delay and fades back at the next touch; the back key leaves for the main
// screen while the bar shows and only wakes it while it is hidden.
#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace orbavel {

class MenuFadeInOut : public Component {
public:
    static inline float FADE_OUT_DELAY = 8.0f;     // seconds; the setting, read when the scene starts
    static constexpr float FADE_OUT_SPEED = 2.0f;  // seconds for a full fade
    static void reset() { FADE_OUT_DELAY = 8.0f; }

    float fadeoutValue = 0.0f;  // seconds left before the bar hides
    bool visible = false;
    bool fadeoutEnabled = true;
    Handle<CanvasGroup> group;  // the bar's group; its own when left unset

    // Scene settings.
    Handle<Toggle> triggerOnFadeIn;   // switched on when the bar has faded in
    Handle<Toggle> triggerOnFadeOut;  // switched on as the bar starts to fade out
    bool deselectAllOnFadeOut = false;  // instead, switch off every toggle of its group

    void start() override;
    void update() override;

    void resetFadeOutDelay() { fadeoutValue = FADE_OUT_DELAY; }
    void enableFadeOut() { fadeoutEnabled = true; }
    void disableFadeOut() { fadeoutEnabled = false; }
    void navigateToMain();
    // One more sequence each: while one is still running, the steps of both add up.
    void fadeIn() { startRoutine(fadeInSequence()); }
    void fadeOut() { startRoutine(fadeOutSequence()); }

private:
    Routine fadeInSequence();
    Routine fadeOutSequence();
};

}  // namespace orbavel
