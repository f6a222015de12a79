#pragma once

#include "engine/core/engine_host.h"
#include "engine/platform/sdl/sdl_graphics_device.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine
{

/// Set-up of a windowed run.
struct SdlWindowOptions
{
    std::string title = "Tarn";
    /// Window size in screen points; 0 fits a portrait window (the reference shape) into the display.
    int width = 0;
    int height = 0;
    /// Seed of the runtime library's game random source.
    uint64_t seed = 0x5EED;
};

/// Runs the game in a resizable window: the window's events become `Input`, `Screen` and focus and
/// quit notifications of the engine host, and frames are drawn with the window's renderer.
class SdlPlatform
{
public:
    /// Opens the window; raises `Runtime::InvalidOperationException` when there is no display.
    explicit SdlPlatform(SdlWindowOptions options = {});
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    EngineHost& Host() { return *_host; }
    SdlGraphicsDevice& Device() { return *_device; }

    /// Takes the window's events since the last call (input, resizes, focus, the close button) and
    /// returns the real seconds since the last call.
    double PumpEvents();

private:
    void UpdateScreenSize();

    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlGraphicsDevice> _device;
    std::unique_ptr<EngineHost> _host;
    uint64_t _lastCounter = 0;
};

} // namespace Engine
