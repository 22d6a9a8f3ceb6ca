#pragma once
// SweepStrips: the sweep, run within strips of a second axis. A belt is a flat disc, so along any
// one axis its boxes overlap by the thousand while almost none touch. Cut into strips across a
// second axis, each a few boxes wide, and swept strip by strip, a box meets only the few boxes of
// its own strips. A strip lists its boxes in the sweep order, and the overlapping pairs found are
// put back into that order, so the caller visits them exactly as the plain sweep would.
// A box spanning more than a few strips (a fast mover's long sweep, a giant among dust) is in
// none: it sweeps the whole axis, as the plain sweep does, and the boxes before it look for it.
// Strips are sized from the boxes themselves.
#include <cstdint>
#include <vector>

namespace orbavel {

// A swept box, in sweep order: one record, so the loops read one stream.
struct SweepBox {
    float low, high;    // sweep axis
    float lowA, highA;  // the next axis
    float lowB, highB;  // the one after
};

// `later` comes after `first` in the sweep order, so it starts no lower on the sweep axis.
inline bool laterBoxOverlaps(const SweepBox& first, const SweepBox& later) {
    // The tests are taken together, without a branch each, which the processor could not predict.
    return (later.low <= first.high) & !((first.lowA > later.highA) | (later.lowA > first.highA) |
                                         (first.lowB > later.highB) | (later.lowB > first.highB));
}

// The plain sweep from box i: meet(j) for every later box in [0, count) overlapping it, j rising.
template <class Meet>
void sweepLaterOverlaps(const SweepBox* boxes, std::uint32_t count, std::uint32_t i, Meet&& meet) {
    const SweepBox box = boxes[i];
    for (std::uint32_t j = i + 1; j < count && boxes[j].low <= box.high; ++j)
        if (laterBoxOverlaps(box, boxes[j])) meet(j);
}

class SweepStrips {
public:
    // An overlapping pair by the places of its boxes in the sweep order: the first in the high half,
    // so pairs sort in the order the sweep meets them.
    using PlacePair = std::uint64_t;
    static std::uint32_t firstOf(PlacePair pair) { return static_cast<std::uint32_t>(pair >> 32); }
    static std::uint32_t laterOf(PlacePair pair) { return static_cast<std::uint32_t>(pair); }
    static PlacePair pairOf(std::uint32_t first, std::uint32_t later) { return (PlacePair{first} << 32) | later; }

    // Sorts boxes[0, count) (in sweep order) into strips across axis A, or axis B.
    void build(const std::vector<SweepBox>& boxes, std::uint32_t count, bool acrossAxisB);
    // Every overlapping pair of the built boxes, once each, in sweep order. Gives up (false) past
    // `most` pairs: a crowd of boxes in one place is no quicker in strips, and would fill memory.
    bool findOverlaps(std::vector<PlacePair>& pairs, std::size_t most) const;

    static constexpr std::int32_t MAX_SPAN = 8;  // strips a box may span and still be in them

private:
    // A strip holds what its sweep reads; the few boxes that get past the first test are read whole.
    struct Entry {
        float low, high;      // its box on the sweep axis
        std::uint32_t place;  // in the sweep order
    };
    template <class BucketOf>
    void file(std::size_t buckets, std::size_t inStrips, BucketOf bucketOfStrip);
    void findWithOutside(std::vector<PlacePair>& pairs) const;

    const std::vector<SweepBox>* boxes = nullptr;
    std::uint32_t count = 0;
    std::vector<std::int32_t> firstStrip, lastStrip;  // by box; last < first: in no strip
    // Strips in buckets; bucket k is entries[bucketStart[k], bucketStart[k + 1]), in sweep order. When
    // strips are too many they are hashed, and those sharing a bucket are swept together.
    std::vector<Entry> entries;
    std::vector<std::uint32_t> bucketStart;
    std::vector<std::uint32_t> fillAt;  // scratch: where each bucket takes its next box
    std::vector<Entry> outside;         // boxes in no strip, in sweep order
    std::vector<float> sizes;           // scratch: a sample of box sizes, for the strip width
};

}  // namespace orbavel
