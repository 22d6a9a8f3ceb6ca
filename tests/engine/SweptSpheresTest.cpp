// The sweep's pairs and their order, against the all-pairs reference: the contact events, and
// through them the merges, follow this order, so a faster broad phase must give exactly it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "engine/SweptSpheres.h"
#include "engine/SweptSpheresOrder.h"
#include "engine/SweptSpheresStrips.h"

namespace orbavel {
namespace {

using Random = std::mt19937;

float lowOn(const SweptSpheres& s, int axis, std::uint32_t i) {
    const auto& start = axis == 0 ? s.x0 : axis == 1 ? s.y0 : s.z0;
    const auto& end = axis == 0 ? s.x1 : axis == 1 ? s.y1 : s.z1;
    return std::min(start[i], end[i]) - s.radius[i];
}

// The order a sweep must take: live slots by the low end of their box, equal ends in the last
// pass's order; after a turn to another axis only the ends count.
void expectSweepOrder(const SortAndSweep& sweep, const SweptSpheres& s, std::vector<std::uint32_t> last,
                      bool turned) {
    const std::vector<std::uint32_t>& order = sweep.sweepOrder();
    ASSERT_EQ(order.size(), s.size());
    const auto key = [&](std::uint32_t i) {
        return s.live[i] ? lowOn(s, sweep.axis(), i) : std::numeric_limits<float>::infinity();
    };
    if (turned) {
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [&](auto a, auto b) { return key(a) < key(b); }));
        return;
    }
    while (last.size() < s.size()) last.push_back(static_cast<std::uint32_t>(last.size()));
    std::stable_sort(last.begin(), last.end(), [&](auto a, auto b) { return key(a) < key(b); });
    EXPECT_EQ(order, last);
}

// All pairs, put into the sweep order: by the earlier box's place, then the later one's.
std::vector<SpherePair> referencePairs(const SortAndSweep& sweep, const SweptSpheres& s) {
    std::vector<SpherePair> pairs;
    findPairsAllPairs(s, pairs);
    std::vector<std::uint32_t> place(s.size());
    for (std::uint32_t k = 0; k < sweep.sweepOrder().size(); ++k) place[sweep.sweepOrder()[k]] = k;
    const auto key = [&](const SpherePair& p) {
        return std::pair{std::min(place[p.first], place[p.second]), std::max(place[p.first], place[p.second])};
    };
    std::sort(pairs.begin(), pairs.end(), [&](const SpherePair& a, const SpherePair& b) { return key(a) < key(b); });
    return pairs;
}

struct Scene {
    const char* name;
    std::size_t spheres;
    int passes;
    std::function<void(SweptSpheres&, Random&)> start;
    // Moves every sphere from where it is (x1) to where it ends this pass; may change `live`.
    std::function<void(SweptSpheres&, int pass, Random&)> move;
};

float uniform(Random& random, float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }

