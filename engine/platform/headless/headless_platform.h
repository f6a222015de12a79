#pragma once

#include "engine/core/engine_host.h"

#include <cstdint>
#include <memory>

namespace Engine
{

/// Set-up of a run without a window.
struct HeadlessOptions
{
    /// Real seconds each frame is taken to last.
    double frameSeconds = 1.0 / 60.0;
    /// Seed of the runtime library's game random source.
    uint64_t seed = 0x5EED;
};

/// Runs frames without a window at a fixed frame time, as fast as the machine allows, with the game
/// random source reseeded: the same seed and inputs give the same run. The game's tests and
/// `tarn --headless` use it.
class HeadlessPlatform
{
public:
    explicit HeadlessPlatform(HeadlessOptions options = {});
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    EngineHost& Host() { return *_host; }
    Scene& GetScene() { return _host->GetScene(); }
    const HeadlessOptions& Options() const { return _options; }

    /// Runs up to `count` frames, fewer when the program asks to quit (it then shuts down). Returns
    /// how many frames ran.
    int64_t RunFrames(int64_t count);
    /// Runs frames until `seconds` of real (unscaled) frame time have passed.
    int64_t RunFor(double seconds);

private:
    HeadlessOptions _options;
    std::unique_ptr<EngineHost> _host;
};

} // namespace Engine
