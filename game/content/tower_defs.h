#pragma once

#include "engine/core/color.h"
#include "game/content/def_parts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Content
{

/// The numbers of a `GameplayTower`. An empty `deadEffect` or `deadAudio` stands for none.
struct TowerNumbersDef
{
    bool isActive = false;
    int32_t baseMaxHp = 0;
    int32_t baseAttack = 0;
    float hpRecover = 0.0f;
    float rebornTime = 0.0f;
    bool checkWin = false;
    bool hideHpBar = false;
    int32_t hitGold = 0;
    std::string deadEffect;
    std::string deadAudio;
};

/// A tower's gun: its range, mean interval, projectile, place (world units from the body) and sound.
struct GunDef
{
    float radius = 0.0f;
    float shootInterval = 0.0f;
    std::string arrow;
    Engine::Vector2 offset;
    std::string shootAudio;
};

/// A tower's guard squad: one enemy minion per post.
struct GuardsDef
{
    std::vector<std::string> spawnList;
    std::vector<Engine::Vector2> posts;
};

/// One tower template of assets/towers.json. Sizes and places are in world units.
struct TowerDef
{
    struct Ruin
    {
        EmojiDef art;
        Engine::Vector2 offset;
    };
    struct HpBar
    {
        Engine::Vector2 offset;
        Engine::Vector2 size;
        Engine::Color background;
    };
    struct Fires
    {
        EmojiDef art;
        std::vector<Engine::Vector2> positions;
    };

    std::string name;
    EmojiDef art;
    BoxDef collider;
    BoxDef bodyCollider;
    Engine::Vector2 bodyCenter;
    Ruin ruin;
    HpBar hpBar;
    Fires fires;
    TowerNumbersDef tower;
    std::optional<GunDef> gun;
    std::optional<GuardsDef> guards;
    /// The tower is healed in full every round.
    bool recover = false;
};

/// Reads the towers of assets/towers.json (each laid over "defaults"); their names join
/// `names.towers`. Effects, projectiles and minions must be read first.
std::vector<TowerDef> ParseTowers(const AssetValue& document, TemplateNames& names);

} // namespace Content
