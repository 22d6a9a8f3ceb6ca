/*
 * Answers questions about an object from the enabled groups on it and its ancestors. walkGroups()
 * climbs the tree, and each query passes a visitor that takes in one group and says whether to go
 * on. Without any enabled group the alpha is 1, interaction is allowed and raycasts are blocked.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace orbavel {

namespace {
// Calls visit(group) from the object upwards until it returns false or a group ignores parents.
template <class Visit> void walkGroups(const GameObject& object, Visit&& visit) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        for (const CanvasGroup* group : at->getComponents<CanvasGroup>()) {
            if (!group->isEnabled()) continue;
            // The visit comes first, so a group that ignores its parents still counts itself.
            if (!visit(*group) || group->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    walkGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::allowsInteraction(const GameObject& object) {
    bool allowed = true;
    walkGroups(object, [&](const CanvasGroup& g) {
        // The first group that refuses settles the answer and ends the walk.
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    walkGroups(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

}  // namespace orbavel
