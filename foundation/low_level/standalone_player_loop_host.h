#pragma once

#include "foundation/low_level/player_loop_host.h"

#include <chrono>
#include <memory>
#include <optional>

namespace Dunmarrow::LowLevel
{

/// Type identities of the stand-alone host's phases.
namespace StandalonePhases
{
struct Initialization
{
};
struct EarlyUpdate
{
};
struct FixedUpdate
{
};
struct PreUpdate
{
};
struct Update
{
};
struct PreLateUpdate
{
};
struct PostLateUpdate
{
};
} // namespace StandalonePhases

/// A frame loop of our own for programs and tests that run without the engine: the seven phases with no
/// steps of their own, run a frame at a time by `RunFrame`; both clocks follow the machine's steady clock
/// from construction unless set; log lines go to standard error.
class StandalonePlayerLoopHost : public IPlayerLoopHost
{
public:
    StandalonePlayerLoopHost();

    PlayerLoopStep GetCurrentPlayerLoop() const override { return *_root; }
    void SetPlayerLoop(PlayerLoopStep root) override;
    std::type_index PhaseType(PlayerLoopPhase phase) const override;

    double RealtimeSinceStartup() const override;
    double Time() const override;
    /// Holds the real-time clock at `seconds` from now on.
    void SetRealtimeSinceStartup(double seconds) { _realtime = seconds; }
    /// Holds the game clock at `seconds` from now on.
    void SetTime(double seconds) { _time = seconds; }

    void LogWarning(std::string_view message) override;
    void LogError(std::string_view message) override;
    void LogException(const std::exception_ptr& error) override;

    /// Runs the installed tree once, depth first in list order: each step's native hook, its callback (a
    /// failure is logged and the frame goes on), then its children; a step with a loop condition repeats
    /// while the condition holds.
    void RunFrame();

private:
    std::shared_ptr<const PlayerLoopStep> _root;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::optional<double> _realtime;
    std::optional<double> _time;
};

} // namespace Dunmarrow::LowLevel
