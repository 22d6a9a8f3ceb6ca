#pragma once
// Graphic: something the interface draws in its RectTransform: an Image (a sprite or a flat
// colour) or a Text. A raycast target takes touches; turn it off for decoration over controls.
// The front end draws graphics in the Canvas order, each at its screenRect with drawnColor().
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace orbavel {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour with its alpha multiplied by the CanvasGroups above it.
    Color drawnColor() const;
    // Live, enabled, and under an enabled Canvas.
    bool isDrawn() const;
};

class Image : public Graphic {
public:
    Sprite sprite;  // null: a flat colour
    bool preserveAspect = false;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // layout units
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace orbavel
