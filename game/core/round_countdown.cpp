#include "game/core/round_countdown.h"

#include "game/core/common/message_center.h"
#include "game/core/field_pause.h"

namespace Core
{

void EndRoundBanner()
{
    FieldPause::Release(PauseReason::RoundBanner);
    MessageCenter::Dispatch(MessageCenter::MESSAGE_GAME_NEXT_ROUND);
}

void CancelRoundBanner()
{
    FieldPause::Release(PauseReason::RoundBanner);
}

} // namespace Core
