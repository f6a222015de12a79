#include "engine/core/application.h"
#include "game/app/battle_run.h"
#include "game/app/tarn_app.h"
#include "game/autoplay/autoplay_bot.h"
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
    std::optional<Autoplay::AutoplayBot> bot;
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
    app.SetAutoplay(
        [&](const ProjectTarn::AppOptions& options)
        {
            bot.emplace(Autoplay::BotSettings{.seed = options.seed.value_or(0),
                                              .battles = options.battles.value_or(0)},
                        std::cout);
            return [&] { return bot->Next(); };
        });
    app.SetRunEnd(
        [&](bool saved)
        {
            if (bot)
            {
                bot->Finish();
                return bot->Stuck() ? ProjectTarn::ExitCode::UNFINISHED : ProjectTarn::ExitCode::DONE;
            }
            if (!battle)
            {
                return ProjectTarn::ExitCode::DONE;
            }
            std::cout << battle->Line(saved) << std::endl;
            return battle->Finished() ? ProjectTarn::ExitCode::DONE : ProjectTarn::ExitCode::UNFINISHED;
        });
    return app.Run(args);
}
