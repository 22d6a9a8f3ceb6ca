/*
 * Plays a popup's whole life in one coroutine: three timed loops for appearing, holding and
 * fading, after which the object destroys itself. awake only binds the trigger, and firing it
 * again starts the course from the beginning.
 */
#include "shell/PopupAnimation.h"

#include <algorithm>
#include <string>

#include "common/CoreConstants.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace orbavel {

void PopupAnimation::awake() {
    if (Animator* animator = getComponent<Animator>()) {
        animator->onTrigger(std::string(CoreConstants::WowPopupTriggerName)).addListener(*this, [this] {
            // Without this, two runs would set the look against each other and the older one would
            // destroy the popup early.
            stopAllRoutines();
            startRoutine(appear());
        });
    }
}

// Unscaled time: a popup runs its course even while the game's clock is slowed or stopped.
Routine PopupAnimation::appear() {
    CanvasGroup* group = getComponent<CanvasGroup>();
    const auto setLook = [&](float alpha, float scale) {
        if (group) group->alpha = alpha;
        transform().setLocalScale(Vector3(scale, scale, 1.0f));
    };
    for (float t = 0.0f; t < APPEAR_SECONDS; t += Time::unscaledDeltaTime()) {
        const float k = t / APPEAR_SECONDS;
        // Halfway, at t = 0.15, k is 0.5: alpha 0.5 and scale 0.85.
        setLook(k, 0.7f + 0.3f * k);
        co_await nextFrame();
    }
    // The loop's last step has k below 1, so the full look is set here.
    setLook(1.0f, 1.0f);
    for (float t = 0.0f; t < HOLD_SECONDS; t += Time::unscaledDeltaTime()) co_await nextFrame();
    for (float t = 0.0f; t < FADE_SECONDS; t += Time::unscaledDeltaTime()) {
        setLook(1.0f - t / FADE_SECONDS, 1.0f);
        co_await nextFrame();
    }
    gameObject().destroy();
}

}  // namespace orbavel
