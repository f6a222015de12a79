#pragma once

#include <memory>
#include <string>

namespace Engine
{
class PhysicsWorld;
}

namespace Content
{

/// What the scene holds besides the game itself.
struct GameSceneOptions
{
    /// The game's host of the service framework ("CorvexHost"), which logs the player in to the backend
    /// that `ProjectTarn::Corvex::TarnCorvexHost::UseBackend` names.
    bool online = false;
    /// The UI layer with every screen, whose battle screens keep the battle's time; without it the
    /// headless round driver keeps that time.
    bool screens = true;
};

/// The game built from the assets folder: the palette in use (palette.json), the physics world (from
/// physics.json), every template registered in the resource catalogue (effects.json, projectiles.json,
/// minions.json, towers.json, humans.json, levels.json, technologies.json, battle.json), the scene's
/// managers with their set-up (game.json, upgrades.json), camera and battlefield (game.json), the
/// rewarded-video gate `Core::AdsManager` (game.json), with `options.screens` the UI layer with every
/// screen (ui/index.json and the files it names, checked against the localisation table) or else the
/// headless round driver, and with `options.online` the framework's host. Make it after the engine host
/// and keep it while the game runs; the managers start with the first frame. A damaged or incomplete
/// asset throws `AssetError` before any template is built.
class GameScene
{
public:
    explicit GameScene(const std::string& assetsFolder, GameSceneOptions options = {});
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    Engine::PhysicsWorld& Physics() { return *_physics; }

private:
    std::unique_ptr<Engine::PhysicsWorld> _physics;
};

} // namespace Content
