#pragma once

#include "engine/core/color.h"
#include "engine/core/vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Content
{

class AssetValue;

/// The budgets of the `BattleManager`: per round, and the extra budget of a battle.
struct BattleManagerDef
{
    std::vector<int32_t> maxCostPerRound;
    int32_t defaultExtraMaxCost = 0;
};

/// The round timings of the `BattleRoundDriver`, in seconds.
struct RoundDriverDef
{
    float bannerTime = 0.0f;
    int32_t deployTime = 0;
    int32_t battleTime = 0;
};

/// The minion card of the battle deck: its layout (sizes in pixels of the reference resolution; the
/// icon's centre, the cost band along the bottom and the repeat counter in the top right corner as
/// shares of the card), colours, the `MinionCard` numbers and its summoning sound.
struct MinionCardDef
{
    std::string name;
    Engine::Vector2 size;
    /// The card's face: a sliced sprite of the art ("ui/button") in `color`.
    std::string sprite;
    Engine::Color color;
    Engine::Vector2 iconSize;
    Engine::Vector2 iconAnchor;
    float costBandHeight = 0.0f;
    /// The cost band's backing and the budget icon beside the cost.
    Engine::Color costBandColor;
    std::string costIcon;
    Engine::Vector2 repeatSize;
    float costFontSize = 0.0f;
    float repeatFontSize = 0.0f;
    Engine::Color repeatColor;
    float emptyCostTime = 0.0f;
    int32_t showRepeatTip = 0;
    int32_t costSaveDiscount = 0;
    std::string spawnAudio;
};

/// The battle set-up of assets/battle.json.
struct BattleDef
{
    BattleManagerDef battleManager;
    RoundDriverDef roundDriver;
    MinionCardDef minionCard;
};

/// Reads assets/battle.json.
BattleDef ParseBattle(const AssetValue& document);

} // namespace Content
