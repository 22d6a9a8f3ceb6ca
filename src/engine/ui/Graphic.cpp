/*
 * Works out a graphic's rectangle, colour and visibility from the objects around it on each call,
 * storing nothing, so changes higher up need no notification.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace orbavel {

RectTransform* Graphic::rectTransform() const { return RectTransform::of(&gameObject()); }

Color Graphic::drawnColor() const {
    Color drawn = color;
    drawn.a *= CanvasGroup::effectiveAlpha(gameObject());
    return drawn;
}

bool Graphic::isDrawn() const {
    if (!canReceiveCallbacks()) return false;
    for (const GameObject* at = &gameObject(); at; at = at->parent()) {
        // The nearest canvas alone decides here, even when one further up is disabled.
        if (const Canvas* canvas = at->getComponent<Canvas>()) return canvas->isEnabled();
    }
    return false;
}

}  // namespace orbavel
