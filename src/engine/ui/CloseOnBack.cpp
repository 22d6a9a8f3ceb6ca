#include "engine/ui/CloseOnBack.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace orbavel {

namespace {
// The last shown one in drawing order: canvases bottom first, then tree order.
void findTopmost(GameObject& object, CloseOnBack*& topmost) {
    if (!object.activeSelf() || object.isDestroyRequested()) return;
    for (CloseOnBack* closer : object.getComponents<CloseOnBack>()) {
        // A panel fading out takes no touches, and is already closing.
        if (closer->canReceiveCallbacks() && CanvasGroup::effectiveAlpha(object) > 0.0f &&
            CanvasGroup::blocksRaycastsAt(object))
            topmost = closer;
    }
    for (GameObject* child : object.children()) findTopmost(*child, topmost);
}
}  // namespace

bool CloseOnBack::closeTopmost() {
    CloseOnBack* topmost = nullptr;
    for (Canvas* canvas : Canvas::drawOrder()) findTopmost(canvas->gameObject(), topmost);
    if (!topmost) return false;
    Input::consumeBackKey();
    World::invoke(*topmost, "close on back", [topmost] {
        if (topmost->close) topmost->close();
        else topmost->gameObject().setActive(false);
    });
    return true;
}

}  // namespace orbavel
