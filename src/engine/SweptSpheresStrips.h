#pragma once
// SweepStrips: the sweep, run within strips of a second axis. A belt is a flat disc, so along any
// one axis its boxes overlap by the thousand while almost none touch. Cutting the disc into strips
// across a second axis, each a few boxes wide, and sweeping each strip on its own leaves a box
// only the few boxes of its own strips to meet. A strip lists its boxes in the sweep order, so a
// box's partners in each strip come out in that order too, and merging its strips gives them in
// exactly the order the plain sweep meets them. Strips are sized from the boxes themselves.
// A box spanning more than a few strips (a fast mover's long sweep, a giant among dust) is in
// none: it sweeps the whole axis, as the plain sweep does, and every box meets it there.
#include <array>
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

class SweepStrips {
public:
    // Sorts boxes[0, count) (in sweep order) into strips across axis A, or axis B. The strips read
    // the boxes until the next build.
    void build(const std::vector<SweepBox>& boxes, std::uint32_t count, bool acrossAxisB);
    // Calls meet(j) for every j in (i, count) whose box overlaps box i, each once, j rising.
    // Ask for each i in rising order.
    template <class Meet>
    void forEachLaterOverlap(std::uint32_t i, Meet&& meet);

    static constexpr std::int32_t MAX_SPAN = 8;  // strips a box may span and still be in them

private:
    // A strip holds only what its walk reads: few boxes get past the first test to be read whole.
    struct Entry {
        float low;            // its box's low end on the sweep axis
        std::uint32_t place;  // in the sweep order
    };
    // One strip's boxes after the box asked about, up to the first that starts past its end.
    struct Run {
        const Entry* at;
        const Entry* end;
    };
    std::uint32_t bucketOf(std::int32_t strip) const;
    void skipToOverlap(Run& run, const SweepBox& box) const;
    Run laterInBucket(std::uint32_t bucket, std::uint32_t i);
    template <class Meet>
    void sweepFrom(std::uint32_t i, Meet&& meet) const;

    const std::vector<SweepBox>* boxes = nullptr;
    std::uint32_t count = 0;
    std::vector<std::int32_t> firstStrip, lastStrip;  // by box; last < first: in no strip
    // Strips in buckets; bucket k is entries[bucketStart[k], bucketStart[k + 1]), in sweep order. When
    // strips are too many and hashed, those sharing a bucket are interleaved.
    std::vector<Entry> entries;
    std::vector<std::uint32_t> bucketStart;
    std::vector<std::uint32_t> bucketAfter;  // by bucket: its first entry after the box last asked about
    std::int32_t lowestStrip = 0;
    std::uint32_t bucketShift = 0;  // 0: one bucket per strip, from the lowest on
    std::vector<Entry> outside;  // boxes in no strip, in sweep order
    std::uint32_t outsideAfter = 0;
    std::vector<float> sizes;  // scratch: a sample of box sizes, for the strip width
};

inline void SweepStrips::skipToOverlap(Run& run, const SweepBox& box) const {
    for (; run.at != run.end; ++run.at) {
        if (run.at->low > box.high) {
            run.at = run.end;  // the rest of the strip starts later still
            return;
        }
        if (laterBoxOverlaps(box, (*boxes)[run.at->place])) return;
    }
}

template <class Meet>
void SweepStrips::sweepFrom(std::uint32_t i, Meet&& meet) const {
    const std::vector<SweepBox>& all = *boxes;
    const SweepBox box = all[i];
    for (std::uint32_t j = i + 1; j < count && all[j].low <= box.high; ++j)
        if (laterBoxOverlaps(box, all[j])) meet(j);
}

template <class Meet>
void SweepStrips::forEachLaterOverlap(std::uint32_t i, Meet&& meet) {
    while (outsideAfter < outside.size() && outside[outsideAfter].place <= i) ++outsideAfter;
    const std::int32_t first = firstStrip[i], last = lastStrip[i];
    if (last < first) {
        sweepFrom(i, meet);
        return;
    }
    const SweepBox box = (*boxes)[i];
    std::array<Run, MAX_SPAN + 1> runs;
    std::size_t runCount = 0;
    for (std::int32_t strip = first; strip <= last; ++strip) {
        Run run = laterInBucket(bucketOf(strip), i);
        skipToOverlap(run, box);
        if (run.at != run.end) runs[runCount++] = run;
    }
    Run far{outside.data() + outsideAfter, outside.data() + outside.size()};
    skipToOverlap(far, box);
    if (far.at != far.end) runs[runCount++] = far;

    if (runCount == 1) {  // the usual case: one strip, nothing to merge
        for (Run& run = runs[0]; run.at != run.end; ++run.at, skipToOverlap(run, box)) meet(run.at->place);
        return;
    }
    // Several strips: take their partners smallest first; one met in two strips is met once.
    std::uint32_t previous = i;
    while (runCount > 0) {
        std::size_t next = 0;
        for (std::size_t r = 1; r < runCount; ++r)
            if (runs[r].at->place < runs[next].at->place) next = r;
        Run& run = runs[next];
        if (run.at->place != previous) meet(previous = run.at->place);
        ++run.at;
        skipToOverlap(run, box);
        if (run.at == run.end) runs[next] = runs[--runCount];
    }
}

}  // namespace orbavel
