#include "game/gameplay/round_recover_behavior.h"

#include "game/gameplay/gameplay_unit.h"

namespace Gameplay
{

void RoundRecoverBehavior::Recover()
{
    if (unitConfig)
    {
        unitConfig->hp = unitConfig->maxHp;
    }
}

} // namespace Gameplay
