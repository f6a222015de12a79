#include "game/core/level_manager.h"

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

} // namespace Core
