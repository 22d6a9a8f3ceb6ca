#include "engine/SweptSpheresStrips.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace orbavel {

namespace {
constexpr std::uint64_t HASH = 0x9E3779B97F4A7C15ull;  // 2^64 over the golden ratio
// Strips are this many typical boxes wide: most boxes then lie in one strip, and a belt's strips
// still hold few boxes that meet along the sweep axis.
constexpr float STRIP_PER_BOX = 8.0f;
// Box sizes sampled for the strip width.
constexpr std::uint32_t SIZE_SAMPLES = 256;
// Far coordinates share the edge strips: the clamp keeps strip numbers ordered as the coordinates
// are, so boxes that overlap still share a strip.
constexpr float LAST_STRIP = 1 << 30;

std::int32_t stripOf(float at, float stripsPerUnit) {  // `at` not NaN
    const float place = std::clamp(at * stripsPerUnit, -LAST_STRIP, LAST_STRIP);
    const auto truncated = static_cast<std::int32_t>(place);
    return truncated - (static_cast<float>(truncated) > place ? 1 : 0);  // rounded down, without a call to floor
}
}  // namespace

// A counting sort of the boxes' strips into buckets, the boxes taken in sweep order.
template <class BucketOf>
void SweepStrips::file(std::size_t buckets, std::size_t inStrips, BucketOf bucketOfStrip) {
    bucketStart.assign(buckets + 1, 0);
    std::uint32_t* const counts = bucketStart.data() + 1;
    const std::int32_t* const firsts = firstStrip.data();
    const std::int32_t* const lasts = lastStrip.data();
    const std::uint32_t n = count;
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::int32_t strip = firsts[i], last = lasts[i]; strip <= last; ++strip) ++counts[bucketOfStrip(strip)];
    for (std::size_t k = 0; k < buckets; ++k) bucketStart[k + 1] += bucketStart[k];
    entries.resize(inStrips);
    fillAt.assign(bucketStart.begin(), bucketStart.end() - 1);
    std::uint32_t* const next = fillAt.data();
    Entry* const out = entries.data();
    const SweepBox* const all = boxes->data();
    for (std::uint32_t i = 0; i < n; ++i) {
        const Entry entry{all[i].low, all[i].high, i};
        for (std::int32_t strip = firsts[i], last = lasts[i]; strip <= last; ++strip) out[next[bucketOfStrip(strip)]++] = entry;
    }
}

void SweepStrips::build(const std::vector<SweepBox>& sweepBoxes, std::uint32_t boxCount, bool acrossAxisB) {
    boxes = &sweepBoxes;
    count = boxCount;
    const auto lowOf = [acrossAxisB](const SweepBox& box) { return acrossAxisB ? box.lowB : box.lowA; };
    const auto highOf = [acrossAxisB](const SweepBox& box) { return acrossAxisB ? box.highB : box.highA; };

    sizes.clear();
    const std::uint32_t stride = count / SIZE_SAMPLES + 1;
    for (std::uint32_t i = 0; i < count; i += stride) {
        const SweepBox& box = sweepBoxes[i];
        const float size = std::max(box.high - box.low, highOf(box) - lowOf(box));
        if (std::isfinite(size)) sizes.push_back(size);
    }
    float width = 0.0f;
    if (!sizes.empty()) {
        std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
        width = STRIP_PER_BOX * sizes[sizes.size() / 2];
        if (!(width > 0.0f)) width = *std::max_element(sizes.begin(), sizes.end());
    }
    if (!(width > 0.0f) || !std::isfinite(width)) width = 1.0f;
    width = std::max(width, 1.0e-30f);  // so that no coordinate times 1 / width is NaN
    const float stripsPerUnit = 1.0f / width;

    firstStrip.resize(count);
    lastStrip.resize(count);
    outside.clear();
    std::size_t inStrips = 0;
    std::int32_t lowestStrip = std::numeric_limits<std::int32_t>::max();
    std::int32_t highestStrip = std::numeric_limits<std::int32_t>::min();
    for (std::uint32_t i = 0; i < count; ++i) {
        const SweepBox& box = sweepBoxes[i];
        const float low = lowOf(box), high = highOf(box);
        std::int32_t first = 1, last = 0;
        if (!std::isnan(low) && !std::isnan(high)) {
            first = stripOf(low, stripsPerUnit);
            last = stripOf(high, stripsPerUnit);
        }
        if (last < first || last - first >= MAX_SPAN) {
            firstStrip[i] = 1;
            lastStrip[i] = 0;
            outside.push_back({box.low, box.high, i});
            continue;
        }
        firstStrip[i] = first;
        lastStrip[i] = last;
        inStrips += static_cast<std::size_t>(last - first + 1);
        lowestStrip = std::min(lowestStrip, first);
        highestStrip = std::max(highestStrip, last);
    }

    // A bucket for each strip when they are not too many, else strips hashed into buckets. Hashed,
    // consecutive strips land at least five buckets apart (the multiplier is 2^64 over the golden
    // ratio), so the few strips of one box never share a bucket: no box meets itself.
    static_assert(MAX_SPAN <= 8, "keys up to 7 apart are spread at least five buckets");
    std::size_t buckets = std::bit_ceil(std::max<std::size_t>(64, count));
    const std::int32_t base = lowestStrip;
    if (std::int64_t{highestStrip} - base < static_cast<std::int64_t>(buckets)) {
        buckets = base <= highestStrip ? static_cast<std::size_t>(highestStrip - base + 1) : 0;
        file(buckets, inStrips, [base](std::int32_t strip) { return static_cast<std::uint32_t>(strip - base); });
    } else {
        const auto shift = 64 - static_cast<std::uint32_t>(std::countr_zero(buckets));
        file(buckets, inStrips, [base, shift](std::int32_t strip) {
            return static_cast<std::uint32_t>((std::uint64_t{static_cast<std::uint32_t>(strip - base)} * HASH) >> shift);
        });
    }
}

bool SweepStrips::findOverlaps(std::vector<PlacePair>& pairs, std::size_t most) const {
    pairs.clear();
    const SweepBox* const all = boxes->data();
    for (std::size_t bucket = 0; bucket + 1 < bucketStart.size(); ++bucket) {
        const Entry* const end = entries.data() + bucketStart[bucket + 1];
        for (const Entry* first = entries.data() + bucketStart[bucket]; first != end; ++first) {
            for (const Entry* later = first + 1; later != end && later->low <= first->high; ++later)
                if (laterBoxOverlaps(all[first->place], all[later->place])) pairs.push_back(pairOf(first->place, later->place));
            if (pairs.size() > most) return false;
        }
    }
    for (const Entry& far : outside) {
        sweepLaterOverlaps(all, count, far.place, [&](std::uint32_t later) { pairs.push_back(pairOf(far.place, later)); });
        if (pairs.size() > most) return false;
    }
    if (!outside.empty()) {
        findWithOutside(pairs);
        if (pairs.size() > most) return false;
    }
    // Boxes sharing two strips were found in both.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return true;
}

// Boxes in strips meet the later boxes that are in none along the sweep axis: those starting
// before the box ends.
void SweepStrips::findWithOutside(std::vector<PlacePair>& pairs) const {
    const SweepBox* const all = boxes->data();
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (lastStrip[i] < firstStrip[i]) continue;
        while (next < outside.size() && outside[next].place <= i) ++next;
        for (std::size_t k = next; k < outside.size() && outside[k].low <= all[i].high; ++k)
            if (laterBoxOverlaps(all[i], all[outside[k].place])) pairs.push_back(pairOf(i, outside[k].place));
    }
}

}  // namespace orbavel
