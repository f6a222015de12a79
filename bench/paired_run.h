#pragma once

// Ours beside a baseline in one benchmark: both are timed on every iteration, one right after the other, so
// that on a shared machine they meet the same load, and the ratio comes out of a single run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace Bench
{

/// Which way the ratio counter reads.
enum class Ratio
{
    /// Ours' time over the baseline's: below 1 is faster than the baseline.
    Time,
    /// The baseline's time over ours', that is ours' throughput over the baseline's: above 1 is faster.
    Throughput,
};

/// Runs `ours()` and `baseline()` once per iteration, taking turns at going first. The benchmark's time is
/// ours' (register it with `UseManualTime()`); the counter `name` is the median of the per-iteration ratios,
/// which a burst of load on one side moves less than a ratio of sums would, and "baseline" is the
/// baseline's mean time per iteration.
template <typename Ours, typename Baseline>
void RunPaired(benchmark::State& state, const std::string& name, Ratio ratio, Ours&& ours,
               Baseline&& baseline)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto& work)
    {
        const auto begin = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    std::vector<double> ratios;
    double baselineSeconds = 0;
    bool oursFirst = true;
    for (auto _ : state)
    {
        double oursTime = 0;
        double baselineTime = 0;
        if (oursFirst)
        {
            oursTime = timed(ours);
            baselineTime = timed(baseline);
        }
        else
        {
            baselineTime = timed(baseline);
            oursTime = timed(ours);
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(oursTime);
        baselineSeconds += baselineTime;
        ratios.push_back(ratio == Ratio::Time ? oursTime / baselineTime : baselineTime / oursTime);
    }
    if (ratios.empty())
    {
        return;
    }
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    state.counters[name] = *middle;
    state.counters["baseline"] = benchmark::Counter(baselineSeconds, benchmark::Counter::kAvgIterations);
}

} // namespace Bench
