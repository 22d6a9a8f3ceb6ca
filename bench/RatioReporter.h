#pragma once
// The console report, then one "ratio" line per figure a target is set for: a benchmark's time
// against another's or against a fixed anchor measured elsewhere (given in milliseconds). Repeated
// runs count by their fastest (or their median when only aggregates are reported), which a busy
// host disturbs least. scripts/run-benchmarks.sh gathers
// the lines at the end of `make bench`.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace orbavel::bench {

struct Ratio {
    std::string label;
    std::variant<std::string, double> slower;  // a benchmark's name, or an anchor in milliseconds
    std::string faster;                        // a benchmark's name
    double target;                             // the ratio wanted, at least; 0 shows a figure without one
    double scale = 1.0;                        // 1 / threads turns a speed-up into an efficiency
    bool percent = false;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular), ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single runs count, and the medians of repeated ones when only aggregates are reported.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
            std::string name = run.run_name.str();
            if (const auto suffix = name.rfind("/real_time"); suffix != std::string::npos) name.erase(suffix);
            const double ms = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto [entry, added] = fastest.try_emplace(name, ms);
            if (!added) entry->second = std::min(entry->second, ms);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios) {
            const double* faster = find(ratio.faster);
            const double* slower = std::holds_alternative<double>(ratio.slower) ? &std::get<double>(ratio.slower)
                                                                                : find(std::get<std::string>(ratio.slower));
            if (!faster || !slower) {
                std::printf("ratio %s: not measured\n", ratio.label.c_str());
                continue;
            }
            const double value = ratio.scale * *slower / *faster;
            if (ratio.target <= 0) {
                std::printf("ratio %s: %.2fx (no target)\n", ratio.label.c_str(), value);
                continue;
            }
            const char* verdict = value >= ratio.target ? "met" : "NOT met";
            if (ratio.percent)
                std::printf("ratio %s: %.0f %% (target >= %.0f %%, %s)\n", ratio.label.c_str(), 100 * value, 100 * ratio.target, verdict);
            else
                std::printf("ratio %s: %.2fx (target >= %.1fx, %s)\n", ratio.label.c_str(), value, ratio.target, verdict);
        }
        std::fflush(stdout);
    }

private:
    const double* find(const std::string& name) const {
        auto found = fastest.find(name);
        return found == fastest.end() ? nullptr : &found->second;
    }

    std::vector<Ratio> ratios;
    std::map<std::string, double> fastest;  // milliseconds per iteration
};

// BENCHMARK_MAIN with the ratio lines.
inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace orbavel::bench
