#include "game/content/behaviour_recipes.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/content/asset_json.h"
#include "game/content/effect_recipes.h"
#include "game/content/projectile_recipes.h"
#include "game/content/recipe_parts.h"
#include "game/gameplay/attack_behavior.h"
#include "game/gameplay/cost_save_behavior.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/pick_up_human_behavior.h"
#include "game/gameplay/shoot_behaviour.h"
#include "game/gameplay/sight_behavior.h"
#include "game/gameplay/spawn_behavior.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Content
{

namespace
{

using Gameplay::GameplayMinion;
using nlohmann::json;

constexpr std::string_view PLAYER_AREA_LAYER = "MinionArea";
constexpr std::string_view ENEMY_AREA_LAYER = "EnemyArea";
constexpr std::string_view PICK_UP_AREA_LAYER = "HumanPickUp";
constexpr std::string_view MELEE = "melee";
constexpr std::string_view SHOOT = "shoot";

Engine::SceneObject& AddArea(Engine::SceneObject& root, const char* name, std::string_view layer,
                             float radius)
{
    Engine::SceneObject& area = Engine::SceneObject::Create(name, &root);
    area.SetLayer(layer);
    AddTriggerCircle(area, radius);
    return area;
}

void AddMelee(Engine::SceneObject& area, const json& values, GameplayMinion& minion)
{
    auto& melee = area.AddComponent<Gameplay::AttackBehavior>();
    melee.minionConfig = &minion;
    melee.attackEffect = FindTemplate(EFFECT_FOLDER, Read<std::string>(values, "attackEffect", {}),
                                      minion.GetSceneObject().Name());
    melee.attackRange = Read(values, "attackRange", melee.attackRange);
    melee.attackTime = Read(values, "attackTime", melee.attackTime);
    melee.deBuffExDamage = Read(values, "deBuffExDamage", melee.deBuffExDamage);
    melee.hitAudio = ReadClip(values, "hitAudio");
    melee.dieAfterAttack = Read(values, "dieAfterAttack", melee.dieAfterAttack);
    melee.aoeChance = Read(values, "aoeChance", melee.aoeChance);
    melee.aoeDamageModify = Read(values, "aoeDamageModify", melee.aoeDamageModify);
    melee.aoeSize = Read(values, "aoeSize", melee.aoeSize);
}

void AddShooter(Engine::SceneObject& root, Engine::SceneObject& area, const json& values,
                GameplayMinion& minion)
{
    auto& shooter = area.AddComponent<Gameplay::ShootBehaviour>();
    shooter.minionConfig = &minion;
    shooter.bulletPrefab =
        FindTemplate(BULLET_FOLDER, Read<std::string>(values, "bullet", {}), minion.GetSceneObject().Name());
    shooter.shootPos = &AddNode(root, "ShootPos", ReadVector2(values.value("shootPos", json())));
    shooter.shootAudio = ReadClip(values, "shootAudio");
}

void AddSpawner(Engine::SceneObject& root, const json& values, GameplayMinion& minion)
{
    auto& spawner = root.AddComponent<Gameplay::SpawnBehavior>();
    spawner.minionConfig = &minion;
    spawner.spawnInterval = Read(values, "spawnInterval", spawner.spawnInterval);
    int slot = 0;
    for (const json& position : values.value("spawnPos", json::array()))
    {
        spawner.spawnPos.emplace_back(
            &AddNode(root, "SpawnPos" + std::to_string(slot++), ReadVector2(position)));
    }
}

} // namespace

void AddMinionBehaviours(Engine::SceneObject& root, const json& entry)
{
    auto* minion = root.GetComponent<GameplayMinion>();
    if (minion == nullptr)
    {
        return;
    }
    const bool isEnemy = IsEnemySide(entry);
    const std::string_view areaLayer = isEnemy ? ENEMY_AREA_LAYER : PLAYER_AREA_LAYER;

    Engine::SceneObject& sight =
        AddArea(root, "Sight", areaLayer, Read(SectionOf(entry, "sight"), "radius", 1.0f));
    sight.AddComponent<Gameplay::SightBehavior>().minionConfig = minion;

    const std::string attack = Read<std::string>(entry, "attack", {});
    const json& range = SectionOf(entry, attack);
    if (attack == MELEE || attack == SHOOT)
    {
        Engine::SceneObject& area = AddArea(root, "Attack", areaLayer, Read(range, "radius", 1.0f));
        if (attack == MELEE)
        {
            AddMelee(area, range, *minion);
        }
        else
        {
            AddShooter(root, area, range, *minion);
        }
    }
    else
    {
        Engine::Log::Warning("Game assets: minion " + root.Name() + " has the unknown attack \"" + attack +
                             "\"");
    }

    if (!isEnemy)
    {
        Engine::SceneObject& pickUpArea = AddArea(root, "HumanPickUpArea", PICK_UP_AREA_LAYER,
                                                  Read(SectionOf(entry, "pickUp"), "radius", 0.3f));
        auto& pickUp = pickUpArea.AddComponent<Gameplay::PickUpHumanBehavior>();
        pickUp.minionConfig = minion;
        pickUp.pickUpPos = minion->pickUpHumanNode;
    }
    if (const auto costSave = entry.find("costSave"); costSave != entry.end())
    {
        const std::string type = Read<std::string>(*costSave, "minionType", {});
        root.AddComponent<Gameplay::CostSaveBehavior>().minionType =
            type == "Demon" ? Gameplay::MinionType::Demon : Gameplay::MinionType::None;
    }
    if (const auto spawn = entry.find("spawn"); spawn != entry.end())
    {
        AddSpawner(root, *spawn, *minion);
    }
}

void LinkSpawnBehaviours(const std::vector<Engine::SceneObject*>& templates, const std::vector<json>& entries)
{
    for (size_t i = 0; i < templates.size() && i < entries.size(); ++i)
    {
        auto* spawner = templates[i]->GetComponent<Gameplay::SpawnBehavior>();
        if (spawner == nullptr)
        {
            continue;
        }
        for (const json& name : SectionOf(entries[i], "spawn").value("spawnList", json::array()))
        {
            Engine::SceneObject* found = nullptr;
            for (Engine::SceneObject* candidate : templates)
            {
                if (name.is_string() && candidate->Name() == name.get<std::string>())
                {
                    found = candidate;
                    break;
                }
            }
            if (found == nullptr)
            {
                Engine::Log::Warning("Game assets: minion " + templates[i]->Name() +
                                     " releases the unknown minion " + name.dump());
            }
            spawner->spawnList.emplace_back(found);
        }
    }
}

} // namespace Content
