#pragma once

// Ours beside a baseline in one benchmark, so that on a shared, busy machine both meet the same load and
// one run of the program shows their ratio as a counter. They take turns within every iteration, each
// run once untimed just before its timed run, so that neither pays for the caches the other just filled.
#include <benchmark/benchmark.h>

#include <chrono>

namespace Bench
{

/// The wall-clock seconds `work()` takes.
template <class Work> double SecondsOf(Work&& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

/// Times `ours()` and `baseline()` once each per iteration (after an untimed run of each), calling
/// `tidy()` untimed after every run, and reports the mean milliseconds of each timed run ("ours_ms",
/// "baseline_ms") and "ratio", ours over baseline. Register the benchmark with `UseManualTime()`: its
/// time is then the two timed runs together.
template <class Ours, class Baseline, class Tidy>
void SideBySide(benchmark::State& state, Ours&& ours, Baseline&& baseline, Tidy&& tidy)
{
    const auto warmedSeconds = [&tidy](auto& work)
    {
        work();
        tidy();
        const double seconds = SecondsOf(work);
        tidy();
        return seconds;
    };
    double oursSeconds = 0.0;
    double baselineSeconds = 0.0;
    bool oursFirst = true;
    for (auto _ : state)
    {
        const double first = oursFirst ? warmedSeconds(ours) : warmedSeconds(baseline);
        const double second = oursFirst ? warmedSeconds(baseline) : warmedSeconds(ours);
        oursSeconds += oursFirst ? first : second;
        baselineSeconds += oursFirst ? second : first;
        oursFirst = !oursFirst;
        state.SetIterationTime(first + second);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds * 1e3 / iterations;
    state.counters["baseline_ms"] = baselineSeconds * 1e3 / iterations;
    state.counters["ratio"] = baselineSeconds > 0.0 ? oursSeconds / baselineSeconds : 0.0;
}

/// `SideBySide` with nothing to tidy between runs.
template <class Ours, class Baseline>
void SideBySide(benchmark::State& state, Ours&& ours, Baseline&& baseline)
{
    SideBySide(state, ours, baseline, [] {});
}

} // namespace Bench
