#include "game/content/projectile_recipes.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/graphics.h"
#include "game/content/effect_recipes.h"
#include "game/content/projectile_defs.h"
#include "game/content/recipe_parts.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_life_time.h"
#include "game/gameplay/gameplay_bullet.h"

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

void BuildBullet(const BulletDef& def)
{
    const bool isEnemy = def.side == Core::MinionGroup::Enemy;
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    root.SetLayer(isEnemy ? ENEMY_BULLET_LAYER : PLAYER_BULLET_LAYER);
    auto& body = root.AddComponent<Engine::Rigidbody2D>();
    body.SetGravityScale(def.gravityScale);
    body.SetFreezeRotation(true);
    AddTriggerCircle(root, def.radius);
    Gameplay::GameplayBullet& bullet = AddBullet(root, isEnemy);
    bullet.speed = def.speed;
    bullet.deBuffExDamage = def.deBuffExDamage;
    bullet.dontDestroyAfterHit = def.dontDestroyAfterHit;
    bullet.aoeChance = def.aoeChance;
    bullet.aoeDamageModify = def.aoeDamageModify;
    bullet.aoeSize = def.aoeSize;
    auto& lifeTime = root.AddComponent<Core::ObjectLifeTime>();
    lifeTime.destroy = false;
    lifeTime.time = def.lifeTime;
    AddPicture(root, Engine::Graphics::FindSprite(def.sprite.c_str()), def.artSize);
    Engine::Resources::Register(std::string(BULLET_FOLDER) + "/" + def.name, root);
}

} // namespace

void BuildProjectileTemplates(const ProjectilesDef& projectiles)
{
    for (const BulletDef& bullet : projectiles.bullets)
    {
        BuildBullet(bullet);
    }
    for (const TimedEffectDef& effect : projectiles.effects)
    {
        BuildTimedEffect(effect);
    }
}

} // namespace Content
