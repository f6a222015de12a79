#pragma once

#include "game/app/app_options.h"
#include "game/app/backend_connection.h"
#include "game/app/script.h"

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

/// The `tarn` program: reads the switches, checks that the game can start (its assets, the player's
/// data folder and save), opens a window (or runs headless with an offscreen picture), builds the
/// sprite atlas and the sound library, builds the scene, and runs frames, driven by the player or by a
/// `--script`. Whatever stops the start is one message and an exit code, before the save is touched.
///
/// The game plugs in through three hooks: the art recipe (what goes into the sprite atlas, called once
/// before the scene exists), the scene builder (called once, after the engine, atlas, sounds,
/// localisation and ad stand-in are ready, before the first frame; it may throw: a `StartupError`
/// ends the run with its code, any other `Runtime::Exception` as a start that failed) and the run's
/// end (called after the game has quit and saved, with whether the save reached the file; returns
/// the exit code the game asks for). Until the game sets its own, and always with `--showcase`, the
/// program shows the art showcase.
class TarnApp
{
public:
    using ArtRecipe =
        std::function<void(Engine::SpriteAtlasBuilder&, Engine::ITextRasterizer&, const AppOptions&)>;
    using SceneBuilder = std::function<void(const AppOptions&)>;
    using RunEnd = std::function<int(bool saved)>;

    TarnApp();

    void SetArtRecipe(ArtRecipe recipe) { _art = std::move(recipe); }
    void SetSceneBuilder(SceneBuilder builder) { _scene = std::move(builder); }
    void SetRunEnd(RunEnd end) { _end = std::move(end); }

    /// Runs the program; returns its exit code (see `ExitCode`). `args[0]` is the program's name.
    int Run(const std::vector<std::string>& args);

    /// The backend of the current run (see `BackendConnection`), at which `Run` points the game's backend
    /// client: there from when the scene is built (before its first frame, in which the game's parts
    /// start and read it) to the end of `Run`; null otherwise.
    const BackendEndpoint* Backend() const { return _backend ? &_backend->Endpoint() : nullptr; }

private:
    int Play(const AppOptions& options, std::vector<ScriptCommand> commands);

    ArtRecipe _art;
    SceneBuilder _scene;
    RunEnd _end;
    std::unique_ptr<BackendConnection> _backend;
};

} // namespace ProjectTarn
