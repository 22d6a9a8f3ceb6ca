/*
 * Keeps a list of constructed canvases and fits the root ones to the Display. scaleFactor() is the
 * shared base: rootRect() divides the pixel size by it and placeRoot() applies it as world scale,
 * so both use the same layout unit.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Display.h"
#include "engine/GameObject.h"

namespace orbavel {

namespace {
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> all;  // creation order; each canvas removes itself when freed
    return all;
}
}  // namespace

Canvas::Canvas() { canvases().push_back(this); }

Canvas::~Canvas() { std::erase(canvases(), this); }

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float byWidth = std::log2(static_cast<float>(Display::width()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(Display::height()) / referenceResolution.y);
    // Blending logarithms mixes the ratios by multiplication: twice the reference width and half
    // its height at a match of 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

Rect Canvas::rootRect() const {
    const float scale = scaleFactor();
    const float width = static_cast<float>(Display::width()) / scale;
    const float height = static_cast<float>(Display::height()) / scale;
    return {-width * 0.5f, -height * 0.5f, width, height};
}

bool Canvas::isRoot() const {
    for (const GameObject* at = gameObject().parent(); at; at = at->parent()) {
        if (at->getComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::placeRoot() {
    if (!isRoot()) return;
    // In world terms whatever the objects above it: world space under the canvas is pixels.
    transform().setPosition({Display::width() * 0.5f, Display::height() * 0.5f, 0.0f});
    transform().setRotation(Math::IDENTITY);
    const Vector3 above = gameObject().parent() ? gameObject().parent()->transform().lossyScale() : Vector3(1.0f);
    // Dividing by the parent's world scale cancels it: a wanted 2 under a parent scaled 4 becomes
    // a local 0.5. A parent axis of zero cannot be cancelled, so the wanted value is used as it
    // is.
    const auto part = [](float wanted, float parent) { return parent != 0.0f ? wanted / parent : wanted; };
    transform().setLocalScale({part(scaleFactor(), above.x), part(scaleFactor(), above.y), part(1.0f, above.z)});
}

std::vector<Canvas*> Canvas::drawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases()) {
        if (!canvas->canReceiveCallbacks() || !canvas->isRoot()) continue;
        roots.push_back(canvas);
    }
    // The sort must be stable: canvases of equal sortingOrder keep their creation order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace orbavel
