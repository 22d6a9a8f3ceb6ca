// bench-libs: orbavel_simulation
// One gravity step of each engine: the literal loops of the rules beside the AVX2 path and the best
// path this CPU has (sixteen lanes with AVX-512) on one, two and four threads and on every core, at
// 256 to 8192 bodies. "pairs/s" counts the pairs each rule visits (ordered pairs for the realistic
// engine, unordered ones for the legacy engine). The ratio lines compare the best path on one core
// with the literal loop, two threads of the legacy law with one, and four threads with one.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <thread>

#include "RatioReporter.h"
#include "simulation/GravityKernels.h"

namespace {
using orbavel::BodyArrays;
using orbavel::GravityPath;
namespace Kernels = orbavel::GravityKernels;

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
            Kernels::stepLegacy(bodies, 0.051f, path, threads);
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
    for (const char* law : {"realistic", "legacy"})
        for (long n : {4096, 8192})
            list.push_back({std::string("4-thread efficiency, ") + law + " n=" + std::to_string(n), name(law, n, best, 1),
                            name(law, n, best, 4), 0.9, 0.25, true});
    return list;
}
}  // namespace

int main(int argc, char** argv) { return orbavel::bench::runWithRatios(argc, argv, ratios()); }
