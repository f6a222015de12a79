#pragma once

// Ours beside baselines in one benchmark: all are timed on every iteration, one right after the other, so
// that on a shared machine they meet the same load, and the ratios come out of a single run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Bench
{

/// Which way the ratio counters read.
enum class Ratio
{
    /// Ours' time over the baseline's: below 1 is faster than the baseline.
    Time,
    /// The baseline's time over ours', that is ours' throughput over the baseline's: above 1 is faster.
    Throughput,
};

/// A baseline and the name its counters go by.
struct Baseline
{
    std::string name;
    std::function<void()> run;
};

/// Runs `ours()` and every baseline once per iteration, taking turns at going first. The benchmark's time is
/// ours' (register it with `UseManualTime()`). For each baseline, the counter "vs_<name>" is the median of
/// the per-iteration ratios, which a burst of load on one side moves less than a ratio of sums would, and
/// "<name>" is the baseline's mean time per iteration.
template <typename Ours>
void RunCompared(benchmark::State& state, Ratio ratio, Ours&& ours, const std::vector<Baseline>& baselines)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto& work)
    {
        const auto begin = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    const size_t contestants = baselines.size() + 1;
    std::vector<std::vector<double>> ratios(baselines.size());
    std::vector<double> baselineSeconds(baselines.size());
    std::vector<double> times(contestants);
    size_t first = 0;
    for (auto _ : state)
    {
        // Contestant 0 is ours, contestant n the baseline n - 1.
        for (size_t turn = 0; turn < contestants; ++turn)
        {
            const size_t contestant = (first + turn) % contestants;
            times[contestant] = contestant == 0 ? timed(ours) : timed(baselines[contestant - 1].run);
        }
        first = (first + 1) % contestants;
        state.SetIterationTime(times[0]);
        for (size_t index = 0; index < baselines.size(); ++index)
        {
            baselineSeconds[index] += times[index + 1];
            ratios[index].push_back(ratio == Ratio::Time ? times[0] / times[index + 1]
                                                         : times[index + 1] / times[0]);
        }
    }
    for (size_t index = 0; index < baselines.size() && !ratios[index].empty(); ++index)
    {
        std::vector<double>& values = ratios[index];
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        state.counters["vs_" + baselines[index].name] = *middle;
        state.counters[baselines[index].name] =
            benchmark::Counter(baselineSeconds[index], benchmark::Counter::kAvgIterations);
    }
}

/// `RunCompared` with one baseline.
template <typename Ours, typename Run>
void RunPaired(benchmark::State& state, std::string name, Ratio ratio, Ours&& ours, Run&& baseline)
{
    RunCompared(state, ratio, ours, {Baseline{std::move(name), std::forward<Run>(baseline)}});
}

} // namespace Bench
