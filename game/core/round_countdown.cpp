#include "game/core/round_countdown.h"

#include "game/core/common/message_center.h"

namespace Core
{

void EndRoundBanner()
{
    Engine::Time::SetTimeScale(1.0f);
    MessageCenter::Dispatch(MessageCenter::MESSAGE_GAME_NEXT_ROUND);
}

} // namespace Core
