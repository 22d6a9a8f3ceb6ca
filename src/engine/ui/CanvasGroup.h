#pragma once
// CanvasGroup: fades and locks a whole branch of the interface. Alphas multiply down the tree;
// a group that is not interactable makes every control below it unusable; a group that does not
// block raycasts lets touches through its branch. ignoreParentGroups stops the walk upwards.
#include "engine/Component.h"

namespace orbavel {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Over the object and its ancestors, counting enabled groups only.
    static float effectiveAlpha(const GameObject& object);
    static bool allowsInteraction(const GameObject& object);
    static bool blocksRaycastsAt(const GameObject& object);
};

}  // namespace orbavel
