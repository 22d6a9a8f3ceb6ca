#pragma once
// LineRenderer: a fixed path through world points (a predicted orbit, a guide), drawn by the same
// ribbon batch as trails: camera-facing, anti-aliased, never thinner on screen than about a pixel.
// Width and opacity run from the first point to the last. Set the points whole with setPositions;
// the front end uploads them again only when they changed.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderRegistry.h"

namespace orbavel {

class LineRenderer : public Component, public RenderRegistry<LineRenderer> {
public:
    Color color{1.0f};
    float startWidth = 1.0f;    // world units, at the first point
    float endWidth = 1.0f;      // world units, at the last point
    float startOpacity = 1.0f;
    float endOpacity = 1.0f;

    void setPositions(std::vector<Vector3> points) {
        path = std::move(points);
        ++changes;
    }
    const std::vector<Vector3>& positions() const { return path; }
    std::uint64_t revision() const { return changes; }  // bumped by every setPositions

private:
    std::vector<Vector3> path;
    std::uint64_t changes = 0;
};

}  // namespace orbavel
