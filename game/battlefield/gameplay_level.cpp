#include "game/battlefield/gameplay_level.h"

#include "engine/core/scene_object.h"
#include "game/battlefield/gameplay_human.h"
#include "game/core/message_center.h"

namespace Gameplay
{

void GameplayLevel::OnEnable()
{
    Core::MessageCenter::AddListener(Core::MessageCenter::MESSAGE_GAME_NEXT_ROUND, this,
                                     &GameplayLevel::ReleaseHumans);
}

void GameplayLevel::OnDisable()
{
    Core::MessageCenter::RemoveListener(Core::MessageCenter::MESSAGE_GAME_NEXT_ROUND, this,
                                        &GameplayLevel::ReleaseHumans);
}

void GameplayLevel::ReleaseHumans()
{
    if (_humansReleased)
    {
        return;
    }
    _humansReleased = true;
    for (GameplayHuman* human : GetComponentsInChildren<GameplayHuman>())
    {
        human->DoJumpAnim();
    }
}

} // namespace Gameplay
