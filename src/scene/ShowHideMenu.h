#pragma once
// ShowHideMenu: a toggle that opens and closes a panel (a menu's body) with a short fade. The panel
// takes touches from its first visible frame; a panel fading out takes none, so two panels
// cross-fading never mix their controls.
#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace orbavel {

class ShowHideMenu : public Component {
public:
    static constexpr float alphaChangeModifier = 0.2f;  // seconds for a full show or hide

    // Bound to a Toggle on the same object: show while it is on, hide otherwise.
    void performToggleShowHide(CanvasGroup* group);

private:
    Routine show(Handle<CanvasGroup> group);
    Routine hide(Handle<CanvasGroup> group);
    RoutineHandle running;  // a new show or hide replaces the one under way
};

}  // namespace orbavel
