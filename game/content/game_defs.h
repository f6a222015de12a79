#pragma once

#include "engine/core/vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Content
{

class AssetValue;
struct TemplateNames;

/// What a new player starts with.
struct FreshGameDef
{
    int32_t currencyGold = 0;
    int32_t currencyHuman = 0;
    int32_t prisonLevel = 0;
    std::vector<std::string> deckList;
    std::vector<std::string> unlockedCardList;
    bool damageShow = false;
    bool mute = false;
};

/// The set-up of the `GameManager`.
struct GameManagerDef
{
    FreshGameDef freshGame;
    int32_t initMaxHuman = 0;
    int32_t maxCountPerPrisonLevel = 0;
    int32_t gachaCost = 0;
    int32_t goldPerHuman = 0;
    int32_t idleGoldPerHuman = 0;
    std::vector<int32_t> minionUpgradeShardList;
    float starUpgradePropMinionAtk = 0.0f;
    float starUpgradePropMinionMaxHp = 0.0f;
    float idleIncomeSeconds = 0.0f;
    float idleIncomeMaxAwaySeconds = 0.0f;
    int32_t bigMinionCost = 0;
};

/// The battle camera: the world width it shows, its drag and its range in x, and where it starts.
struct CameraDef
{
    float targetWidth = 0.0f;
    /// The widest screen shape (width ÷ height) the camera keeps that width on; 0 for every shape.
    float maxAspect = 0.0f;
    float dragSpeed = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    Engine::Vector2 position;
};

/// The music and effects volumes and the names of the game-wide sounds.
struct AudioDef
{
    float musicVolume = 0.0f;
    float effectsVolume = 0.0f;
    std::string menuBgm;
    std::string battleBgm;
    std::string clickBtnAudio;
};

/// An area of the battlefield: its centre and size in world units.
struct AreaDef
{
    Engine::Vector2 center;
    Engine::Vector2 size;
};

/// The battlefield: the ground, the zone summoned minions appear in, the player's base and the node
/// under which level maps are placed.
struct BattlefieldDef
{
    AreaDef ground;
    AreaDef spawnZone;
    Engine::Vector2 playerObject;
    Engine::Vector2 levelNode;
};

/// The rewarded-video gate.
struct AdsDef
{
    /// Extra log lines about the ad SDK and each video.
    bool testMode = false;
};

/// The game-wide set-up of assets/game.json.
struct GameDef
{
    GameManagerDef gameManager;
    CameraDef camera;
    AudioDef audio;
    BattlefieldDef battlefield;
    AdsDef ads;
};

/// Reads assets/game.json. Minions must be read first.
GameDef ParseGame(const AssetValue& document, const TemplateNames& names);

} // namespace Content
