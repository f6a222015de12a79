#include "game/content/tower_recipe.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/effect_recipes.h"
#include "game/content/projectile_recipes.h"
#include "game/content/recipe_parts.h"
#include "game/content/tower_defs.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/gameplay/gameplay_body.h"
#include "game/gameplay/gameplay_tower.h"
#include "game/gameplay/gameplay_tower_shooter.h"
#include "game/gameplay/round_recover_behavior.h"
#include "game/gameplay/round_spawn_behavior.h"

#include <string>

namespace Content
{

namespace
{

using Gameplay::GameplayTower;

constexpr std::string_view TOWER_ROOT_LAYER = "Tower";
constexpr std::string_view BODY_LAYER = "EnemyBody";
constexpr std::string_view AREA_LAYER = "EnemyArea";

void SetTowerNumbers(const TowerNumbersDef& def, GameplayTower& tower)
{
    tower.isActive = def.isActive;
    tower.baseMaxHp = def.baseMaxHp;
    tower.baseAttack = def.baseAttack;
    tower.hpRecover = def.hpRecover;
    tower.rebornTime = def.rebornTime;
    tower.checkWin = def.checkWin;
    tower.hideHpBar = def.hideHpBar;
    tower.hitGold = def.hitGold;
    tower.deadEffect = FindTemplate(EFFECT_FOLDER, def.deadEffect, "a tower");
    tower.deadAudio = ClipNamed(def.deadAudio);
}

void BoxOf(Engine::SceneObject& object, const BoxDef& def, bool trigger, float scale)
{
    auto& box = object.AddComponent<Engine::BoxCollider2D>();
    box.SetIsTrigger(trigger);
    // Sizes are given in world units; the object's own scale comes on top of the shape.
    box.SetSize(def.size / scale);
    box.SetOffset(def.offset / scale);
}

Engine::SpriteRenderer& BuildTowerBody(Engine::SceneObject& root, const TowerDef& def, GameplayTower& tower)
{
    Engine::SpriteRenderer& body = AddEmoji(root, "Body", def.art.art, def.art.artSize);
    Engine::SceneObject& object = body.GetSceneObject();
    object.SetLayer(BODY_LAYER);
    BoxOf(object, def.bodyCollider, true, def.art.artSize);
    object.AddComponent<Gameplay::GameplayBody>().unitConfig = &tower;
    return body;
}

void BuildGun(Engine::SceneObject& parts, const GunDef& gun, GameplayTower& tower, const std::string& name)
{
    Engine::SceneObject& object = AddNode(parts, "Gun", gun.offset);
    object.SetLayer(AREA_LAYER);
    AddTriggerCircle(object, gun.radius);
    auto& shooter = object.AddComponent<Gameplay::GameplayTowerShooter>();
    shooter.towerConfig = &tower;
    shooter.arrowPrefab = FindTemplate(BULLET_FOLDER, gun.arrow, name);
    shooter.shootInterval = gun.shootInterval;
    shooter.shootAudio = ClipNamed(gun.shootAudio);
}

void BuildGuards(Engine::SceneObject& parts, const GuardsDef& guards, GameplayTower& tower,
                 const std::string& name)
{
    Engine::SceneObject& object = AddNode(parts, "Guards", Engine::Vector2::Zero());
    auto& spawner = object.AddComponent<Gameplay::RoundSpawnBehavior>();
    spawner.towerConfig = &tower;
    for (const std::string& guard : guards.spawnList)
    {
        spawner.spawnList.emplace_back(FindTemplate(ENEMY_MINION_FOLDER, guard, name));
    }
    int slot = 0;
    for (const Engine::Vector2& post : guards.posts)
    {
        spawner.spawnPos.emplace_back(&AddNode(object, "Post" + std::to_string(slot++), post));
    }
}

void BuildBar(Engine::SceneObject& root, const TowerDef::HpBar& def, GameplayTower& tower)
{
    const Engine::Sprite* white =
        Engine::Graphics::FindSprite(std::string(Engine::BuiltinSprites::WHITE).c_str());
    auto makeStrip = [&](Engine::SceneObject& parent, const char* name, const Engine::Color& color)
    {
        Engine::SceneObject& strip = Engine::SceneObject::Create(name, &parent);
        auto& renderer = strip.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(Core::SortingLayers::EFFECTS);
        renderer.SetSprite(white);
        renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer.SetSize(def.size);
        renderer.SetColor(color);
        return &strip;
    };
    Engine::SceneObject* bar = makeStrip(root, "HpBar", def.background);
    bar->GetTransform().SetLocalPosition(def.offset);
    tower.bar = bar;
    // The fill's colour is the tower's to set (health or rebuilding) whenever it redraws the bar.
    tower.barFill = makeStrip(*bar, "Fill", Engine::Color::White());
}

void BuildFires(Engine::SceneObject& root, const TowerDef::Fires& fires, GameplayTower& tower)
{
    int index = 0;
    for (const Engine::Vector2& position : fires.positions)
    {
        Engine::SpriteRenderer& fire = AddEmoji(root, "Fire" + std::to_string(index++), fires.art.art,
                                                fires.art.artSize, Core::SortingLayers::EFFECTS);
        fire.GetTransform().SetLocalPosition(position);
        tower.fireList.emplace_back(&fire.GetSceneObject());
    }
}

void BuildTower(const TowerDef& def)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    root.SetLayer(TOWER_ROOT_LAYER);
    BoxOf(root, def.collider, false, 1.0f);
    auto& tower = root.AddComponent<GameplayTower>();
    SetTowerNumbers(def.tower, tower);

    Engine::SpriteRenderer& body = BuildTowerBody(root, def, tower);
    tower.sprite = &body;
    // The gun and the squad fall with the body; they are laid out in world units.
    Engine::SceneObject& parts = AddNode(body.GetSceneObject(), "Parts", Engine::Vector2::Zero());
    parts.GetTransform().SetLocalScale(1.0f / body.GetTransform().LocalScale());
    if (def.gun)
    {
        BuildGun(parts, *def.gun, tower, def.name);
    }
    if (def.guards)
    {
        BuildGuards(parts, *def.guards, tower, def.name);
    }
    tower.bodyCenter = &AddNode(root, "BodyCenter", def.bodyCenter);
    tower.deadSprite =
        &AddEmoji(root, "Ruin", def.ruin.art.art, def.ruin.art.artSize, Core::SortingLayers::GROUND);
    tower.deadSprite->GetTransform().SetLocalPosition(def.ruin.offset);
    tower.deadSprite->GetSceneObject().SetActive(false);
    BuildBar(root, def.hpBar, tower);
    BuildFires(root, def.fires, tower);
    if (def.recover)
    {
        root.AddComponent<Gameplay::RoundRecoverBehavior>().unitConfig = &tower;
    }
    Engine::Resources::Register(std::string(TOWER_FOLDER) + "/" + def.name, root);
}

} // namespace

void BuildTowerTemplates(const std::vector<TowerDef>& towers)
{
    for (const TowerDef& tower : towers)
    {
        BuildTower(tower);
    }
}

} // namespace Content
