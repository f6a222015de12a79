#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/app/battle_run.h"
#include "game/app/tarn_app.h"
#include "game/content/asset_error.h"
#include "game/content/game_scene.h"

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv, argv + argc);
    std::unique_ptr<Content::GameScene> game;
    ProjectTarn::TarnApp app;
    app.SetSceneBuilder(
        [&game](const ProjectTarn::AppOptions& options)
        {
            try
            {
                game = std::make_unique<Content::GameScene>(Engine::Application::AssetsPath(),
                                                            Content::GameSceneOptions{.online = true});
            }
            catch (const Content::AssetError& error)
            {
                // Without its content there is no game to play.
                Engine::Log::Error(error.Message());
                Engine::Application::Quit();
                return;
            }
            if (options.battle)
            {
                ProjectTarn::StartBattleRun(*options.battle);
            }
        });
    return app.Run(args);
}
