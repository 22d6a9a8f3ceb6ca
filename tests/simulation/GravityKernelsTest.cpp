#include "simulation/GravityKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace orbavel {
namespace {

struct Body {
    float x, y, z, vx, vy, vz, mass;
};

BodyArrays arraysOf(const std::vector<Body>& list) {
    BodyArrays b;
    b.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Body& p = list[i];
        b.x[i] = p.x, b.y[i] = p.y, b.z[i] = p.z, b.vx[i] = p.vx, b.vy[i] = p.vy, b.vz[i] = p.vz, b.mass[i] = p.mass;
    }
    return b;
}

// Random systems: `spread` wide, so a small spread packs bodies below the distance clamp and onto
// each other (coincident copies and zero masses are mixed in on purpose).
std::vector<Body> randomSystem(std::size_t n, float spread, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> position(-spread, spread), speed(-3.0f, 3.0f), mass(10.0f, 2500000.0f);
    std::vector<Body> list;
    for (std::size_t i = 0; i < n; ++i) {
        list.push_back({position(random), position(random), position(random), speed(random), speed(random),
                        speed(random), mass(random)});
        if (i % 11 == 5) list.back().mass = 0.0f;
        if (i % 13 == 7 && i > 0) {
            list.back().x = list[i - 1].x;
            list.back().y = list[i - 1].y;
            list.back().z = list[i - 1].z;
        }
    }
    return list;
}

bool sameBits(const BodyLanes& a, const BodyLanes& b, std::size_t n) {
    return std::memcmp(a.data(), b.data(), n * sizeof(float)) == 0;
}

void expectSameBits(const BodyArrays& expected, const BodyArrays& actual) {
    const std::size_t n = expected.size();
    EXPECT_TRUE(sameBits(expected.x, actual.x, n) && sameBits(expected.y, actual.y, n) &&
                sameBits(expected.z, actual.z, n));
    EXPECT_TRUE(sameBits(expected.vx, actual.vx, n) && sameBits(expected.vy, actual.vy, n) &&
                sameBits(expected.vz, actual.vz, n));
    EXPECT_TRUE(sameBits(expected.fx, actual.fx, n) && sameBits(expected.fy, actual.fy, n) &&
                sameBits(expected.fz, actual.fz, n));
}

using Step = void (*)(BodyArrays&, float, GravityPath, unsigned);

struct Engine {
    const char* name;
    Step step;
    float G;
};
const Engine engines[] = {{"realistic", &GravityKernels::stepRealistic, 150.0f},
                          {"legacy", &GravityKernels::stepLegacy, 0.051f}};

