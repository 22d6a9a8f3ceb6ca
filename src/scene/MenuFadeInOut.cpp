/*
 * Runs the menu bar's fading from a countdown. While the countdown is above zero, update fades a
 * hidden bar in or, once the bar is visible, takes the frame time off; at zero it starts the fade
 * out. The two sequences change the group's alpha over several frames and set visible only at
 * their end, so a half-faded bar still counts as being in its previous state.
 */
#include "scene/MenuFadeInOut.h"

#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "profile/UserDataUtils.h"
#include "scene/MenuManager.h"
#include "scene/ShellLinks.h"
#include "systemfiles/SystemSnapshot.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&MenuFadeInOut::reset);
}

void MenuFadeInOut::start() {
    FADE_OUT_DELAY = UserDataUtils::getMenuFadeOutDelay();
    fadeoutValue = FADE_OUT_DELAY;
    // A group already set by the layout is kept; the component on this object is only the
    // fallback.
    if (!group) group = getComponent<CanvasGroup>();
}

void MenuFadeInOut::update() {
    if (!fadeoutEnabled) return;
    if (Input::backKeyPressed()) {
        if (visible) {
            navigateToMain();
            return;
        }
        // No return here: with a positive delay the check below starts the fade in during this
        // same frame.
        resetFadeOutDelay();
    }
    if (fadeoutValue > 0.0f) {
        if (!visible) fadeIn();
        else fadeoutValue -= Time::deltaTime();
    } else if (visible) {
        fadeOut();
    }
}

void MenuFadeInOut::navigateToMain() {
    MenuManager::setActiveMenu(Menu::None);
    SystemSnapshot::saveGameDataStatic();
    if (ShellLinks::navigateToMain) ShellLinks::navigateToMain();
}

Routine MenuFadeInOut::fadeInSequence() {
    CanvasGroup* bar = group.get();
    if (!bar) co_return;
    bar->interactable = true;
    while (bar->alpha < 1.0f) {
        // A frame of 0.02 s adds 0.02 / 2 = 0.01 per running sequence, so one sequence alone needs
        // about 100 such frames.
        bar->alpha += Time::deltaTime() / FADE_OUT_SPEED;
        co_await nextFrame();
    }
    if (visible) co_return;  // an earlier sequence got there first
    visible = true;
    if (Toggle* trigger = triggerOnFadeIn.get()) trigger->setIsOn(true);
}

Routine MenuFadeInOut::fadeOutSequence() {
    CanvasGroup* bar = group.get();
    if (!bar) co_return;
    // The trigger is also the way to the toggle group, so deselectAllOnFadeOut has no effect when
    // no trigger is set.
    if (Toggle* trigger = triggerOnFadeOut.get()) {
        if (deselectAllOnFadeOut) {
            if (ToggleGroup* toggles = trigger->group()) {
                for (Toggle* toggle : toggles->toggles()) toggle->setIsOn(false);
            }
            MenuManager::setActiveMenu(Menu::None);
        } else {
            trigger->setIsOn(true);
        }
    }
    bar->interactable = false;
    while (bar->alpha > 0.0f) {
        bar->alpha -= Time::deltaTime() / FADE_OUT_SPEED;
        co_await nextFrame();
    }
    visible = false;
}

}  // namespace orbavel
