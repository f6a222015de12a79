#pragma once

#include "foundation/low_level/player_loop_host.h"

namespace ProjectTarn::Corvex
{

/// The frame-loop tools' view of the running engine: `Engine::FrameLoop` as `PlayerLoopStep` trees
/// (the engine's own steps keep their native hooks and loop conditions both ways), the phases as the
/// tag types of `Engine::FrameLoopPhases`, the clocks of `Engine::Time` and the engine's log. Holds no
/// state, so it follows whichever tree the engine has installed.
class EnginePlayerLoopHost final : public Dunmarrow::LowLevel::IPlayerLoopHost
{
public:
    Dunmarrow::LowLevel::PlayerLoopStep GetCurrentPlayerLoop() const override;
    /// Takes effect from the engine's next frame.
    void SetPlayerLoop(Dunmarrow::LowLevel::PlayerLoopStep root) override;
    std::type_index PhaseType(Dunmarrow::LowLevel::PlayerLoopPhase phase) const override;

    /// The engine's real clock (in a headless run, the sum of its fixed frame times).
    double RealtimeSinceStartup() const override;
    /// Scaled time at the start of the frame (of the fixed step while fixed updates run).
    double Time() const override;

    void LogWarning(std::string_view message) override;
    void LogError(std::string_view message) override;
    void LogException(const std::exception_ptr& error) override;
};

} // namespace ProjectTarn::Corvex
