/*
 * Finds the pairs of moving spheres that touch at some moment of a step. Each motion is enclosed
 * in a box, the boxes are ordered along one axis, and overlapping boxes become candidates for an
 * exact test. The order and the axis persist between calls, so a scene that changes little needs
 * only a repair of the order. Candidates come from strips when boxes crowd along the axis,
 * otherwise from a plain sweep. A separate function tests all live pairs directly, without boxes.
 */
#include "engine/SweptSpheres.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orbavel {

namespace {
// As a low edge this sorts behind every finite box, so spheres that are not live gather at the end
// and can be cut off.
constexpr float NOT_LIVE = std::numeric_limits<float>::infinity();
// Past this many overlapping boxes per box the strips give up and the plain sweep runs: a crowd
// in one place (a stack of bodies, a pending merge of thousands) costs the same either way, and
// its pairs would fill memory.
constexpr std::size_t OVERLAPS_PER_BOX = 8;
// The strips pay off once a box meets this many others along the sweep axis; bodies far apart
// meet none, and the plain sweep is the quicker one for them.
constexpr float STRIPS_ABOVE_MET_ALONG_AXIS = 4.0f;
constexpr std::uint32_t MET_SAMPLES = 64;

// How many boxes a box meets along the sweep axis, on average over a sample.
float metAlongAxis(const std::vector<SweepBox>& sorted, std::uint32_t live) {
    if (live < 2) return 0.0f;
    // The stride keeps the sample at 64 boxes or fewer: 200 live boxes give 200 / 64 + 1 = 4, so
    // 50 are sampled.
    const std::uint32_t stride = live / MET_SAMPLES + 1;
    std::size_t met = 0, sampled = 0;
    for (std::uint32_t i = 0; i < live; i += stride, ++sampled) {
        const auto from = sorted.begin() + i + 1, to = sorted.begin() + live;
        // With the boxes sorted by low edge, those starting at or before this one's high edge form
        // one run right after it, which a binary search measures. Counting only later boxes counts
        // each meeting once.
        met += static_cast<std::size_t>(
            std::upper_bound(from, to, sorted[i].high, [](float high, const SweepBox& box) { return high < box.low; }) - from);
    }
    return static_cast<float>(met) / static_cast<float>(sampled);
}

const std::vector<float>& startOf(const SweptSpheres& s, int axis) { return axis == 0 ? s.x0 : axis == 1 ? s.y0 : s.z0; }
const std::vector<float>& endOf(const SweptSpheres& s, int axis) { return axis == 0 ? s.x1 : axis == 1 ? s.y1 : s.z1; }

}  // namespace

// Added spheres start at zero and not live, so they pair with nothing until they are filled in.
void SweptSpheres::resize(std::size_t n) {
    for (auto* v : {&x0, &y0, &z0, &x1, &y1, &z1, &radius}) v->resize(n, 0.0f);
    live.resize(n, 0);
}

bool sweptSpheresTouch(const SweptSpheres& s, std::uint32_t a, std::uint32_t b) {
    // Relative motion: d(t) = d0 + t·v for t in [0, 1]; the spheres touch where |d(t)| < ra + rb.
    const float dx = s.x0[b] - s.x0[a], dy = s.y0[b] - s.y0[a], dz = s.z0[b] - s.z0[a];
    const float vx = (s.x1[b] - s.x0[b]) - (s.x1[a] - s.x0[a]);
    const float vy = (s.y1[b] - s.y0[b]) - (s.y1[a] - s.y0[a]);
    const float vz = (s.z1[b] - s.z0[b]) - (s.z1[a] - s.z0[a]);
    const float vv = vx * vx + vy * vy + vz * vz;
    float t = 0.0f;
    // The moment of closest approach, held within the step. A sphere 4 away with relative motion
    // -8 along the same axis gives t = 32 / 64 = 0.5 and distance 0, so the two touch although
    // they are 4 apart at both ends. Without relative motion the distance is constant and t = 0
    // serves.
    if (vv > 0.0f) t = std::clamp(-(dx * vx + dy * vy + dz * vz) / vv, 0.0f, 1.0f);
    const float cx = dx + t * vx, cy = dy + t * vy, cz = dz + t * vz;
    const float reach = s.radius[a] + s.radius[b];
    // Comparing squares avoids a root; spheres that exactly meet at their surfaces do not count as
    // touching.
    return cx * cx + cy * cy + cz * cz < reach * reach;
}

// The work grows with the square of the count; each pair comes out once, smaller index first.
void findPairsAllPairs(const SweptSpheres& spheres, std::vector<SpherePair>& out) {
    const auto n = static_cast<std::uint32_t>(spheres.size());
    for (std::uint32_t a = 0; a < n; ++a) {
        if (!spheres.live[a]) continue;
        for (std::uint32_t b = a + 1; b < n; ++b) {
            if (spheres.live[b] && sweptSpheresTouch(spheres, a, b)) out.emplace_back(a, b);
        }
    }
}

