#include "desktop/TrailRibbon.h"

#include <algorithm>
#include <cstddef>

namespace orbavel::desktop {

void appendRibbon(const TrailDraw& trail, const glm::vec3& cameraPosition, std::vector<RibbonVertex>& strip) {
    const std::size_t n = std::min(std::min(trail.points.size(), trail.widths.size()), trail.opacities.size());
    // Indices of the points kept: a point too close to the last kept one replaces it.
    thread_local std::vector<std::size_t> keptPoints;  // reused: no allocation once warmed up
    std::vector<std::size_t>& kept = keptPoints;
    kept.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (!kept.empty()) {
            const float minimum = 0.001f * std::max(trail.widths[i], 1e-6f);
            if (glm::distance(trail.points[kept.back()], trail.points[i]) < minimum) {
                kept.back() = i;
                continue;
            }
        }
        kept.push_back(i);
    }
    if (kept.size() < 2) return;

    // Joined to the previous trail by degenerate triangles: its last vertex again, then this one's first.
    const bool joined = !strip.empty();
    if (joined) {
        const RibbonVertex previousEnd = strip.back();
        strip.push_back(previousEnd);
        strip.push_back(previousEnd);  // becomes this trail's first vertex below
    }
    const std::size_t first = strip.size();
    const glm::vec3 tint = glm::vec3(trail.color) * trail.color.a;
    glm::vec3 lastSide(0.0f, 1.0f, 0.0f);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const glm::vec3& here = trail.points[kept[k]];
        const glm::vec3 along = trail.points[kept[std::min(k + 1, kept.size() - 1)]] - trail.points[kept[k > 0 ? k - 1 : 0]];
        glm::vec3 side = glm::cross(along, cameraPosition - here);
        const float length = glm::length(side);
        // Looking straight along the trail: keep the previous side so the ribbon does not twist.
        side = length > 1e-9f ? side / length : lastSide;
        lastSide = side;
        const glm::vec3 offset = side * (trail.widths[kept[k]] * 0.5f);
        const glm::vec4 color(tint * trail.opacities[kept[k]], 1.0f);
        strip.push_back({here - offset, color});
        strip.push_back({here + offset, color});
    }
    if (joined) strip[first - 1] = strip[first];
}

}  // namespace orbavel::desktop
