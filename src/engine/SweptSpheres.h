#pragma once
// Finding contacts between moving spheres. Each sphere moved in a straight line from its start
// to its end position since the last pass; two spheres are in contact when their centres come
// closer than the sum of their radii at any moment of that common interval, so a fast pair that
// crossed between two passes is still caught.
// SortAndSweep orders spheres along one axis by the low end of their swept box and visits the
// touching pairs in that order: by the first box's place, then the second's. The order is kept
// from pass to pass and repaired (SweptSpheresOrder.h): bodies move a little per frame, so it is
// nearly right. The axis is the one along which the centres spread most; it changes only when
// another spreads twice as far, then a full sort runs once. Where boxes meet many others along
// the axis (a flat belt), each meets only those of its strips across the next widest axis
// (SweptSpheresStrips.h); elsewhere the plain sweep walks the axis. findPairsAllPairs is the
// O(n²) reference both must agree with, pairs and order.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/SweptSpheresOrder.h"
#include "engine/SweptSpheresStrips.h"

namespace orbavel {

// Structure of arrays, one entry per sphere slot; `live` 0 leaves a slot out.
struct SweptSpheres {
    std::vector<float> x0, y0, z0;  // start of the movement
    std::vector<float> x1, y1, z1;  // end of the movement (where the sphere is now)
    std::vector<float> radius;
    std::vector<std::uint8_t> live;
    std::size_t size() const { return radius.size(); }
    void resize(std::size_t n);
};

using SpherePair = std::pair<std::uint32_t, std::uint32_t>;  // lower index first

bool sweptSpheresTouch(const SweptSpheres& s, std::uint32_t a, std::uint32_t b);

void findPairsAllPairs(const SweptSpheres& spheres, std::vector<SpherePair>& out);

class SortAndSweep {
public:
    // Appends every touching pair of live slots to `out`. Reuses its scratch arrays: once it has
    // seen n slots, a pass over n or fewer allocates nothing.
    void findPairs(const SweptSpheres& spheres, std::vector<SpherePair>& out);
    // Calls visit(context, a, b) for every touching pair as it is found, lower slot first, in the
    // order findPairs lists them. Pairs whose slots share a nonzero entry of `groups` are passed
    // over; `groups` is read as the sweep goes, so a visit may change it.
    using PairVisitor = void (*)(void* context, std::uint32_t a, std::uint32_t b);
    void forEachPair(const SweptSpheres& spheres, const std::vector<std::uint32_t>& groups, PairVisitor visit,
                     void* context);
    int axis() const { return sweepAxis; }
    // Slots in the order of the last pass's sweep, left-out slots last.
    const std::vector<std::uint32_t>& sweepOrder() const { return order; }
    // Sweeps along `axis` from the next pass on, starting with a full sort (a pass resumed from a
    // snapshot keeps the axis the scene had chosen).
    void useAxis(int axis);
    void clear();

private:
    void chooseAxis(const SweptSpheres& spheres);
    std::vector<std::uint32_t> order;  // slots by the low end of their box on the sweep axis
    std::vector<SweepBox> boxOfSlot;   // swept boxes by slot; not live: `low` +inf
    std::vector<float> lowOfSlot;      // their low ends again, dense for the sort's scattered reads
    std::vector<SlotKey> keyed, keyScratch;  // the order with its keys, while it is repaired
    std::vector<SweepBox> sorted;      // boxes in sweep order
    SweepStrips strips;
    std::vector<SweepStrips::PlacePair> overlaps;
    bool stripsAcrossAxisB = false;    // the strips cut the wider of the other two axes
    std::vector<std::uint32_t> ungrouped;  // findPairs' groups: none
    int sweepAxis = 0;
    bool needsFullSort = true;
};

}  // namespace orbavel
