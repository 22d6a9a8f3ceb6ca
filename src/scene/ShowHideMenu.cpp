#include "scene/ShowHideMenu.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Toggle.h"

namespace orbavel {

void ShowHideMenu::performToggleShowHide(CanvasGroup* group) {
    if (!group) return;
    const Toggle* toggle = getComponent<Toggle>();
    stopRoutine(running);
    running = startRoutine(toggle && toggle->isOn() ? show(group) : hide(group));
}

Routine ShowHideMenu::show(Handle<CanvasGroup> group) {
    if (!group) co_return;
    group->gameObject().setActive(true);
    // Usable as soon as it shows: a tap on a control that can be seen is never lost.
    group->interactable = true;
    group->blocksRaycasts = true;
    while (group && group->alpha < 1.0f) {
        group->alpha += Time::deltaTime() / alphaChangeModifier;
        co_await nextFrame();
    }
    if (!group) co_return;
    group->alpha = 1.0f;
}

Routine ShowHideMenu::hide(Handle<CanvasGroup> group) {
    if (!group) co_return;
    // While it fades, touches pass through it to the panel taking its place.
    group->interactable = false;
    group->blocksRaycasts = false;
    while (group && group->alpha > 0.0f) {
        group->alpha -= Time::deltaTime() / alphaChangeModifier;
        co_await nextFrame();
    }
    if (!group) co_return;
    group->alpha = 0.0f;
    group->gameObject().setActive(false);
}

}  // namespace orbavel
