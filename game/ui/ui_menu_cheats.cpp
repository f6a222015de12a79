#include "engine/core/scene_object.h"
#include "game/core/common/saturating.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/ui_menu_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_top_panel.h"

#include <algorithm>

// The cheats of development and test builds. They change the progress directly, without the checks
// and the redraws of the ordinary paths, and only the unit cheat saves.

namespace UI
{
namespace CheatParts
{

/// Moves the current level to `level`, kept within the levels of the game, and redraws the stage
/// screen; the map is not rebuilt and the save point stays where it is.
void MoveToLevel(Core::LevelManager& levels, int32_t level)
{
    const int32_t last = levels.LevelCount() - 1;
    if (last < 0)
    {
        return;
    }
    levels.currentLevel = std::clamp(level, 0, last);
    if (UIStagePanel* stage = UIStagePanel::Instance())
    {
        stage->RefreshPanel();
    }
}

} // namespace CheatParts

void UIMenuPanel::CheatGold()
{
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->currencyGold = Core::SaturateToInt32(int64_t{game->currencyGold} + cheatGold);
    }
    if (UITopPanel* top = UITopPanel::Instance())
    {
        top->RefreshCurrency();
    }
}

void UIMenuPanel::CheatSkipWorld()
{
    Core::LevelManager* levels = Core::LevelManager::Instance();
    if (levels == nullptr)
    {
        return;
    }
    // The first level of the next world; past the last world's start, the game's last level.
    const std::vector<int32_t>& starts = levels->savePointLevelIdxList;
    const auto next = std::upper_bound(starts.begin(), starts.end(), levels->currentLevel);
    CheatParts::MoveToLevel(*levels, next != starts.end() ? *next : levels->LevelCount() - 1);
}

void UIMenuPanel::CheatSkipStage()
{
    if (Core::LevelManager* levels = Core::LevelManager::Instance())
    {
        CheatParts::MoveToLevel(*levels, levels->currentLevel + 1);
    }
}

void UIMenuPanel::CheatUnit()
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr)
    {
        return;
    }
    const size_t count = std::min(game->deckList.size(), CHEAT_UNIT_COUNT);
    for (size_t i = 0; i < count; ++i)
    {
        Engine::SceneObject* prefab = game->deckList[i].Get();
        auto* minion = prefab != nullptr ? prefab->GetComponent<Gameplay::GameplayMinion>() : nullptr;
        if (minion != nullptr)
        {
            minion->baseAttack = cheatUnitAttack;
            minion->baseMaxHp = cheatUnitMaxHp;
            minion->speed = cheatUnitSpeed;
        }
    }
    game->SaveData();
}

} // namespace UI
