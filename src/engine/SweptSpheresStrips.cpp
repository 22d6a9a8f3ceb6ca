#include "engine/SweptSpheresStrips.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace orbavel {

namespace {
// Strips are this many typical boxes wide: most boxes then lie in one strip, a few in two.
constexpr float STRIP_PER_BOX = 2.0f;
// Box sizes sampled for the strip width.
constexpr std::uint32_t SIZE_SAMPLES = 256;
// Far coordinates share the edge strips: the clamp keeps strip numbers ordered as the coordinates
// are, so boxes that overlap still share a strip.
constexpr double LAST_STRIP = 1 << 30;

std::int32_t stripOf(float at, double stripsPerUnit) {
    return static_cast<std::int32_t>(std::clamp(std::floor(static_cast<double>(at) * stripsPerUnit), -LAST_STRIP, LAST_STRIP));
}

bool finiteBox(const SweepBox& box) {
    return std::isfinite(box.low) && std::isfinite(box.high) && std::isfinite(box.lowA) && std::isfinite(box.highA) &&
           std::isfinite(box.lowB) && std::isfinite(box.highB);
}
}  // namespace

// Hashed, consecutive strips land at least five buckets apart (the multiplier is 2^64 over the
// golden ratio): the few strips of one box never share a bucket, so no box is in a bucket twice.
static_assert(SweepStrips::MAX_SPAN <= 8, "keys up to 7 apart are spread at least five buckets");
std::uint32_t SweepStrips::bucketOf(std::int32_t strip) const {
    const auto key = static_cast<std::uint32_t>(strip - lowestStrip);
    if (bucketShift == 0) return key;
    return static_cast<std::uint32_t>((std::uint64_t{key} * 0x9E3779B97F4A7C15ull) >> bucketShift);
}

SweepStrips::Run SweepStrips::laterInBucket(std::uint32_t bucket, std::uint32_t i) {
    std::uint32_t& after = bucketAfter[bucket];
    const std::uint32_t end = bucketStart[bucket + 1];
    while (after < end && entries[after].place <= i) ++after;
    return {entries.data() + after, entries.data() + end};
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
    const double stripsPerUnit = 1.0 / static_cast<double>(width);

    firstStrip.resize(count);
    lastStrip.resize(count);
    outside.clear();
    outsideAfter = 0;
    std::size_t inStrips = 0;
    lowestStrip = std::numeric_limits<std::int32_t>::max();
    std::int32_t highestStrip = std::numeric_limits<std::int32_t>::min();
    for (std::uint32_t i = 0; i < count; ++i) {
        const SweepBox& box = sweepBoxes[i];
        std::int32_t first = 1, last = 0;
        if (finiteBox(box)) {
            first = stripOf(lowOf(box), stripsPerUnit);
            last = stripOf(highOf(box), stripsPerUnit);
            if (last - first >= MAX_SPAN) last = first - 1;
        }
        firstStrip[i] = first;
        lastStrip[i] = last;
        if (last < first)
            outside.push_back({box.low, i});
        else
            inStrips += static_cast<std::size_t>(last - first + 1);
        if (last < first) continue;
        lowestStrip = std::min(lowestStrip, first);
        highestStrip = std::max(highestStrip, last);
    }

    // A bucket for each strip when they are not too many, else strips hashed into buckets.
    std::size_t buckets = std::bit_ceil(std::max<std::size_t>(64, count));
    if (std::int64_t{highestStrip} - lowestStrip < static_cast<std::int64_t>(buckets)) {
        buckets = lowestStrip <= highestStrip ? static_cast<std::size_t>(highestStrip - lowestStrip + 1) : 0;
        bucketShift = 0;
    } else {
        bucketShift = 64 - static_cast<std::uint32_t>(std::countr_zero(buckets));
    }
    bucketStart.assign(buckets + 1, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t first = firstStrip[i], last = lastStrip[i];
        for (std::int32_t strip = first; strip <= last; ++strip) ++bucketStart[bucketOf(strip) + 1];
    }
    for (std::size_t k = 0; k < buckets; ++k) bucketStart[k + 1] += bucketStart[k];
    entries.resize(inStrips);
    bucketAfter.assign(bucketStart.begin(), bucketStart.end() - 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t first = firstStrip[i], last = lastStrip[i];
        const Entry entry{sweepBoxes[i].low, i};
        for (std::int32_t strip = first; strip <= last; ++strip) entries[bucketAfter[bucketOf(strip)]++] = entry;
    }
    std::copy(bucketStart.begin(), bucketStart.end() - 1, bucketAfter.begin());
}

}  // namespace orbavel
