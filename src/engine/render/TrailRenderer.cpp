#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Prefetch.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace orbavel {

namespace {
float lifeShare(double age, float time) {
    return time > 0.0f ? static_cast<float>(std::clamp(age / time, 0.0, 1.0)) : 1.0f;
}

// A straight run may hold its point back this long (as a share of the trail's life), so the fade
// along a straight trail still has points to run through.
constexpr float STRAIGHT_SHARE = 1.0f / 24.0f;
constexpr float STRAIGHT_DEGREES = 0.5f;

// Whether the path runs on within STRAIGHT_DEGREES, without the angle's arc cosine: the cosine of
// the turn is compared with the limit's, squared (doubles, so long steps cannot overflow).
bool runsStraightOn(const Vector3& before, const Vector3& after) {
    static const double LIMIT = std::cos(glm::radians(static_cast<double>(STRAIGHT_DEGREES)));
    const double lengths = static_cast<double>(glm::dot(before, before)) * static_cast<double>(glm::dot(after, after));
    if (!(lengths > 0.0)) return true;
    const double cosine = glm::dot(before, after);
    return cosine > 0.0 && cosine * cosine > LIMIT * LIMIT * lengths;
}

float turnDegrees(const Vector3& before, const Vector3& after) {
    const float lengths = glm::length(before) * glm::length(after);
    if (!(lengths > 0.0f)) return 0.0f;
    const float cosine = std::clamp(glm::dot(before, after) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}
}  // namespace

float TrailRenderer::widthAt(double age) const {
    return startWidth + (endWidth - startWidth) * lifeShare(age, time);
}

float TrailRenderer::opacityAt(double age) const { return 1.0f - lifeShare(age, time); }

void TrailRenderer::clear() {
    count = 0;
    endSeq = 0;
    holding = false;
    lastTurn = 0.0f;
    ++layout;
}

std::vector<TrailPoint> TrailRenderer::points() const {
    std::vector<TrailPoint> copy;
    copy.reserve(count);
    for (std::size_t i = 0; i < count; ++i) copy.push_back(point(i));
    return copy;
}

void TrailRenderer::recordAll() {
    const auto now = static_cast<float>(Time::timeExact());
    const std::span<TrailRenderer* const> trails = all();
    for (std::size_t i = 0; i < trails.size(); ++i) {
        prefetchAhead(trails, i);
        // The slot a trail writes next, asked for once the trail itself (twice as far ahead) has come.
        if (i + PREFETCH_AHEAD < trails.size()) __builtin_prefetch(trails[i + PREFETCH_AHEAD]->nextSlot(), 1);
        if (trails[i]->canReceiveCallbacks()) trails[i]->recordHere(now);
    }
}

void TrailRenderer::recordHere(float now) {
    if (time <= 0.0f) {
        if (count > 0 || holding) clear();
        return;
    }
    if (count > 0 && now - oldestStamp > time) {
        while (count > 0 && now - point(0).timeStamp > time) --count;
        noteEnds();
    }
    if (holding && now - held.timeStamp > time) holding = false;
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (count == 0) {
        holding = false;
        record(here, now);
        return;
    }
    const Vector3 step = here - newest;
    if (glm::dot(step, step) < minVertexDistance * minVertexDistance) return;
    const bool straightOn = count >= 2 && runsStraightOn(newest - beforeNewest, step);
    if (straightOn && now - newestStamp < time * STRAIGHT_SHARE) {
        held = {here, now};
        holding = true;
        return;
    }
    // The held point lies on the straight run; it only matters where the path bends after it.
    if (holding && !straightOn) record(held.position, held.timeStamp);
    holding = false;
    record(here, now);
}

void TrailRenderer::record(const Vector3& position, float now) {
    if (count >= 2) lastTurn = turnDegrees(newest - beforeNewest, position - newest);
    if (count == MAX_POINTS) thin();  // keeps the oldest point and the newer half
    makeRoomFor(count + 1);
    store({position, now});
    if (count == 1) oldestStamp = now;
    beforeNewest = count == 1 ? position : newest;
    newest = position;
    newestStamp = now;
}

void TrailRenderer::noteEnds() {
    if (count == 0) return;
    oldestStamp = point(0).timeStamp;
    newest = point(count - 1).position;
    newestStamp = point(count - 1).timeStamp;
    beforeNewest = point(count >= 2 ? count - 2 : count - 1).position;
}

void TrailRenderer::showPath(std::span<const Vector3> headFirst, float fadeShare) {
    emitting = false;
    clear();
    if (headFirst.empty()) return;
    const std::size_t shown = std::min(headFirst.size(), MAX_POINTS);
    makeRoomFor(shown);
    const double now = Time::timeExact();
    const double spacing = static_cast<double>(time) * std::clamp(static_cast<double>(fadeShare), 0.0, 1.0) /
                           static_cast<double>(shown);
    for (std::size_t k = shown; k-- > 0;) {  // oldest (far end) first
        const std::size_t i = shown == 1 ? 0 : k * (headFirst.size() - 1) / (shown - 1);
        store({headFirst[i], static_cast<float>(now - spacing * static_cast<double>(k))});
    }
    noteEnds();
}

void TrailRenderer::thin() {
    const std::vector<TrailPoint> all = points();
    const std::size_t older = all.size() / 2;
    count = 0;
    endSeq = 0;
    ++layout;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i >= older || i % 2 == 0) store(all[i]);
    }
}

void TrailRenderer::makeRoomFor(std::size_t points) {
    if (points <= ring.size()) return;
    std::size_t size = std::max(ring.size(), FIRST_RING);
    while (size < points) size *= 2;
    std::vector<TrailPoint> grown(std::min(size, MAX_POINTS));
    const std::uint64_t grownMask = grown.size() - 1;
    for (std::uint64_t s = endSeq - count; s < endSeq; ++s) grown[s & grownMask] = atSequence(s);
    ring.swap(grown);
    slotMask = grownMask;
}

void TrailRenderer::store(const TrailPoint& point) {
    ring[endSeq & slotMask] = point;
    ++endSeq;
    ++count;
}

}  // namespace orbavel
