#include "engine/core/application.h"
#include "game/app/battle_run.h"
#include "game/app/tarn_app.h"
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
            game = std::make_unique<Content::GameScene>(Engine::Application::AssetsPath());
            if (options.battle)
            {
                ProjectTarn::StartBattleRun(*options.battle);
            }
        });
    return app.Run(args);
}
