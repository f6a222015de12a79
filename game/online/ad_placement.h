#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ProjectTarn::Corvex
{

/// The game's rewarded-video placements on the backend. Each name is exactly the name of a placement
/// configured on the backend, and of the game's ad occasion of the same name.
enum class AdPlacement : int32_t
{
    DailyReward = 0,
    StartBattle = 1,
    ContinueBattle = 2,
    MoreRewardByWin = 3,
    MoreRewardByLose = 4,
    RefreshTechs = 5,
    Gacha = 6,
    Upgrade = 7,
};

/// One step of a rewarded video, as the backend counts it.
enum class AdActivity : int32_t
{
    Started = 0,
    Displayed = 1,
    Skipped = 2,
    Completed = 3,
};

/// The placement's name ("Gacha"); empty for a value that names no placement.
std::string_view AdPlacementName(AdPlacement placement);

/// The placement named exactly `name` (letter case counts), or none.
std::optional<AdPlacement> AdPlacementFromName(std::string_view name);

} // namespace ProjectTarn::Corvex
