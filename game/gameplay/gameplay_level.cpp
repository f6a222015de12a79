#include "game/gameplay/gameplay_level.h"

#include "engine/core/scene_object.h"
#include "game/core/common/message_center.h"
#include "game/gameplay/gameplay_human.h"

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
