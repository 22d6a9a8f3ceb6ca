#pragma once
// TrailRenderer: the streak a moving object leaves. Each frame (after every lateUpdate) it records the
// object's world position with a timestamp, once it has moved `minVertexDistance` from the last
// recorded point, and forgets points older than `time` seconds of game time. Where the path runs
// straight on, the point is held back until the path bends (or a small share of `time` passes), so
// straight flights cost few points and bends keep every step. The drawn ribbon always reaches
// the object itself. The width runs from `startWidth` at the object to `endWidth` at the oldest
// point, and the trail fades towards its end. A `time` of 0 shows no trail and erases what was
// drawn; clear() erases it at once.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderRegistry.h"

namespace orbavel {

struct TrailPoint {
    Vector3 position{0.0f};
    float timeStamp = 0.0f;  // Time::timeExact() when recorded, in seconds
};

class TrailRenderer : public Component, public RenderRegistry<TrailRenderer> {
public:
    float time = 5.0f;               // seconds a point lives
    float startWidth = 1.0f;         // world units, at the object
    float endWidth = 1.0f;           // world units, at the oldest point
    float minVertexDistance = 0.1f;  // world units between recorded points
    Color color{1.0f};               // the trail material's colour
    bool emitting = true;            // false: records nothing new, old points still fade

    // Points live in a ring of this many. Endless trails would outgrow it: when it is full the
    // older half is thinned to every second point, which keeps the shape and length of the streak.
    static constexpr std::size_t MAX_POINTS = 512;

    void clear();
    // Shows a path instead of a streak: `headFirst` from the head to the far end, spread evenly
    // over `fadeShare` of the trail's life so the path fades towards its end (to 1 − fadeShare of
    // its opacity). Stops emitting. A path longer than the ring is drawn through evenly picked
    // points of it, both ends kept.
    void showPath(std::span<const Vector3> headFirst, float fadeShare = 1.0f);
    std::size_t pointCount() const { return count; }
    bool empty() const { return count == 0; }
    const TrailPoint& point(std::size_t i) const { return atSequence(endSeq - count + i); }  // 0 is the oldest
    std::vector<TrailPoint> points() const;  // a copy, oldest first
    // Width and opacity of a point of the given age, from the head (age 0) to the end (age `time`).
    float widthAt(double age) const;
    float opacityAt(double age) const;

    // For renderers that keep a copy of the points (a GPU ring): every point has a sequence number,
    // and point s sits in ring slot s % MAX_POINTS. The live points are [endSequence() - pointCount(),
    // endSequence()). When points already recorded move (thinned, cleared), layoutRevision() changes
    // and the copy must be made again; otherwise only the points from the copy's end are new.
    std::uint64_t endSequence() const { return endSeq; }
    std::uint32_t layoutRevision() const { return layout; }
    const TrailPoint& atSequence(std::uint64_t s) const { return ring[s & slotMask]; }
    // The turn at the newest recorded corner, in degrees: a renderer smooths trails that bend fast.
    float lastTurnDegrees() const { return lastTurn; }
    // The newest recorded point and the one before it (the newest again when it is alone); valid
    // while the trail is not empty. Kept beside the ring, so a frame that records nothing reads
    // none of it.
    const Vector3& newestPosition() const { return newest; }
    const Vector3& beforeNewestPosition() const { return beforeNewest; }
    float newestTimeStamp() const { return newestStamp; }

    // Every live trail records where its object is now: called once a frame by the frame loop,
    // after the lateUpdates, so ten thousand trails cost one loop instead of a callback each.
    static void recordAll();

private:
    void recordHere(float now);
    const void* nextSlot() const { return ring.empty() ? nullptr : &ring[endSeq & slotMask]; }
    void record(const Vector3& position, float now);
    void thin();
    void noteEnds();  // reads the cached ends back from the ring
    // Starts small and doubles up to MAX_POINTS as the trail grows: a belt of thousands spread in
    // one frame would otherwise ask for megabytes at once, most of it for trails that stay short.
    // Point s sits in slot s % ring.size(), so growing moves no sequence number. Sizes are powers
    // of two, so the slot is a mask rather than a division (tens of cycles, per point, per trail).
    static constexpr std::size_t FIRST_RING = 16;
    static_assert((FIRST_RING & (FIRST_RING - 1)) == 0 && (MAX_POINTS & (MAX_POINTS - 1)) == 0);
    std::vector<TrailPoint> ring;
    std::uint64_t slotMask = 0;  // ring.size() - 1
    void makeRoomFor(std::size_t points);
    void store(const TrailPoint& point);  // appends at endSeq
    std::uint64_t endSeq = 0;
    std::size_t count = 0;
    std::uint32_t layout = 0;
    float lastTurn = 0.0f;
    bool holding = false;       // a point on the straight run, recorded when the path bends
    TrailPoint held;
    float oldestStamp = 0.0f;   // of point(0)
    float newestStamp = 0.0f;
    Vector3 newest{0.0f}, beforeNewest{0.0f};
};

}  // namespace orbavel