void jitter(SweptSpheres& s, Random& random, float by) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        s.x1[i] += uniform(random, -by, by);
        s.y1[i] += uniform(random, -by, by);
        s.z1[i] += uniform(random, -by, by);
    }
}

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> table = {
        {"random box", 400, 12,
         [](SweptSpheres& s, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 s.x1[i] = uniform(r, -100, 100), s.y1[i] = uniform(r, -60, 60), s.z1[i] = uniform(r, -80, 80);
                 s.radius[i] = uniform(r, 1, 6);
             }
         },
         [](SweptSpheres& s, int, Random& r) { jitter(s, r, 4); }},
        {"flat belt", 1500, 10,
         [](SweptSpheres& s, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const float angle = uniform(r, 0, 6.2831853f), orbit = uniform(r, 500, 2500);
                 s.x1[i] = orbit * std::cos(angle), s.y1[i] = uniform(r, -40, 40), s.z1[i] = orbit * std::sin(angle);
                 s.radius[i] = uniform(r, 11, 15);
             }
         },
         [](SweptSpheres& s, int, Random&) {
             for (std::size_t i = 0; i < s.size(); ++i) {  // a turn around the centre, faster inside
                 const float x = s.x1[i], z = s.z1[i], turn = 20.0f / std::sqrt(x * x + z * z);
                 s.x1[i] = x * std::cos(turn) - z * std::sin(turn);
                 s.z1[i] = x * std::sin(turn) + z * std::cos(turn);
             }
         }},
        // Many touching at once, some exactly stacked (equal box ends: the order of ties counts).
        {"dense cluster with a stack", 500, 8,
         [](SweptSpheres& s, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const bool stacked = i % 5 == 0;
                 s.x1[i] = stacked ? 3.0f : uniform(r, -30, 30);
                 s.y1[i] = stacked ? -2.0f : uniform(r, -30, 30);
                 s.z1[i] = stacked ? 1.0f : uniform(r, -30, 30);
                 s.radius[i] = stacked ? 2.0f : uniform(r, 1, 3);
             }
         },
         [](SweptSpheres& s, int, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i)
                 if (i % 5 != 0) s.x1[i] += uniform(r, -1, 1), s.z1[i] += uniform(r, -1, 1);
         }},
        // Bodies crossing far more than a strip per pass, through a field of slow ones.
        {"fast movers crossing", 600, 10,
         [](SweptSpheres& s, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 s.x1[i] = uniform(r, -500, 500), s.y1[i] = uniform(r, -20, 20), s.z1[i] = uniform(r, -500, 500);
                 s.radius[i] = uniform(r, 3, 6);
             }
         },
         [](SweptSpheres& s, int pass, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 if (i % 10 == 0) {
                     const float sign = pass % 2 ? 1.0f : -1.0f;
                     s.x1[i] = sign * 480.0f + uniform(r, -5, 5);
                     s.z1[i] = -sign * 480.0f + uniform(r, -5, 5);
                 } else {
                     s.x1[i] += uniform(r, -2, 2), s.z1[i] += uniform(r, -2, 2);
                 }
             }
         }},
        {"giants among dust", 800, 8,
         [](SweptSpheres& s, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 s.x1[i] = uniform(r, -3000, 3000), s.y1[i] = uniform(r, -50, 50), s.z1[i] = uniform(r, -3000, 3000);
                 s.radius[i] = i % 200 == 7 ? uniform(r, 200, 600) : uniform(r, 2, 5);
             }
         },
         [](SweptSpheres& s, int, Random& r) { jitter(s, r, 3); }},
        // Spread far wider than the strips can number: strips share buckets.
        {"far apart", 300, 6,
         [](SweptSpheres& s, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 const float at = uniform(r, -1.0e9f, 1.0e9f);
                 s.x1[i] = at, s.y1[i] = uniform(r, -10, 10), s.z1[i] = i % 3 ? uniform(r, -1.0e9f, 1.0e9f) : at;
                 s.radius[i] = uniform(r, 1, 4);
                 if (i % 50 == 1) s.x1[i] = s.x1[i - 1] + 3, s.z1[i] = s.z1[i - 1];  // a few close pairs
             }
         },
         [](SweptSpheres& s, int, Random& r) { jitter(s, r, 1); }},
        {"slots going live and dead", 500, 12,
         [](SweptSpheres& s, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 s.x1[i] = uniform(r, -120, 120), s.y1[i] = uniform(r, -10, 10), s.z1[i] = uniform(r, -120, 120);
                 s.radius[i] = uniform(r, 2, 5);
                 s.live[i] = i % 3 != 0;
             }
         },
         [](SweptSpheres& s, int pass, Random& r) {
             jitter(s, r, 2);
             for (std::size_t i = 0; i < s.size(); ++i)
                 if ((i + static_cast<std::size_t>(pass)) % 7 == 0) s.live[i] = !s.live[i];
         }},
        // A belt spread in one pass: hundreds of new spheres at once, then the scene turns to z.
        {"many new at once, then a turn", 700, 10,
         [](SweptSpheres& s, Random& r) {
             for (std::size_t i = 0; i < s.size(); ++i) {
                 s.x1[i] = uniform(r, -200, 200), s.y1[i] = uniform(r, -10, 10), s.z1[i] = uniform(r, -30, 30);
                 s.radius[i] = uniform(r, 1, 3);
                 s.live[i] = i < 100;
             }
         },
         [](SweptSpheres& s, int pass, Random& r) {
             jitter(s, r, 1);
             if (pass == 3)
                 for (std::size_t i = 100; i < s.size(); ++i) s.live[i] = 1;
             if (pass >= 6)
                 for (std::size_t i = 0; i < s.size(); ++i) s.z1[i] *= 2.0f;
         }},
    };
    return table;
}

