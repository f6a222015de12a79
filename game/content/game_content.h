#pragma once

#include "game/content/battle_defs.h"
#include "game/content/effect_defs.h"
#include "game/content/game_defs.h"
#include "game/content/human_defs.h"
#include "game/content/level_defs.h"
#include "game/content/minion_defs.h"
#include "game/content/projectile_defs.h"
#include "game/content/tech_defs.h"
#include "game/content/tower_defs.h"
#include "game/content/upgrade_defs.h"

#include <string>
#include <vector>

namespace Content
{

/// Every definition the game is built from, read from the asset files of the same names.
struct GameContent
{
    EffectsDef effects;
    ProjectilesDef projectiles;
    MinionsDef minions;
    std::vector<TowerDef> towers;
    HumansDef humans;
    LevelsDef levels;
    TechsDef techs;
    Core::UpgradeAmounts upgrades;
    BattleDef battle;
    GameDef game;
};

/// Reads and checks the game's content in `assetsFolder`, before anything of it is built: every field
/// present and of its kind, every name an entry refers to known. The first fault throws `AssetError`
/// naming its file and field.
GameContent LoadGameContent(const std::string& assetsFolder);

} // namespace Content
