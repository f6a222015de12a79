#include "game/content/behaviour_recipes.h"

#include "engine/core/scene_object.h"
#include "game/content/effect_recipes.h"
#include "game/content/minion_defs.h"
#include "game/content/projectile_recipes.h"
#include "game/content/recipe_parts.h"
#include "game/gameplay/attack_behavior.h"
#include "game/gameplay/cost_save_behavior.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/pick_up_human_behavior.h"
#include "game/gameplay/shoot_behaviour.h"
#include "game/gameplay/sight_behavior.h"
#include "game/gameplay/spawn_behavior.h"

#include <string>
#include <variant>

namespace Content
{

namespace
{

using Gameplay::GameplayMinion;

constexpr std::string_view PLAYER_AREA_LAYER = "MinionArea";
constexpr std::string_view ENEMY_AREA_LAYER = "EnemyArea";
constexpr std::string_view PICK_UP_AREA_LAYER = "HumanPickUp";

Engine::SceneObject& AddArea(Engine::SceneObject& root, const char* name, std::string_view layer,
                             float radius)
{
    Engine::SceneObject& area = Engine::SceneObject::Create(name, &root);
    area.SetLayer(layer);
    AddTriggerCircle(area, radius);
    return area;
}

/// Adds the melee or shooting range of `attack` to `root`.
struct AttackArea
{
    Engine::SceneObject& root;
    std::string_view layer;
    GameplayMinion& minion;

    void operator()(const MeleeDef& def) const
    {
        Engine::SceneObject& area = AddArea(root, "Attack", layer, def.radius);
        auto& melee = area.AddComponent<Gameplay::AttackBehavior>();
        melee.minionConfig = &minion;
        melee.attackEffect = FindTemplate(EFFECT_FOLDER, def.attackEffect, root.Name());
        melee.attackRange = def.attackRange;
        melee.attackTime = def.attackTime;
        melee.deBuffExDamage = def.deBuffExDamage;
        melee.hitAudio = ClipNamed(def.hitAudio);
        melee.dieAfterAttack = def.dieAfterAttack;
        melee.aoeChance = def.aoeChance;
        melee.aoeDamageModify = def.aoeDamageModify;
        melee.aoeSize = def.aoeSize;
    }

    void operator()(const ShootDef& def) const
    {
        Engine::SceneObject& area = AddArea(root, "Attack", layer, def.radius);
        auto& shooter = area.AddComponent<Gameplay::ShootBehaviour>();
        shooter.minionConfig = &minion;
        shooter.bulletPrefab = FindTemplate(BULLET_FOLDER, def.bullet, root.Name());
        shooter.shootPos = &AddNode(root, "ShootPos", def.shootPos);
        shooter.shootAudio = ClipNamed(def.shootAudio);
    }
};

void AddSpawner(Engine::SceneObject& root, const SpawnDef& def, GameplayMinion& minion)
{
    auto& spawner = root.AddComponent<Gameplay::SpawnBehavior>();
    spawner.minionConfig = &minion;
    spawner.spawnInterval = def.spawnInterval;
    int slot = 0;
    for (const Engine::Vector2& position : def.spawnPos)
    {
        spawner.spawnPos.emplace_back(&AddNode(root, "SpawnPos" + std::to_string(slot++), position));
    }
}

} // namespace

void AddMinionBehaviours(Engine::SceneObject& root, const MinionDef& def)
{
    auto* minion = root.GetComponent<GameplayMinion>();
    if (minion == nullptr)
    {
        return;
    }
    const std::string_view areaLayer =
        def.side == Core::MinionGroup::Enemy ? ENEMY_AREA_LAYER : PLAYER_AREA_LAYER;

    Engine::SceneObject& sight = AddArea(root, "Sight", areaLayer, def.sightRadius);
    sight.AddComponent<Gameplay::SightBehavior>().minionConfig = minion;
    std::visit(AttackArea{root, areaLayer, *minion}, def.attack);

    if (def.pickUpRadius)
    {
        Engine::SceneObject& pickUpArea =
            AddArea(root, "HumanPickUpArea", PICK_UP_AREA_LAYER, *def.pickUpRadius);
        auto& pickUp = pickUpArea.AddComponent<Gameplay::PickUpHumanBehavior>();
        pickUp.minionConfig = minion;
        pickUp.pickUpPos = minion->pickUpHumanNode;
    }
    if (def.costSave)
    {
        root.AddComponent<Gameplay::CostSaveBehavior>().minionType = *def.costSave;
    }
    if (def.spawn)
    {
        AddSpawner(root, *def.spawn, *minion);
    }
}

} // namespace Content
