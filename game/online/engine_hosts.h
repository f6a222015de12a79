#pragma once

namespace ProjectTarn::Corvex
{

/// Connects the framework and its frame-loop tools to the running engine, for the whole process.
class EngineHosts
{
public:
    EngineHosts() = delete;

    /// Points the settings assets at `Engine::Application::AssetsPath()`, installs an `EngineCorvexHost`
    /// and an `EngineDeviceInfo`, and gives the frame-loop tools the engine's own frame loop, clocks and
    /// log. Call once the application's facts are configured and before the scene holding a
    /// `CorvexHostComponent` is built.
    static void Install();
    /// Puts the stand-alone hosts back, so that nothing logs into the engine once it is gone. Call
    /// after the engine has shut down.
    static void Uninstall();
};

} // namespace ProjectTarn::Corvex
