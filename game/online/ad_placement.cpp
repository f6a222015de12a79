#include "game/online/ad_placement.h"

#include "runtime/enum_names.h"

namespace ProjectTarn::Corvex
{
namespace
{

constexpr auto AD_PLACEMENT_NAMES = Runtime::IndexedEnumNames<AdPlacement, 8>(
    {"DailyReward", "StartBattle", "ContinueBattle", "MoreRewardByWin", "MoreRewardByLose", "RefreshTechs",
     "Gacha", "Upgrade"});

} // namespace

std::string_view AdPlacementName(AdPlacement placement)
{
    return Runtime::NameOfEnum(AD_PLACEMENT_NAMES, placement).value_or(std::string_view());
}

std::optional<AdPlacement> AdPlacementFromName(std::string_view name)
{
    return Runtime::EnumFromName(AD_PLACEMENT_NAMES, name);
}

} // namespace ProjectTarn::Corvex