TEST(SweptSpheres, SweepFindsTheReferencePairsInTheSweepOrder) {
    for (const Scene& scene : scenes()) {
        SCOPED_TRACE(scene.name);
        Random random(11);
        SweptSpheres s;
        s.resize(scene.spheres);
        std::fill(s.live.begin(), s.live.end(), 1);
        scene.start(s, random);
        SortAndSweep sweep;
        std::size_t pairsSeen = 0;
        for (int pass = 0; pass < scene.passes; ++pass) {
            SCOPED_TRACE(pass);
            s.x0 = s.x1, s.y0 = s.y1, s.z0 = s.z1;
            scene.move(s, pass, random);
            const std::vector<std::uint32_t> last = sweep.sweepOrder();
            const int lastAxis = sweep.axis();
            std::vector<SpherePair> found;
            sweep.findPairs(s, found);
            expectSweepOrder(sweep, s, last, pass == 0 || sweep.axis() != lastAxis);
            const std::vector<SpherePair> expected = referencePairs(sweep, s);
            ASSERT_EQ(found, expected);
            pairsSeen += expected.size();
        }
        EXPECT_GT(pairsSeen, 0u) << "a scene without contacts tests no order";
    }
}

// Visits may join pairs into groups, or take a sphere out of its group, as the sweep goes: the
// pairs they spare or bring back are those the reference order reaches after the change.
TEST(SweptSpheres, GroupsChangedByVisitsApplyToTheRestOfTheSweep) {
    const Scene& cluster = scenes()[2];
    Random random(5);
    SweptSpheres s;
    s.resize(cluster.spheres);
    std::fill(s.live.begin(), s.live.end(), 1);
    cluster.start(s, random);
    s.x0 = s.x1, s.y0 = s.y1, s.z0 = s.z1;
    struct Visits {
        explicit Visits(std::size_t n) : groups(n, 0) {}
        std::vector<std::uint32_t> groups;
        std::vector<SpherePair> seen;
        std::uint32_t lastGroup = 0;
        void visit(std::uint32_t a, std::uint32_t b) {
            seen.emplace_back(a, b);
            if ((a + b) % 7 == 0) {
                groups[a] = 0;  // leaves: its pairs count again
                return;
            }
            const std::uint32_t group = groups[a] ? groups[a] : groups[b] ? groups[b] : ++lastGroup;
            groups[a] = groups[b] = group;
        }
    };
    Visits swept(s.size());
    SortAndSweep sweep;
    sweep.forEachPair(
        s, swept.groups,
        [](void* context, std::uint32_t a, std::uint32_t b) { static_cast<Visits*>(context)->visit(a, b); }, &swept);

    Visits reference(s.size());
    for (const auto& [a, b] : referencePairs(sweep, s))
        if (reference.groups[a] == 0 || reference.groups[a] != reference.groups[b]) reference.visit(a, b);
    EXPECT_EQ(swept.seen, reference.seen);
    EXPECT_GT(swept.seen.size(), 50u);
    EXPECT_LT(swept.seen.size(), referencePairs(sweep, s).size()) << "groups spared none";
}