TEST(GravityKernels, EveryPathAndThreadCountMatchesTheLiteralLoopsBitForBit) {
    struct Path {
        GravityPath path;
        unsigned threads;
    };
    std::vector<Path> paths = {{GravityPath::Portable, 1}, {GravityPath::Portable, 4}};
    // From the threading threshold on, two threads run the legacy law's halves, six its row
    // kernels; below it the legacy law stays on one thread.
    static_assert(GravityKernels::PAIRS_MAX_THREADS >= 2 && GravityKernels::PAIRS_MAX_THREADS < 6);
    for (const GravityPath path : {GravityPath::Avx2, GravityPath::Avx512})
        if (path == GravityPath::Avx2 ? GravityKernels::cpuHasAvx2() : GravityKernels::cpuHasAvx512())
            paths.insert(paths.end(), {{path, 1}, {path, 2}, {path, 6}});
    struct System {
        std::size_t n;
        float spread;
    };
    // Wide systems have no close encounters; narrow ones put most pairs inside the clamp. Just below
    // and above the threading threshold (523: the second half ends in a part-block of tail bodies),
    // and at 2000 bodies, whose halves split at 992 with sixteen lanes and at 1000 with eight.
    static_assert(GravityKernels::THREADING_THRESHOLD == 512);
    const System systems[] = {{1, 1000.0f},   {2, 0.3f},   {7, 5000.0f},   {9, 2.0f},     {37, 10.0f},
                              {300, 20000.0f}, {301, 30.0f}, {511, 3000.0f}, {523, 3000.0f}, {2000, 20000.0f}};
    // Flat systems at rest: odd bodies have a z speed of −0, body 7 sits at z = +0 and the others at
    // z = −0, so every z term body 7 takes is −0 and leaves its −0. One body sits on body 7, so that
    // pair is skipped: body 7's z speed must stay −0, and a path that adds +0 for a skipped pair
    // shows in the bits. With the last of 9 bodies on it the pair is a tail pair, of 16 inside a
    // tile of eight by eight, of 32 inside one of sixteen by sixteen; with body 4 of 16 it lies
    // inside the first block's own pairs at either width.
    auto flatSystem = [](std::size_t n, std::size_t onBody7) {
        auto flat = randomSystem(n, 500.0f, 41);
        flat[onBody7].x = flat[7].x, flat[onBody7].y = flat[7].y;
        for (std::size_t i = 0; i < flat.size(); ++i) {
            flat[i].z = i == 7 ? 0.0f : -0.0f;
            flat[i].vx = flat[i].vy = 0.0f;
            flat[i].vz = i % 2 ? -0.0f : 0.0f;
        }
        return flat;
    };
    for (const Engine& engine : engines) {
        struct Case {
            std::vector<Body> list;
            int steps;
        };
        std::vector<Case> cases;
        for (const System& system : systems)
            cases.push_back({randomSystem(system.n, system.spread, static_cast<unsigned>(system.n)), 4});
        // One step: the next moves the bodies off their signed zeros and the literal loop loses the −0 too.
        for (const std::size_t n : {9, 16, 32}) cases.push_back({flatSystem(n, n - 1), 1});
        cases.push_back({flatSystem(16, 4), 1});
        for (const Case& c : cases) {
            BodyArrays expected = arraysOf(c.list);
            for (int step = 0; step < c.steps; ++step) engine.step(expected, engine.G, GravityPath::Literal, 1);
            for (const Path& path : paths) {
                SCOPED_TRACE(::testing::Message() << engine.name << " n=" << c.list.size()
                                                << " path=" << static_cast<int>(path.path)
                                                << " threads=" << path.threads);
                BodyArrays actual = arraysOf(c.list);
                for (int step = 0; step < c.steps; ++step) engine.step(actual, engine.G, path.path, path.threads);
                expectSameBits(expected, actual);
            }
        }
    }
}

// An independent float32 reference written from the rules, every rounding forced through a
// volatile store: if the library were built with a*b+c fused, the literal loops would drift from it.
float r32(float v) {
    volatile float stored = v;
    return stored;
}

BodyArrays referenceRealistic(const std::vector<Body>& list, float G) {
    BodyArrays b = arraysOf(list);
    const std::size_t n = list.size();
    std::vector<float> fx(n), fy(n), fz(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j) continue;
            const float dx = r32(b.x[j] - b.x[i]), dy = r32(b.y[j] - b.y[i]), dz = r32(b.z[j] - b.z[i]);
            const float sum = r32(r32(r32(dx * dx) + r32(dy * dy)) + r32(dz * dz));
            const float r = std::max(std::sqrt(sum), 1.0f);
            const float f = r32(r32(r32(G * b.mass[i]) * b.mass[j]) / r32(r * r));
            fx[i] = r32(fx[i] + r32(r32(dx * f) / r));
            fy[i] = r32(fy[i] + r32(r32(dy * f) / r));
            fz[i] = r32(fz[i] + r32(r32(dz * f) / r));
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        b.vx[i] = r32(b.vx[i] + r32(fx[i] / b.mass[i]));
        b.vy[i] = r32(b.vy[i] + r32(fy[i] / b.mass[i]));
        b.vz[i] = r32(b.vz[i] + r32(fz[i] / b.mass[i]));
        b.x[i] = r32(b.x[i] + b.vx[i]), b.y[i] = r32(b.y[i] + b.vy[i]), b.z[i] = r32(b.z[i] + b.vz[i]);
        b.fx[i] = fx[i], b.fy[i] = fy[i], b.fz[i] = fz[i];
    }
    return b;
}

