#pragma once
// Selectable: the base of the controls. A control can be used while it is interactable, live
// in the scene and every CanvasGroup above allows interaction. Touching it selects it
// (Input::selectedUIElement).
#include "engine/Component.h"

namespace orbavel {

class Selectable : public Component {
public:
    bool interactable = true;
    bool isInteractable() const;
    // Called when the selection moves away from this control.
    virtual void onDeselect() {}
};

}  // namespace orbavel
