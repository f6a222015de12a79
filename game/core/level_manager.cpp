#include "game/core/level_manager.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/common/object_pool.h"
#include "game/ui/ui_stage_panel.h"

#include <string>

namespace Core
{

float LevelManager::CurrentLevelBoost() const
{
    if (currentLevel < 0 || static_cast<size_t>(currentLevel) >= levelBoostList.size())
    {
        return 1.0f;
    }
    return levelBoostList[static_cast<size_t>(currentLevel)];
}

void LevelManager::LoadLevelConfig()
{
    levelList.clear();
    for (auto* level : Engine::Resources::LoadAll<Engine::SceneObject>(std::string(LEVEL_FOLDER) + "/"))
    {
        levelList.emplace_back(level);
    }
}

void LevelManager::LoadLevel(int32_t idx)
{
    Engine::TweenManager::KillAll();
    if (levelNode)
    {
        levelNode->DestroyChildrenImmediate();
    }
    if (ObjectPool* pool = ObjectPool::Instance())
    {
        pool->ClearPool();
    }
    if (!levelList.empty() && levelNode)
    {
        const auto count = static_cast<int32_t>(levelList.size());
        // Indexes beyond the list wrap around, negative ones too.
        const Engine::Ref<Engine::SceneObject>& level =
            levelList[static_cast<size_t>((idx % count + count) % count)];
        if (level)
        {
            Engine::SceneObject::Instantiate(*level, levelNode.Get());
        }
    }
    if (BattleManager* battle = BattleManager::Instance())
    {
        battle->usedCost = 0;
        battle->ChangeCost(0);
    }
    if (UI::UIStagePanel* stage = UI::UIStagePanel::Instance())
    {
        stage->RefreshPanel();
    }
}

} // namespace Core
