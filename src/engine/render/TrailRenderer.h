#pragma once
// TrailRenderer: the streak a moving object leaves. Each frame (lateUpdate) it records the
// object's world position with a timestamp, once it has moved `minVertexDistance` from the last
// recorded point, and forgets points older than `time` seconds of game time. The width runs from
// `startWidth` at the object to `endWidth` at the oldest point, and the trail fades towards its end.
// A `time` of 0 shows no trail and erases what was drawn; clear() erases it at once.
#include <cstddef>
#include <deque>
#include <span>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

struct TrailPoint {
    Vector3 position{0.0f};
    double timeStamp = 0.0;  // Time::timeExact() when recorded
};

class TrailRenderer : public Component {
public:
    float time = 5.0f;               // seconds a point lives
    float startWidth = 1.0f;         // world units, at the object
    float endWidth = 1.0f;           // world units, at the oldest point
    float minVertexDistance = 0.1f;  // world units between recorded points
    Color color{1.0f};               // the trail material's colour
    bool emitting = true;            // false: records nothing new, old points still fade

    // Endless trails would grow without bound: beyond this many points the older half is thinned
    // to every second point, which keeps the shape and the length of the streak.
    static constexpr std::size_t MAX_POINTS = 4000;

    void clear() { recorded.clear(); }
    // Shows a path instead of a streak: `headFirst` from the head to the far end, spread evenly
    // over the trail's life so the path fades towards its end. Stops emitting.
    void showPath(std::span<const Vector3> headFirst);
    const std::deque<TrailPoint>& points() const { return recorded; }  // oldest first
    // Width and opacity of a point of the given age, from the head (age 0) to the end (age `time`).
    float widthAt(double age) const;
    float opacityAt(double age) const;

    void lateUpdate() override;

private:
    void thin();
    std::deque<TrailPoint> recorded;
};

}  // namespace orbavel
