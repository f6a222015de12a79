#pragma once

#include "game/app/app_options.h"

#include <memory>
#include <string>

namespace Engine
{
class EngineHost;
class HeadlessPlatform;
class IGraphicsDevice;
class ITextRasterizer;
class SdlAudioDevice;
class SdlGraphicsDevice;
class SdlPlatform;
class SilentAudioDevice;
} // namespace Engine

namespace ProjectTarn
{

/// The engine, its platform and the drawing and sound services for one run of `tarn`, torn down in
/// the right order (the scene before the services its components use): a window with sound, or with
/// `--headless` a fixed frame time, an offscreen picture and no sound.
class AppSession
{
public:
    /// Throws `Runtime::InvalidOperationException` when the window or the picture cannot be made.
    AppSession(const AppOptions& options, Engine::ITextRasterizer& rasterizer);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    Engine::IGraphicsDevice& Device();
    Engine::EngineHost& Host();
    bool Windowed() const { return _window != nullptr; }

    /// Waits for the next frame's input; returns the frame's real length.
    double BeginFrame();
    void Draw();
    void Present();
    /// Draws the current frame into a PNG file; returns "" or why it failed.
    std::string Screenshot(const std::string& path);

private:
    std::unique_ptr<Engine::SilentAudioDevice> _silent;
    std::unique_ptr<Engine::SdlAudioDevice> _sound;
    std::unique_ptr<Engine::SdlGraphicsDevice> _offscreen;
    std::unique_ptr<Engine::HeadlessPlatform> _headless;
    std::unique_ptr<Engine::SdlPlatform> _window;
};

} // namespace ProjectTarn
