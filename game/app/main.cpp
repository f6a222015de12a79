#include "engine/core/application.h"
#include "game/app/battle_run.h"
#include "game/app/tarn_app.h"
#include "game/content/game_scene.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv, argv + argc);
    std::unique_ptr<Content::GameScene> game;
    std::optional<ProjectTarn::BattleReport> battle;
    ProjectTarn::TarnApp app;
    app.SetSceneBuilder(
        [&](const ProjectTarn::AppOptions& options)
        {
            game = std::make_unique<Content::GameScene>(Engine::Application::AssetsPath(),
                                                        Content::GameSceneOptions{.online = true});
            if (options.battle)
            {
                ProjectTarn::StartBattleRun(*options.battle, battle.emplace());
            }
        });
    app.SetRunEnd(
        [&](bool saved)
        {
            if (!battle)
            {
                return ProjectTarn::ExitCode::DONE;
            }
            std::cout << battle->Line(saved) << std::endl;
            return battle->Finished() ? ProjectTarn::ExitCode::DONE : ProjectTarn::ExitCode::UNFINISHED;
        });
    return app.Run(args);
}
