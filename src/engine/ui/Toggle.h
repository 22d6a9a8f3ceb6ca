#pragma once
// Toggle: an on/off control; a tap flips it. In a ToggleGroup at most one member is on; a group
// that does not allow switching off keeps its last toggle on (a tap on it changes nothing).
// onValueChanged runs when the state really changes, unless set without notify; in a group the
// toggle going off reports before the one going on.
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orbavel {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Handle<Graphic> graphic;  // the check mark, shown while on

    bool isOn() const { return on; }
    void setIsOn(bool value) { set(value, true); }
    void setIsOnWithoutNotify(bool value) { set(value, false); }
    ToggleGroup* group() const { return memberOf.get(); }
    void setGroup(ToggleGroup* newGroup);

    void onPointerClick(const PointerEvent&) override;
    void onDestroy() override { setGroup(nullptr); }

private:
    friend class ToggleGroup;
    void set(bool value, bool notify);
    bool on = false;
    Handle<ToggleGroup> memberOf;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void setAllTogglesOff(bool sendCallback = true);
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    std::vector<Toggle*> toggles() const;  // live members, order of joining

private:
    friend class Toggle;
    void notifyToggleOn(Toggle& toggle, bool notify);
    std::vector<Handle<Toggle>> members;
};

}  // namespace orbavel