void SortAndSweep::chooseAxis(const SweptSpheres& s) {
    double sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
    std::size_t count = 0;
    const std::vector<float>* ends[3] = {&s.x1, &s.y1, &s.z1};
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!s.live[i]) continue;
        ++count;
        for (int k = 0; k < 3; ++k) {
            const double v = (*ends[k])[i];
            sum[k] += v;
            squares[k] += v * v;
        }
    }
    // One sphere or none has no spread to compare, so the axis stays as it is.
    if (count < 2) return;
    double spread[3];
    // Variance of the end positions, as the mean of the squares less the square of the mean.
    for (int k = 0; k < 3; ++k) spread[k] = squares[k] / count - (sum[k] / count) * (sum[k] / count);
    const int widest = static_cast<int>(std::max_element(spread, spread + 3) - spread);
    // The margin stops the axis from flipping between similar spreads, as each change costs a full
    // sort. With variance 1 on the current axis, 3 elsewhere changes nothing and 5 switches.
    if (widest != sweepAxis && spread[widest] > 4.0 * spread[sweepAxis]) {  // twice the deviation
        sweepAxis = widest;
        needsFullSort = true;
    }
    stripsAcrossAxisB = spread[(sweepAxis + 2) % 3] > spread[(sweepAxis + 1) % 3];
}

void SortAndSweep::findPairs(const SweptSpheres& s, std::vector<SpherePair>& out) {
    // Group 0 means no group, so with all zeros no pair is skipped.
    ungrouped.assign(s.size(), 0);
    const auto append = [](void* list, std::uint32_t a, std::uint32_t b) {
        static_cast<std::vector<SpherePair>*>(list)->emplace_back(a, b);
    };
    forEachPair(s, ungrouped, append, &out);
}

void SortAndSweep::forEachPair(const SweptSpheres& s, const std::vector<std::uint32_t>& groups, PairVisitor visit,
                               void* context) {
    const auto n = static_cast<std::uint32_t>(s.size());
    // A shorter input would leave slots in the order that no longer exist, so everything starts
    // afresh. A longer one only appends its new slots, which the sorting below moves into place.
    if (order.size() > n) clear();
    while (order.size() < n) order.push_back(static_cast<std::uint32_t>(order.size()));
    chooseAxis(s);
    const int other1 = (sweepAxis + 1) % 3, other2 = (sweepAxis + 2) % 3;
    const auto &p0 = startOf(s, sweepAxis), &p1 = endOf(s, sweepAxis);
    const auto &a0 = startOf(s, other1), &a1 = endOf(s, other1);
    const auto &b0 = startOf(s, other2), &b1 = endOf(s, other2);
    boxOfSlot.resize(n);
    lowOfSlot.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        // The box spans the whole motion, widened by the radius: moving from 2 to 5 with radius 1
        // gives 1 to 6.
        const float r = s.radius[i];
        boxOfSlot[i] = s.live[i] ? SweepBox{std::min(p0[i], p1[i]) - r, std::max(p0[i], p1[i]) + r,
                                            std::min(a0[i], a1[i]) - r, std::max(a0[i], a1[i]) + r,
                                            std::min(b0[i], b1[i]) - r, std::max(b0[i], b1[i]) + r}
                                 : SweepBox{NOT_LIVE, NOT_LIVE, 0.0f, 0.0f, 0.0f, 0.0f};
        lowOfSlot[i] = boxOfSlot[i].low;
    }
    if (needsFullSort) {
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return lowOfSlot[a] < lowOfSlot[b]; });
        needsFullSort = false;
    } else {
        keyed.resize(n);
        // Last call's order is nearly right when little has moved, so it is rekeyed with the new
        // low edges and repaired.
        for (std::uint32_t k = 0; k < n; ++k) keyed[k] = {lowOfSlot[order[k]], order[k]};
        repairSweepOrder(keyed, keyScratch);
        for (std::uint32_t k = 0; k < n; ++k) order[k] = keyed[k].slot;
    }
    // The strips read boxes in sweep order: gather them so their loops walk memory forwards.
    sorted.resize(n);
    for (std::uint32_t k = 0; k < n; ++k) sorted[k] = boxOfSlot[order[k]];
    std::uint32_t live = n;
    while (live > 0 && sorted[live - 1].low == NOT_LIVE) --live;  // the boxes left out sort last
    // Turns two places in sweep order back into sphere indices. Members of the same nonzero group
    // are skipped, and the exact test follows because overlapping boxes do not prove contact. The
    // smaller index goes first, whatever the sweep order.
    const auto meet = [&](std::uint32_t i, std::uint32_t j) {
        const std::uint32_t a = order[i], b = order[j];
        if (groups[a] != 0 && groups[a] == groups[b]) return;
        if (sweptSpheresTouch(s, a, b)) visit(context, std::min(a, b), std::max(a, b));
    };
    if (metAlongAxis(sorted, live) > STRIPS_ABOVE_MET_ALONG_AXIS) {
        strips.build(sorted, live, stripsAcrossAxisB);
        // The limit for 1000 live boxes is 9024 overlaps. No pair is visited until the search has
        // succeeded, so falling through to the plain sweep reports nothing twice.
        if (strips.findOverlaps(overlaps, OVERLAPS_PER_BOX * live + 1024)) {
            for (const SweepStrips::PlacePair pair : overlaps) meet(SweepStrips::firstOf(pair), SweepStrips::laterOf(pair));
            return;
        }
    }
    for (std::uint32_t i = 0; i < live; ++i)
        sweepLaterOverlaps(sorted.data(), live, i, [&](std::uint32_t j) { meet(i, j); });
}

// Sets the axis to begin with; the next search still runs chooseAxis, which may move away from it.
void SortAndSweep::useAxis(int axis) {
    sweepAxis = axis;
    needsFullSort = true;
}

void SortAndSweep::clear() {
    order.clear();
    boxOfSlot.clear();
    lowOfSlot.clear();
    keyed.clear();
    keyScratch.clear();
    sorted.clear();
    overlaps.clear();
    ungrouped.clear();
    sweepAxis = 0;
    // The order is refilled in index order after this, so it needs a full sort.
    needsFullSort = true;
}

}  // namespace orbavel