BodyArrays referenceLegacy(const std::vector<Body>& list, float G) {
    BodyArrays b = arraysOf(list);
    const std::size_t n = list.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const float dx = r32(b.x[j] - b.x[i]), dy = r32(b.y[j] - b.y[i]), dz = r32(b.z[j] - b.z[i]);
            const float length = std::sqrt(r32(r32(r32(dx * dx) + r32(dy * dy)) + r32(dz * dz)));
            const float q = r32(length * length);
            if (static_cast<double>(q) <= 1e-10) continue;
            const float si = r32(r32(G * b.mass[j]) / q), sj = r32(r32(G * b.mass[i]) / q);
            b.vx[i] = r32(b.vx[i] + r32(dx * si)), b.vy[i] = r32(b.vy[i] + r32(dy * si));
            b.vz[i] = r32(b.vz[i] + r32(dz * si));
            b.vx[j] = r32(b.vx[j] - r32(dx * sj)), b.vy[j] = r32(b.vy[j] - r32(dy * sj));
            b.vz[j] = r32(b.vz[j] - r32(dz * sj));
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        b.x[i] = r32(b.x[i] + b.vx[i]), b.y[i] = r32(b.y[i] + b.vy[i]), b.z[i] = r32(b.z[i] + b.vz[i]);
    return b;
}

TEST(GravityKernels, LiteralLoopsMatchAnUnfusedReferenceOfTheRules) {
    auto list = randomSystem(60, 40.0f, 99);
    for (Body& body : list) body.mass = body.mass == 0.0f ? 10.0f : body.mass;  // the reference divides by it
    BodyArrays realistic = arraysOf(list), legacy = arraysOf(list);
    GravityKernels::stepRealistic(realistic, 150.0f, GravityPath::Literal, 1);
    GravityKernels::stepLegacy(legacy, 0.051f, GravityPath::Literal, 1);
    expectSameBits(referenceRealistic(list, 150.0f), realistic);
    expectSameBits(referenceLegacy(list, 0.051f), legacy);
}

TEST(GravityKernels, RealisticClampsDistancesBelowOneButKeepsTheDirection) {
    // 0.5 apart: f is computed for distance 1 and the direction is d / 1, so the force is f × 0.5.
    BodyArrays b = arraysOf({{0, 0, 0, 0, 0, 0, 10}, {0.5f, 0, 0, 0, 0, 0, 20}});
    GravityKernels::stepRealistic(b, 150.0f, GravityPath::Literal, 1);
    EXPECT_FLOAT_EQ(b.fx[0], 150.0f * 10 * 20 * 0.5f);
    EXPECT_FLOAT_EQ(b.fx[1], -150.0f * 10 * 20 * 0.5f);
    EXPECT_FLOAT_EQ(b.vx[0], 150.0f * 20 * 0.5f);
    EXPECT_FLOAT_EQ(b.x[0], 150.0f * 20 * 0.5f);
}

TEST(GravityKernels, RealisticForcesAreEqualAndOppositeAndSpeedsScaleWithMass) {
    BodyArrays b = arraysOf({{0, 0, 0, 0, 0, 0, 10}, {100, 0, 0, 0, 0, 0, 2500000}});
    GravityKernels::stepRealistic(b, 150.0f, GravityPath::Literal, 1);
    EXPECT_EQ(b.fx[0], -b.fx[1]);
    EXPECT_FLOAT_EQ(b.fx[0], 150.0f * 10 * 2500000 / 10000);
    EXPECT_FLOAT_EQ(b.vx[1], b.fx[1] / 2500000);
    EXPECT_FLOAT_EQ(b.vx[0], b.fx[0] / 10);
}

TEST(GravityKernels, ALoneBodyMovesInAStraightLineUnderEitherEngine) {
    for (const Engine& engine : engines) {
        SCOPED_TRACE(engine.name);
        BodyArrays b = arraysOf({{1, 2, 3, 0.5f, -1, 2, 1000}});
        for (int step = 0; step < 3; ++step) engine.step(b, engine.G, GravityKernels::bestPath(), 1);
        EXPECT_EQ(b.x[0], 2.5f);
        EXPECT_EQ(b.y[0], -1.0f);
        EXPECT_EQ(b.z[0], 9.0f);
        EXPECT_EQ(b.vx[0], 0.5f);
    }
}

