#include "game/ui/reward_info.h"

namespace ProjectTarn
{

std::string RewardInfo::ToString() const
{
    return "Stone: " + std::to_string(Stone) + ", Gold: " + std::to_string(Gold);
}

} // namespace ProjectTarn
