/*
 * Switches toggles and keeps the one-on rule of their group, with set and notifyToggleOn calling
 * each other. A toggle stores its new state first, then lets the group correct it, and only then
 * updates its mark and reports. Groups hold members by handle, so walks go through toggles(),
 * which leaves out those gone or being destroyed.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace orbavel {

void Toggle::setGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = memberOf.get()) std::erase(old->members, Handle<Toggle>(this));
    memberOf = newGroup;
    if (!newGroup) return;
    newGroup->members.emplace_back(this);
    // A toggle that joins switched on wins: the others of the group go off.
    if (on) newGroup->notifyToggleOn(*this, false);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!on);
}

void Toggle::set(bool value, bool notify) {
    if (on == value) return;
    const bool was = on;
    on = value;
    ToggleGroup* g = memberOf.get();
    if (g && g->canReceiveCallbacks()) {
        // The new state is already stored, so anyTogglesOn counts this toggle as off. The last one
        // on therefore returns to on, equals `was` and reports nothing.
        if (on || (!g->anyTogglesOn() && !g->allowSwitchOff)) {
            on = true;
            g->notifyToggleOn(*this, notify);
        }
    }
    if (on == was) return;
    if (Graphic* mark = graphic.get()) mark->setEnabled(on);
    if (notify) onValueChanged.invoke(on);
}

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : toggles()) {
        if (other != &toggle && other->isOn()) other->set(false, notify);
    }
}

void ToggleGroup::setAllTogglesOff(bool sendCallback) {
    const bool strict = !allowSwitchOff;
    // Lifted for the loop, or set would switch the last toggle back on.
    allowSwitchOff = true;
    for (Toggle* toggle : toggles()) toggle->set(false, sendCallback);
    allowSwitchOff = !strict;
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> active;
    for (Toggle* toggle : toggles()) {
        if (toggle->isOn()) active.push_back(toggle);
    }
    return active;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const auto& member : members) {
        if (Toggle* toggle = member.get(); toggle && !toggle->isDestroyRequested()) live.push_back(toggle);
    }
    return live;
}

}  // namespace orbavel