TEST(GravityKernels, LegacyPullFallsWithDistanceSkipsCoincidentPairsAndLeavesForce) {
    BodyArrays b = arraysOf({{0, 0, 0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 0, 100}, {10, 0, 0, 0, 0, 0, 300}});
    b.fx[0] = 7.0f;
    GravityKernels::stepLegacy(b, 0.051f, GravityPath::Literal, 1);
    // Bodies 0 and 1 coincide and exert nothing on each other; body 2 pulls each by G × 300 / 10.
    EXPECT_FLOAT_EQ(b.vx[0], 0.051f * 300 / 10);
    EXPECT_EQ(b.vx[0], b.vx[1]);
    EXPECT_FLOAT_EQ(b.vx[2], -2 * (0.051f * 100 / 10));
    EXPECT_EQ(b.fx[0], 7.0f);
}

TEST(GravityKernels, ZeroMassFeelsThePullOfOthersAndExertsNone) {
    for (const GravityPath path : {GravityPath::Literal, GravityKernels::bestPath()}) {
        BodyArrays b = arraysOf({{0, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0, 1000}, {0, 0, 0, 0, 0, 0, 0}});
        GravityKernels::stepRealistic(b, 150.0f, path, 1);
        EXPECT_FLOAT_EQ(b.vx[0], 150.0f * 1000 / 100 * 10 / 10);
        EXPECT_EQ(b.vx[1], 0.0f);
        EXPECT_EQ(b.fx[0], 0.0f);
        EXPECT_EQ(b.x[0], b.x[2]);
        EXPECT_FALSE(std::isnan(b.x[0]) || std::isnan(b.x[2]));
    }
}

TEST(GravityKernels, OverflowingInputNeverWritesANaNPosition) {
    // Masses this large overflow the force to infinity; 0 × ∞ would make the next location NaN.
    for (const Engine& engine : engines) {
        SCOPED_TRACE(engine.name);
        BodyArrays b = arraysOf({{0, 0, 0, 1, 0, 0, 3e38f}, {0, 0, 0, 0, 0, 0, 3e38f}, {5, 0, 0, 0, 0, 0, 3e38f}});
        engine.step(b, engine.G, GravityKernels::bestPath(), 1);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FALSE(std::isnan(b.x[i]) || std::isnan(b.y[i]) || std::isnan(b.z[i]));
            EXPECT_FALSE(std::isnan(b.vx[i]) || std::isnan(b.fx[i]));
        }
    }
}

TEST(GravityKernels, RepeatedThreadedStepsNeverLoseOrRepeatWork) {
    // Many short jobs in a row, with changing thread counts, on the shared pool: a lost wake-up
    // would hang here, a block taken twice or skipped would change the bits.
    const auto list = randomSystem(520, 3000.0f, 5);
    BodyArrays expected = arraysOf(list), actual = arraysOf(list);
    for (int step = 0; step < 60; ++step) {
        const unsigned threads = 2 + static_cast<unsigned>(step % 7) * 2;
        GravityKernels::stepLegacy(expected, 0.051f, GravityPath::Portable, 1);
        GravityKernels::stepLegacy(actual, 0.051f, GravityKernels::bestPath(), threads);
        GravityKernels::stepRealistic(expected, 150.0f, GravityPath::Portable, 1);
        GravityKernels::stepRealistic(actual, 150.0f, GravityKernels::bestPath(), threads);
    }
    expectSameBits(expected, actual);
}

TEST(GravityKernels, AOneThreadStepOnAnotherThreadRunsBesideTheThreadedStep) {
    // A forecast steps its copy of a system on one thread of its own while the game's step uses the
    // workers: neither may touch the other's state.
    const auto list = randomSystem(600, 3000.0f, 8);
    constexpr int STEPS = 30;
    BodyArrays expected = arraysOf(list);
    for (int step = 0; step < STEPS; ++step) GravityKernels::stepLegacy(expected, 0.051f, GravityPath::Portable, 1);
    BodyArrays threaded = arraysOf(list), aside = arraysOf(list);
    std::thread forecast([&aside] {
        for (int step = 0; step < STEPS; ++step) GravityKernels::stepLegacy(aside, 0.051f, GravityKernels::bestPath(), 1);
    });
    for (int step = 0; step < STEPS; ++step) GravityKernels::stepLegacy(threaded, 0.051f, GravityKernels::bestPath(), 2);
    forecast.join();
    expectSameBits(expected, threaded);
    expectSameBits(expected, aside);
}

}  // namespace
}  // namespace orbavel
