#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace orbavel {

namespace {
float lifeShare(double age, float time) {
    return time > 0.0f ? static_cast<float>(std::clamp(age / time, 0.0, 1.0)) : 1.0f;
}
}  // namespace

float TrailRenderer::widthAt(double age) const {
    return startWidth + (endWidth - startWidth) * lifeShare(age, time);
}

float TrailRenderer::opacityAt(double age) const { return 1.0f - lifeShare(age, time); }

void TrailRenderer::lateUpdate() {
    if (time <= 0.0f) {
        recorded.clear();
        return;
    }
    const double now = Time::timeExact();
    while (!recorded.empty() && now - recorded.front().timeStamp > time) recorded.pop_front();
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (recorded.empty() || glm::distance(recorded.back().position, here) >= minVertexDistance) {
        recorded.push_back({here, now});
        if (recorded.size() > MAX_POINTS) thin();
    }
}

void TrailRenderer::showPath(std::span<const Vector3> headFirst) {
    emitting = false;
    recorded.clear();
    const double now = Time::timeExact();
    const double spacing = headFirst.empty() ? 0.0 : static_cast<double>(time) / static_cast<double>(headFirst.size());
    for (std::size_t i = headFirst.size(); i-- > 0;)
        recorded.push_back({headFirst[i], now - spacing * static_cast<double>(i)});
}

void TrailRenderer::thin() {
    const std::size_t older = recorded.size() / 2;
    std::deque<TrailPoint> kept;
    for (std::size_t i = 0; i < recorded.size(); ++i)
        if (i >= older || i % 2 == 0) kept.push_back(recorded[i]);
    recorded.swap(kept);
}

}  // namespace orbavel
