#pragma once

#include "runtime/frame_loop_step.h"

#include <exception>
#include <memory>
#include <string_view>

namespace Dunmarrow::LowLevel
{

/// What the frame-loop tools need from the engine they run in: its frame-loop tree (phases named by
/// `Runtime::FrameLoopPhases`), its two clocks and its log. The engine implements it and installs it with
/// `PlayerLoopHost::Set` at start-up; until then a `StandalonePlayerLoopHost` answers. Everything runs on
/// the main thread.
class IPlayerLoopHost
{
public:
    virtual ~IPlayerLoopHost() = default;

    /// A copy of the installed tree: a root without type whose children are the phases.
    virtual Runtime::FrameLoopStep GetCurrentPlayerLoop() const = 0;
    /// Installs a whole new tree; a frame that is running finishes with the tree it began with.
    virtual void SetPlayerLoop(Runtime::FrameLoopStep root) = 0;

    /// Real time since start-up in seconds, unaffected by the time scale and by the device clock.
    virtual double RealtimeSinceStartup() const = 0;
    /// Game time in seconds: scaled time since start-up, frozen while the time scale is 0.
    virtual double Time() const = 0;

    /// The engine's log.
    virtual void LogWarning(std::string_view message) = 0;
    virtual void LogError(std::string_view message) = 0;
    virtual void LogException(const std::exception_ptr& error) = 0;
};

/// The process-wide engine host of the frame-loop tools.
class PlayerLoopHost
{
public:
    PlayerLoopHost() = delete;

    /// The installed host, or a stand-alone one made at first use.
    static IPlayerLoopHost& Current();
    /// Installs `host`; null puts a fresh stand-alone host in its place.
    static void Set(std::shared_ptr<IPlayerLoopHost> host);
};

} // namespace Dunmarrow::LowLevel
