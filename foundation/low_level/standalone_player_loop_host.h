#pragma once

#include "foundation/low_level/player_loop_host.h"
#include "runtime/frame_loop_runner.h"

#include <chrono>
#include <optional>

namespace Dunmarrow::LowLevel
{

/// A frame loop of our own for programs and tests that run without the engine: the phases of
/// `Runtime::FrameLoopPhases` with no steps of their own, run a frame at a time by `RunFrame`; both
/// clocks follow the machine's steady clock from construction unless set; log lines go to standard error.
class StandalonePlayerLoopHost : public IPlayerLoopHost
{
public:
    StandalonePlayerLoopHost();
    StandalonePlayerLoopHost(const StandalonePlayerLoopHost&) = delete;
    StandalonePlayerLoopHost& operator=(const StandalonePlayerLoopHost&) = delete;

    Runtime::FrameLoopStep GetCurrentPlayerLoop() const override { return _loop.Current(); }
    void SetPlayerLoop(Runtime::FrameLoopStep root) override { _loop.SetCurrent(std::move(root)); }

    double RealtimeSinceStartup() const override;
    double Time() const override;
    /// Holds the real-time clock at `seconds` from now on.
    void SetRealtimeSinceStartup(double seconds) { _realtime = seconds; }
    /// Holds the game clock at `seconds` from now on.
    void SetTime(double seconds) { _time = seconds; }

    void LogWarning(std::string_view message) override;
    void LogError(std::string_view message) override;
    void LogException(const std::exception_ptr& error) override;

    /// Runs the installed tree once (`Runtime::FrameLoopRunner::Run`); a failing step callback goes to
    /// `LogException` and the frame goes on.
    void RunFrame() { _loop.Run(); }

private:
    Runtime::FrameLoopRunner _loop;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::optional<double> _realtime;
    std::optional<double> _time;
};

} // namespace Dunmarrow::LowLevel
