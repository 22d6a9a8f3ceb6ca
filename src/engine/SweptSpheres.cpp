#include "engine/SweptSpheres.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orbavel {

namespace {
constexpr float NOT_LIVE = std::numeric_limits<float>::infinity();

// Slots whose box starts below the one before them in last pass's order. Bodies that move a
// little between passes give few; up to this many, the insertion sort is the quicker one.
constexpr std::size_t MERGE_SORT_ABOVE = 256;
std::size_t outOfOrder(const std::vector<std::uint32_t>& order, const std::vector<float>& low) {
    std::size_t count = 0;
    for (std::size_t i = 1; i < order.size(); ++i) count += low[order[i - 1]] > low[order[i]] ? 1 : 0;
    return count;
}

const std::vector<float>& startOf(const SweptSpheres& s, int axis) { return axis == 0 ? s.x0 : axis == 1 ? s.y0 : s.z0; }
const std::vector<float>& endOf(const SweptSpheres& s, int axis) { return axis == 0 ? s.x1 : axis == 1 ? s.y1 : s.z1; }

}  // namespace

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
    if (vv > 0.0f) t = std::clamp(-(dx * vx + dy * vy + dz * vz) / vv, 0.0f, 1.0f);
    const float cx = dx + t * vx, cy = dy + t * vy, cz = dz + t * vz;
    const float reach = s.radius[a] + s.radius[b];
    return cx * cx + cy * cy + cz * cz < reach * reach;
}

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
    if (count < 2) return;
    double spread[3];
    for (int k = 0; k < 3; ++k) spread[k] = squares[k] / count - (sum[k] / count) * (sum[k] / count);
    const int widest = static_cast<int>(std::max_element(spread, spread + 3) - spread);
    if (widest != sweepAxis && spread[widest] > 4.0 * spread[sweepAxis]) {  // twice the deviation
        sweepAxis = widest;
        needsFullSort = true;
    }
}

void SortAndSweep::findPairs(const SweptSpheres& s, std::vector<SpherePair>& out) {
    ungrouped.assign(s.size(), 0);
    const auto append = [](void* list, std::uint32_t a, std::uint32_t b) {
        static_cast<std::vector<SpherePair>*>(list)->emplace_back(a, b);
    };
    forEachPair(s, ungrouped, append, &out);
}

void SortAndSweep::forEachPair(const SweptSpheres& s, const std::vector<std::uint32_t>& groups, PairVisitor visit,
                               void* context) {
    const auto n = static_cast<std::uint32_t>(s.size());
    if (order.size() > n) clear();
    while (order.size() < n) order.push_back(static_cast<std::uint32_t>(order.size()));
    low.resize(n);
    high.resize(n);
    chooseAxis(s);
    const auto& p0 = startOf(s, sweepAxis);
    const auto& p1 = endOf(s, sweepAxis);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (s.live[i]) {
            low[i] = std::min(p0[i], p1[i]) - s.radius[i];
            high[i] = std::max(p0[i], p1[i]) + s.radius[i];
        } else {
            low[i] = NOT_LIVE;
            high[i] = NOT_LIVE;
        }
    }
    if (needsFullSort) {
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return low[a] < low[b]; });
        needsFullSort = false;
    } else if (outOfOrder(order, low) > MERGE_SORT_ABOVE) {
        // Many volumes new at once (a belt spread in one drag) would make the insertion sort
        // quadratic. A merge sort is stable too, so it gives the very order the insertion sort would:
        // pairs are reported in the same order either way.
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return low[a] < low[b]; });
    } else {
        for (std::size_t i = 1; i < order.size(); ++i) {
            const std::uint32_t moving = order[i];
            const float key = low[moving];
            std::size_t j = i;
            for (; j > 0 && low[order[j - 1]] > key; --j) order[j] = order[j - 1];
            order[j] = moving;
        }
    }
    // The sweep reads boxes in sweep order: gather them so the inner loop walks memory forwards.
    const int other1 = (sweepAxis + 1) % 3, other2 = (sweepAxis + 2) % 3;
    const auto& a0 = startOf(s, other1);
    const auto& a1 = endOf(s, other1);
    const auto& b0 = startOf(s, other2);
    const auto& b1 = endOf(s, other2);
    sorted.resize(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t i = order[k];
        sorted[k] = {low[i],
                     high[i],
                     std::min(a0[i], a1[i]) - s.radius[i],
                     std::max(a0[i], a1[i]) + s.radius[i],
                     std::min(b0[i], b1[i]) - s.radius[i],
                     std::max(b0[i], b1[i]) + s.radius[i]};
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const SortedBox box = sorted[i];
        if (box.low == NOT_LIVE) break;  // the rest are not live either
        for (std::uint32_t j = i + 1; j < n && sorted[j].low <= box.high; ++j) {
            // Most boxes met along the sweep axis are apart on another: the four tests are taken
            // together, without a branch each, which the processor could not predict.
            const SortedBox& other = sorted[j];
            const bool apart = (box.lowA > other.highA) | (other.lowA > box.highA) | (box.lowB > other.highB) |
                               (other.lowB > box.highB);
            if (apart) continue;
            const std::uint32_t a = order[i], b = order[j];
            if (groups[a] != 0 && groups[a] == groups[b]) continue;
            if (sweptSpheresTouch(s, a, b)) visit(context, std::min(a, b), std::max(a, b));
        }
    }
}

void SortAndSweep::useAxis(int axis) {
    sweepAxis = axis;
    needsFullSort = true;
}

void SortAndSweep::clear() {
    order.clear();
    low.clear();
    high.clear();
    sorted.clear();
    ungrouped.clear();
    sweepAxis = 0;
    needsFullSort = true;
}

}  // namespace orbavel
