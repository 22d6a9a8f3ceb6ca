// bench-libs: orbavel_simulation
// One gravity step of each engine: the literal loops of the rules beside the AVX2 path and the best
// path this CPU has (sixteen lanes with AVX-512) on one, two and four threads and on every core, at
// 256 to 8192 bodies. "pairs/s" counts the pairs each rule visits (ordered pairs for the realistic
// engine, unordered ones for the legacy engine). The ratio lines compare the best path on one core
// with the literal loop, two threads of the legacy law with one, and four threads with one.
// Past two threads the legacy law runs its row kernels, which visit every pair from both sides; their
// four-thread efficiency is measured against themselves on one thread, and the legacy step's speed-up
// over its own one-thread step is shown beside it. Two one-thread steps run at once show what two
// cores of this host give at best. A shared host drifts by tens of per cent within seconds, so each
// case is repeated in random interleaving with the others and counts by its median.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "simulation/GravityKernels.h"
#include "simulation/GravityRows.h"
#include "simulation/GravityWorkers.h"

namespace {
using orbavel::BodyArrays;
using orbavel::GravityPath;
namespace Kernels = orbavel::GravityKernels;
namespace Rows = orbavel::GravityRows;
constexpr float LEGACY_G = 0.051f;

BodyArrays cloud(std::size_t n) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> position(-20000.0f, 20000.0f), mass(10.0f, 100000.0f);
    BodyArrays b;
    b.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        b.x[i] = position(random), b.y[i] = position(random), b.z[i] = position(random);
        b.mass[i] = mass(random);
    }
    return b;
}

// Paths by their enum value; threads 0 means every core.
template <bool Realistic>
void step(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto path = static_cast<GravityPath>(state.range(1));
    const unsigned threads = state.range(2) == 0 ? std::thread::hardware_concurrency() : static_cast<unsigned>(state.range(2));
    BodyArrays bodies = cloud(n);
    for (auto _ : state) {
        if (Realistic)
            Kernels::stepRealistic(bodies, 150.0f, path, threads);
        else
            Kernels::stepLegacy(bodies, LEGACY_G, path, threads);
        benchmark::DoNotOptimize(bodies.x.data());
    }
    const double pairs = Realistic ? double(n) * double(n - 1) : double(n) * double(n - 1) / 2;
    state.counters["pairs/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsIterationInvariantRate);
}

void sizes(benchmark::internal::Benchmark* b) {
    const long literal = static_cast<long>(GravityPath::Literal), avx2 = static_cast<long>(GravityPath::Avx2);
    const long best = static_cast<long>(Kernels::bestPath());
    for (long n : {256, 1024, 4096, 8192}) {
        b->Args({n, literal, 1});
        if (Kernels::cpuHasAvx2() && best != avx2) b->Args({n, avx2, 1});
        for (long threads : {1, 2, 4, 0}) b->Args({n, best, threads});
    }
    b->ArgNames({"n", "path", "threads"})->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(step<true>)->Name("realistic")->Apply(sizes);
BENCHMARK(step<false>)->Name("legacy")->Apply(sizes);

// The legacy law's row kernels of the best path, on as many threads as asked.
void legacyRows(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto threads = static_cast<unsigned>(state.range(1));
    const bool sixteen = Kernels::bestPath() == GravityPath::Avx512;
    const Rows::BlockKernel kernel = sixteen ? &Rows::legacyBlocksAvx512
                                     : Kernels::cpuHasAvx2() ? &Rows::legacyBlocksAvx2
                                                              : &Rows::legacyBlocksPortable;
    const std::size_t lanes = sixteen ? Rows::AVX512_LANES : Rows::AVX2_LANES;
    BodyArrays bodies = cloud(n);
    for (auto _ : state) {
        Rows::runRows(kernel, lanes, bodies, LEGACY_G, threads);
        Rows::finishLegacy(bodies);
        benchmark::DoNotOptimize(bodies.x.data());
    }
}
BENCHMARK(legacyRows)->Name("legacy-rows")->ArgsProduct({{4096, 8192}, {1, 4}})->ArgNames({"n", "threads"})
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

// Two independent one-thread legacy steps at once, one on each of two threads of the pool.
void legacySideBySide(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    BodyArrays systems[2] = {cloud(n), cloud(n)};
    const auto stepOne = [](void* context, std::size_t first, std::size_t end) {
        for (std::size_t k = first; k < end; ++k)
            Kernels::stepLegacy(static_cast<BodyArrays*>(context)[k], LEGACY_G, Kernels::bestPath(), 1);
    };
    for (auto _ : state) {
        orbavel::GravityWorkers::shared().run(2, 2, stepOne, systems);
        benchmark::DoNotOptimize(systems[1].x.data());
    }
}
BENCHMARK(legacySideBySide)->Name("legacy-side-by-side")->Arg(4096)->ArgNames({"n"})->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

std::string name(const char* law, long n, GravityPath path, int threads) {
    return std::string(law) + "/n:" + std::to_string(n) + "/path:" + std::to_string(static_cast<int>(path)) +
           "/threads:" + std::to_string(threads);
}

std::vector<orbavel::bench::Ratio> ratios() {
    using orbavel::bench::Ratio;
    const GravityPath literal = GravityPath::Literal, sixteen = GravityPath::Avx512, best = Kernels::bestPath();
    std::vector<Ratio> list;
    for (const char* law : {"realistic", "legacy"})
        list.push_back({std::string("16 lanes vs the literal loop, one core, ") + law + " n=4096", name(law, 4096, literal, 1),
                        name(law, 4096, sixteen, 1), 14.0});
    list.push_back({"legacy 2 threads vs 1, n=4096", name("legacy", 4096, best, 1), name("legacy", 4096, best, 2), 1.8});
    list.push_back({"two one-thread legacy steps at once vs one after the other, n=4096 (what two cores of this host give)",
                    name("legacy", 4096, best, 1), "legacy-side-by-side/n:4096", 0.0, 2.0});
    for (long n : {4096, 8192})
        list.push_back({"4-thread efficiency, realistic n=" + std::to_string(n), name("realistic", n, best, 1),
                        name("realistic", n, best, 4), 0.9, 0.25, true});
    for (long n : {4096, 8192}) {
        const std::string rows = "legacy-rows/n:" + std::to_string(n) + "/threads:";
        list.push_back({"4-thread efficiency, legacy row kernels n=" + std::to_string(n), rows + "1", rows + "4", 0.9, 0.25,
                        true});
        list.push_back({"legacy 4 threads (row kernels) vs its one-thread step (each pair once), n=" + std::to_string(n),
                        name("legacy", n, best, 1), name("legacy", n, best, 4), 0.0});
    }
    return list;
}
}  // namespace

int main(int argc, char** argv) {
    // Flags given on the command line come after these and win.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5", interleaving[] = "--benchmark_enable_random_interleaving=true",
         aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    int count = static_cast<int>(args.size());
    return orbavel::bench::runWithRatios(count, args.data(), ratios());
}
