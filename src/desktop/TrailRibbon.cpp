#include "desktop/TrailRibbon.h"

#include <algorithm>
#include <cstddef>

namespace orbavel::desktop {

namespace {

struct Spine {
    glm::vec3 point;
    float width;
    float opacity;
};

std::vector<Spine> usefulPoints(const TrailDraw& trail) {
    std::vector<Spine> spine;
    const std::size_t n = std::min({trail.points.size(), trail.widths.size(), trail.opacities.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const Spine s{trail.points[i], trail.widths[i], trail.opacities[i]};
        if (!spine.empty()) {
            const float minimum = 0.001f * std::max(s.width, 1e-6f);
            if (glm::distance(spine.back().point, s.point) < minimum) {
                spine.back() = s;
                continue;
            }
        }
        spine.push_back(s);
    }
    return spine;
}

}  // namespace

std::vector<RibbonVertex> buildRibbon(const TrailDraw& trail, const glm::vec3& cameraPosition) {
    const std::vector<Spine> spine = usefulPoints(trail);
    std::vector<RibbonVertex> triangles;
    if (spine.size() < 2) return triangles;
    std::vector<glm::vec3> left(spine.size()), right(spine.size());
    glm::vec3 lastSide(0.0f);
    for (std::size_t i = 0; i < spine.size(); ++i) {
        const glm::vec3 before = spine[i > 0 ? i - 1 : i].point;
        const glm::vec3 after = spine[i + 1 < spine.size() ? i + 1 : i].point;
        const glm::vec3 along = after - before;
        glm::vec3 side = glm::cross(along, cameraPosition - spine[i].point);
        const float length = glm::length(side);
        // Looking straight along the trail: keep the previous side so the ribbon does not twist.
        side = length > 1e-9f ? side / length : lastSide;
        lastSide = side;
        left[i] = spine[i].point - side * (spine[i].width * 0.5f);
        right[i] = spine[i].point + side * (spine[i].width * 0.5f);
    }
    triangles.reserve((spine.size() - 1) * 6);
    for (std::size_t i = 0; i + 1 < spine.size(); ++i) {
        const float a = spine[i].opacity, b = spine[i + 1].opacity;
        triangles.insert(triangles.end(), {{left[i], a}, {right[i], a}, {left[i + 1], b},
                                           {left[i + 1], b}, {right[i], a}, {right[i + 1], b}});
    }
    return triangles;
}

}  // namespace orbavel::desktop
