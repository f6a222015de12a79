#pragma once

#include "game/app/app_options.h"
#include "game/app/backend_connection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class ITextRasterizer;
class SpriteAtlasBuilder;
} // namespace Engine

namespace ProjectTarn
{

/// The `tarn` program: reads the switches, opens a window (or runs headless with an offscreen
/// picture), builds the sprite atlas and the sound library, builds the scene, and runs frames,
/// driven by the player or by a `--script`.
///
/// The game plugs in through two hooks: the art recipe (what goes into the sprite atlas, called once
/// before the scene exists) and the scene builder (called once, after the engine, atlas, sounds,
/// localisation and ad stand-in are ready, before the first frame). Until the game sets its own, and
/// always with `--showcase`, the program shows the art showcase.
class TarnApp
{
public:
    using ArtRecipe =
        std::function<void(Engine::SpriteAtlasBuilder&, Engine::ITextRasterizer&, const AppOptions&)>;
    using SceneBuilder = std::function<void(const AppOptions&)>;

    TarnApp();

    void SetArtRecipe(ArtRecipe recipe) { _art = std::move(recipe); }
    void SetSceneBuilder(SceneBuilder builder) { _scene = std::move(builder); }

    /// Runs the program; returns its exit code (0 done, 1 cannot start, 2 bad switch or script line,
    /// 3 a script command failed). `args[0]` is the program's name.
    int Run(const std::vector<std::string>& args);

    /// The backend of the current run (see `BackendConnection`), at which `Run` points the game's backend
    /// client; null outside `Run`.
    const BackendEndpoint* Backend() const { return _backend ? &_backend->Endpoint() : nullptr; }

private:
    ArtRecipe _art;
    SceneBuilder _scene;
    std::unique_ptr<BackendConnection> _backend;
};

} // namespace ProjectTarn
