/*
 * Checks the control's own state first, and the canvas groups only if that passes.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace orbavel {

bool Selectable::isInteractable() const {
    return interactable && canReceiveCallbacks() && CanvasGroup::allowsInteraction(gameObject());
}

}  // namespace orbavel
