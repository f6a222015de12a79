#pragma once

#include "engine/core/scene.h"

namespace Engine
{

/// Runs the engine: owns the scene, advances time and runs the frame loop once per `Tick`, delivers
/// focus changes and takes the program down. A platform (headless, SDL) drives one host; making a host
/// starts a fresh run (new scene, time at zero, the default frame loop, an empty catalogue).
class EngineHost
{
public:
    EngineHost();
    /// Shuts down if that has not happened yet.
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Scene& GetScene() { return _scene; }

    /// Runs one frame that lasted `realSeconds` of real time.
    void Tick(double realSeconds);
    /// The focus hooks, then `Application::FocusChanged`. Repeated values are ignored.
    void SetFocus(bool hasFocus);
    /// Whether `Application::Quit` was called.
    bool IsQuitRequested() const;
    /// Once: quit hooks of every active component, `Application::Quitting`, then the scene's teardown
    /// (disable and destroy hooks).
    void Shutdown();
    bool IsShutDown() const { return _shutDown; }

private:
    Scene _scene;
    Scene* _previousScene;
    bool _shutDown = false;
};

} // namespace Engine