// Strips directly, over boxes the sweep would rarely hand them: strips too many for a bucket each
// (hashed), boxes too long for any strip, boxes far out where strip numbers are clamped.
TEST(SweptSpheres, StripsFindEveryOverlapOnceInSweepOrder) {
    struct Case {
        const char* name;
        float stripAxisSpread;  // boxes' centres on axis A, around clusters this far apart
        float longEvery;        // every so many boxes one this long on axis A (0: none)
        float farOut;           // one box in 50 this far out on axis A
    };
    const Case cases[] = {
        {"a bucket for each strip", 100.0f, 0.0f, 0.0f},
        {"strips hashed into buckets", 1.0e6f, 10.0f, 0.0f},
        {"boxes too long for strips", 100.0f, 40.0f, 0.0f},
        {"boxes far out, strips clamped", 100.0f, 0.0f, 1.0e12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random random(9);
        std::vector<SweepBox> boxes;
        for (int i = 0; i < 600; ++i) {
            const float x = uniform(random, -150, 150), size = uniform(random, 1, 4);
            float a = uniform(random, -50, 50) + c.stripAxisSpread * float(random() % 20);
            if (c.farOut != 0.0f && i % 50 == 0) a = (i % 100 ? 1.0f : -1.0f) * c.farOut;
            const float along = c.longEvery != 0.0f && i % 37 == 0 ? c.longEvery * size : size;
            const float b = uniform(random, -3, 3);
            boxes.push_back({x - size, x + size, a - along, a + along, b - size, b + size});
        }
        std::sort(boxes.begin(), boxes.end(), [](const SweepBox& p, const SweepBox& q) { return p.low < q.low; });
        std::vector<SweepStrips::PlacePair> expected;
        for (std::uint32_t i = 0; i < boxes.size(); ++i)
            for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
                if (laterBoxOverlaps(boxes[i], boxes[j])) expected.push_back((SweepStrips::PlacePair{i} << 32) | j);
        SweepStrips strips;
        strips.build(boxes, static_cast<std::uint32_t>(boxes.size()), false);
        std::vector<SweepStrips::PlacePair> found;
        ASSERT_TRUE(strips.findOverlaps(found, 1 << 20));
        EXPECT_EQ(found, expected);
        EXPECT_GT(expected.size(), 20u);
        EXPECT_FALSE(strips.findOverlaps(found, expected.size() / 2)) << "a crowd past the limit gives up";
    }
}

// The insertion sort and the radix sort must give the very order a stable sort gives.
TEST(SweptSpheres, OrderRepairIsAStableSortWhateverTheShuffle) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<float> lows;
    };
    std::vector<Case> cases = {
        {"few out of place", {}},
        {"reversed", {}},
        {"ties, signed zeros, infinities", {}},
        {"new keys that belong at the front", {}},
    };
    for (int i = 0; i < 2000; ++i) cases[0].lows.push_back(i % 400 == 0 ? -float(i) : float(i) * 0.5f);
    for (int i = 0; i < 2000; ++i) cases[1].lows.push_back(float(2000 - i) * 0.25f - 100.0f);
    Random random(3);
    for (int i = 0; i < 2000; ++i) {
        const float pick[] = {0.0f, -0.0f, inf, -1.5f, 1.5f, 1.0e-40f, -3.0e38f, uniform(random, -5, 5)};
        cases[2].lows.push_back(pick[random() % 8]);
    }
    for (int i = 0; i < 2000; ++i) cases[3].lows.push_back(i < 1900 ? float(i) : -float(i));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SlotKey> keys, scratch;
        for (std::uint32_t i = 0; i < c.lows.size(); ++i) keys.push_back({c.lows[i], (i * 7919u) % 2000u});
        std::vector<SlotKey> expected = keys;
        std::stable_sort(expected.begin(), expected.end(), [](SlotKey a, SlotKey b) { return a.low < b.low; });
        repairSweepOrder(keys, scratch);
        ASSERT_EQ(keys.size(), expected.size());
        for (std::size_t k = 0; k < keys.size(); ++k) ASSERT_EQ(keys[k].slot, expected[k].slot) << "at " << k;
    }
}

}  // namespace
}  // namespace orbavel
