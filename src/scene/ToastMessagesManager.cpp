/*
 * Passes one pending text from static storage to a coroutine that animates it. Posting just
 * overwrites the text and its keep flag, so it works from any code, with or without a manager in
 * the scene; update later takes the text and restarts the animation. The keep flag stays behind
 * after the text is taken, because the coroutine reads it again at its end to decide on another
 * round.
 */
#include "scene/ToastMessagesManager.h"

#include <algorithm>

#include "engine/Holders.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "profile/UserDataUtils.h"
#include "scene/MenuElementsInit.h"
#include "systemfiles/SceneStart.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&ToastMessagesManager::reset);
constexpr float SETTLED_SCALE_SQUARED_DISTANCE = 0.01f;
}  // namespace

void ToastMessagesManager::reset() {
    textToDisplay.reset();
    keepTextAllaysOn = false;
}

void ToastMessagesManager::setTextToDisplay(std::string_view text, bool keepTextOn) {
    // A dropped post also leaves the earlier text and flag as they were.
    if (MenuElementsInit::MenuInInit) return;
    textToDisplay = std::string(text);
    keepTextAllaysOn = keepTextOn;
}

void ToastMessagesManager::awake() {
    // The scene start of the lower layers reports a damaged stored system through this.
    SceneStart::toastHandler = [](std::string_view text) { setTextToDisplay(text); };
}

void ToastMessagesManager::start() {
    text = getComponent<Text>();
    canvasGroup = getComponent<CanvasGroup>();
    if (CanvasGroup* group = canvasGroup.get()) group->alpha = 0.0f;  // nothing shows before the first text
}

void ToastMessagesManager::update() {
    if (!textToDisplay) return;
    // A hint duration of 0 silences toasts; the last post waits until it is raised again.
    const float duration = UserDataUtils::getHintsTextsDuration();
    // Returning before the text is taken keeps it pending; the negated comparison also rejects a
    // NaN duration.
    if (!(duration > MIN_DISPLAY_DURATION) || !text || !canvasGroup) return;
    text->text = *textToDisplay;
    textToDisplay.reset();
    // The old animation must stop first, or two coroutines would drive the same scale and alpha.
    // Its alpha stays where it was, so the new text fades in from there.
    stopRoutine(display);
    display = startRoutine(displayText(keepTextAllaysOn ? duration * 3.0f : duration));
}

bool ToastMessagesManager::fade(float direction) {
    CanvasGroup* group = canvasGroup.get();
    // Already at the end in the given direction: this false is what ends the callers' loops.
    if (group == nullptr || (direction > 0.0f ? group->alpha >= 1.0f : group->alpha <= 0.0f)) return false;
    group->alpha = std::clamp(group->alpha + direction * Time::deltaTime() / FADE_OUT_SPEED, 0.0f, 1.0f);
    return true;
}

Routine ToastMessagesManager::displayText(float displayDuration) {
    Transform& shape = transform();
    shape.setLocalScale({TEXT_SCALE_FACTOR, TEXT_SCALE_FACTOR, 1.0f});
    co_await nextFrame();
    while (fade(1.0f)) co_await nextFrame();
    const Vector3 settled(1.0f);
    // The distance starts at 0.25 + 0.25 = 0.5 for a scale of 1.5 on x and y, and the loop ends
    // with both about 0.07 from 1. Each frame covers a share of the rest, so the approach slows
    // down.
    while (glm::dot(shape.localScale() - settled, shape.localScale() - settled) > SETTLED_SCALE_SQUARED_DISTANCE) {
        const Vector3 scale = shape.localScale();
        shape.setLocalScale(scale + (settled - scale) * Math::clamp01(Time::deltaTime() * TEXT_SCALE_SPEEDUP_FACTOR));
        co_await nextFrame();
    }
    co_await seconds(displayDuration);
    while (fade(-1.0f)) co_await nextFrame();
    // Passes on the duration as it is, already tripled by update. Storing the new handle lets the
    // next text stop this round too.
    if (keepTextAllaysOn) display = startRoutine(displayText(displayDuration));
}

}  // namespace orbavel
