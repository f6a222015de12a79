#include "game/content/projectile_recipes.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/content/asset_json.h"
#include "game/content/effect_recipes.h"
#include "game/content/recipe_parts.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_life_time.h"
#include "game/gameplay/gameplay_bullet.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Content
{

namespace
{

constexpr std::string_view PLAYER_BULLET_LAYER = "MinionBullet";
constexpr std::string_view ENEMY_BULLET_LAYER = "EnemyBullet";

Gameplay::GameplayBullet& AddBullet(Engine::SceneObject& root, bool isEnemy)
{
    if (isEnemy)
    {
        return root.AddComponent<Gameplay::GameplayEnemyBullet>();
    }
    return root.AddComponent<Gameplay::GameplayMinionBullet>();
}

void BuildBullet(const nlohmann::json& values)
{
    const std::string name = Read<std::string>(values, "name", "Bullet");
    const bool isEnemy = IsEnemySide(values);
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    root.SetLayer(isEnemy ? ENEMY_BULLET_LAYER : PLAYER_BULLET_LAYER);
    auto& body = root.AddComponent<Engine::Rigidbody2D>();
    body.SetGravityScale(Read(values, "gravityScale", 1.0f));
    body.SetFreezeRotation(true);
    AddTriggerCircle(root, Read(values, "radius", 0.1f));
    Gameplay::GameplayBullet& bullet = AddBullet(root, isEnemy);
    bullet.speed = Read(values, "speed", bullet.speed);
    bullet.deBuffExDamage = Read(values, "deBuffExDamage", bullet.deBuffExDamage);
    bullet.dontDestroyAfterHit = Read(values, "dontDestroyAfterHit", bullet.dontDestroyAfterHit);
    bullet.aoeChance = Read(values, "aoeChance", bullet.aoeChance);
    bullet.aoeDamageModify = Read(values, "aoeDamageModify", bullet.aoeDamageModify);
    bullet.aoeSize = Read(values, "aoeSize", bullet.aoeSize);
    auto& lifeTime = root.AddComponent<Core::ObjectLifeTime>();
    lifeTime.destroy = false;
    lifeTime.time = Read(values, "lifeTime", lifeTime.time);
    AddEmoji(root, "Picture", Read<std::string>(values, "art", {}), Read(values, "artSize", 1.0f),
             Core::SortingLayers::EFFECTS);
    Engine::Resources::Register(std::string(BULLET_FOLDER) + "/" + name, root);
}

} // namespace

void BuildProjectileTemplates(const nlohmann::json& projectiles)
{
    const nlohmann::json& defaults = SectionOf(projectiles, "defaults");
    for (const nlohmann::json& entry : projectiles.value("bullets", nlohmann::json::array()))
    {
        BuildBullet(Merged(defaults, entry));
    }
    for (const nlohmann::json& effect : projectiles.value("effects", nlohmann::json::array()))
    {
        BuildTimedEffect(effect, Read<std::string>(effect, "name", "Effect"));
    }
}

} // namespace Content
