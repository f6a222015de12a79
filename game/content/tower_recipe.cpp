#include "game/content/tower_recipe.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/asset_json.h"
#include "game/content/effect_recipes.h"
#include "game/content/projectile_recipes.h"
#include "game/content/recipe_parts.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/gameplay/gameplay_body.h"
#include "game/gameplay/gameplay_tower.h"
#include "game/gameplay/gameplay_tower_shooter.h"
#include "game/gameplay/round_recover_behavior.h"
#include "game/gameplay/round_spawn_behavior.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Content
{

namespace
{

using Gameplay::GameplayTower;
using nlohmann::json;

constexpr std::string_view TOWER_ROOT_LAYER = "Tower";
constexpr std::string_view BODY_LAYER = "EnemyBody";
constexpr std::string_view AREA_LAYER = "EnemyArea";

void ReadTowerNumbers(const json& values, GameplayTower& tower)
{
    tower.isActive = Read(values, "isActive", tower.isActive);
    tower.baseMaxHp = Read(values, "baseMaxHp", tower.baseMaxHp);
    tower.baseAttack = Read(values, "baseAttack", tower.baseAttack);
    tower.hpRecover = Read(values, "hpRecover", tower.hpRecover);
    tower.rebornTime = Read(values, "rebornTime", tower.rebornTime);
    tower.checkWin = Read(values, "checkWin", tower.checkWin);
    tower.hideHpBar = Read(values, "hideHpBar", tower.hideHpBar);
    tower.hitGold = Read(values, "hitGold", tower.hitGold);
    tower.deadEffect = FindTemplate(EFFECT_FOLDER, Read<std::string>(values, "deadEffect", {}), "a tower");
    tower.deadAudio = ReadClip(values, "deadAudio");
}

void BoxOf(Engine::SceneObject& object, const json& values, bool trigger, float scale)
{
    auto& box = object.AddComponent<Engine::BoxCollider2D>();
    box.SetIsTrigger(trigger);
    // Sizes are given in world units; the object's own scale comes on top of the shape.
    box.SetSize(ReadVector2(values.value("size", json()), Engine::Vector2::One()) / scale);
    box.SetOffset(ReadVector2(values.value("offset", json())) / scale);
}

Engine::SpriteRenderer& BuildBody(Engine::SceneObject& root, const json& entry, GameplayTower& tower)
{
    const float size = Read(entry, "artSize", 1.0f);
    Engine::SpriteRenderer& body = AddEmoji(root, "Body", Read<std::string>(entry, "art", {}), size);
    Engine::SceneObject& object = body.GetSceneObject();
    object.SetLayer(BODY_LAYER);
    BoxOf(object, SectionOf(entry, "bodyCollider"), true, size);
    object.AddComponent<Gameplay::GameplayBody>().unitConfig = &tower;
    return body;
}

void BuildGun(Engine::SceneObject& parts, const json& gun, GameplayTower& tower, const std::string& name)
{
    Engine::SceneObject& object = AddNode(parts, "Gun", ReadVector2(gun.value("offset", json())));
    object.SetLayer(AREA_LAYER);
    AddTriggerCircle(object, Read(gun, "radius", 1.0f));
    auto& shooter = object.AddComponent<Gameplay::GameplayTowerShooter>();
    shooter.towerConfig = &tower;
    shooter.arrowPrefab = FindTemplate(BULLET_FOLDER, Read<std::string>(gun, "arrow", {}), name);
    shooter.shootInterval = Read(gun, "shootInterval", shooter.shootInterval);
    shooter.shootAudio = ReadClip(gun, "shootAudio");
}

void BuildGuards(Engine::SceneObject& parts, const json& guards, GameplayTower& tower,
                 const std::string& name)
{
    Engine::SceneObject& object = AddNode(parts, "Guards", Engine::Vector2::Zero());
    auto& spawner = object.AddComponent<Gameplay::RoundSpawnBehavior>();
    spawner.towerConfig = &tower;
    for (const json& guard : guards.value("spawnList", json::array()))
    {
        spawner.spawnList.emplace_back(FindTemplate(
            ENEMY_MINION_FOLDER, guard.is_string() ? guard.get<std::string>() : std::string(), name));
    }
    int slot = 0;
    for (const json& post : guards.value("posts", json::array()))
    {
        spawner.spawnPos.emplace_back(&AddNode(object, "Post" + std::to_string(slot++), ReadVector2(post)));
    }
}

void BuildBar(Engine::SceneObject& root, const json& values, GameplayTower& tower)
{
    const Engine::Vector2 size = ReadVector2(values.value("size", json()), Engine::Vector2::One());
    const Engine::Sprite* white =
        Engine::Graphics::FindSprite(std::string(Engine::BuiltinSprites::WHITE).c_str());
    auto makeStrip = [&](Engine::SceneObject& parent, const char* name, const Engine::Color& color)
    {
        Engine::SceneObject& strip = Engine::SceneObject::Create(name, &parent);
        auto& renderer = strip.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(Core::SortingLayers::EFFECTS);
        renderer.SetSprite(white);
        renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer.SetSize(size);
        renderer.SetColor(color);
        return &strip;
    };
    Engine::SceneObject* bar =
        makeStrip(root, "HpBar", ReadColor(values.value("background", json()), Engine::Color::Black()));
    bar->GetTransform().SetLocalPosition(ReadVector2(values.value("offset", json())));
    tower.bar = bar;
    tower.barFill = makeStrip(*bar, "Fill", Engine::Color::White());
}

void BuildFires(Engine::SceneObject& root, const json& fires, GameplayTower& tower)
{
    const std::string art = Read<std::string>(fires, "art", {});
    const float size = Read(fires, "artSize", 1.0f);
    int index = 0;
    for (const json& position : fires.value("positions", json::array()))
    {
        Engine::SpriteRenderer& fire =
            AddEmoji(root, "Fire" + std::to_string(index++), art, size, Core::SortingLayers::EFFECTS);
        fire.GetTransform().SetLocalPosition(ReadVector2(position));
        tower.fireList.emplace_back(&fire.GetSceneObject());
    }
}

void BuildTower(const json& entry)
{
    const std::string name = Read<std::string>(entry, "name", "Tower");
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    root.SetLayer(TOWER_ROOT_LAYER);
    BoxOf(root, SectionOf(entry, "collider"), false, 1.0f);
    auto& tower = root.AddComponent<GameplayTower>();
    ReadTowerNumbers(SectionOf(entry, "tower"), tower);

    Engine::SpriteRenderer& body = BuildBody(root, entry, tower);
    tower.sprite = &body;
    // The gun and the squad fall with the body; they are laid out in world units.
    Engine::SceneObject& parts = AddNode(body.GetSceneObject(), "Parts", Engine::Vector2::Zero());
    parts.GetTransform().SetLocalScale(1.0f / body.GetTransform().LocalScale());
    if (const auto gun = entry.find("gun"); gun != entry.end())
    {
        BuildGun(parts, *gun, tower, name);
    }
    if (const auto guards = entry.find("guards"); guards != entry.end())
    {
        BuildGuards(parts, *guards, tower, name);
    }
    tower.bodyCenter = &AddNode(root, "BodyCenter", ReadVector2(entry.value("bodyCenter", json())));
    const json& ruin = SectionOf(entry, "ruin");
    tower.deadSprite = &AddEmoji(root, "Ruin", Read<std::string>(ruin, "art", {}),
                                 Read(ruin, "artSize", 1.0f), Core::SortingLayers::GROUND);
    tower.deadSprite->GetTransform().SetLocalPosition(ReadVector2(ruin.value("offset", json())));
    tower.deadSprite->GetSceneObject().SetActive(false);
    BuildBar(root, SectionOf(entry, "hpBar"), tower);
    BuildFires(root, SectionOf(entry, "fires"), tower);
    if (Read(entry, "recover", false))
    {
        root.AddComponent<Gameplay::RoundRecoverBehavior>().unitConfig = &tower;
    }
    Engine::Resources::Register(std::string(TOWER_FOLDER) + "/" + name, root);
}

} // namespace

void BuildTowerTemplates(const json& towers)
{
    const json& defaults = SectionOf(towers, "defaults");
    for (const json& entry : towers.value("towers", json::array()))
    {
        BuildTower(Merged(defaults, entry));
    }
}

} // namespace Content
