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
    while (group && group->alpha < 1.0f) {
        group->alpha += Time::deltaTime() / alphaChangeModifier;
        co_await nextFrame();
    }
    if (!group) co_return;
    group->alpha = 1.0f;
    group->interactable = true;
}

Routine ShowHideMenu::hide(Handle<CanvasGroup> group) {
    if (!group) co_return;
    group->interactable = false;
    while (group && group->alpha > 0.0f) {
        group->alpha -= Time::deltaTime() / alphaChangeModifier;
        co_await nextFrame();
    }
    if (!group) co_return;
    group->alpha = 0.0f;
    group->gameObject().setActive(false);
}

}  // namespace orbavel
