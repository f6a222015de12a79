#include "game/content/minion_recipe.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/behaviour_recipes.h"
#include "game/content/effect_recipes.h"
#include "game/content/minion_defs.h"
#include "game/content/recipe_parts.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/game_manager.h"
#include "game/gameplay/anim_random_frame.h"
#include "game/gameplay/float_motion.h"
#include "game/gameplay/gameplay_body.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/spawn_behavior.h"
#include "game/gameplay/unit_shadow.h"

#include <memory>
#include <utility>

namespace Content
{

namespace
{

using Gameplay::GameplayMinion;

constexpr std::string_view PLAYER_LAYER = "Minion";
constexpr std::string_view ENEMY_LAYER = "Enemy";
constexpr std::string_view PLAYER_BODY_LAYER = "MinionBody";
constexpr std::string_view ENEMY_BODY_LAYER = "EnemyBody";

void SetMinionNumbers(const MinionNumbersDef& def, GameplayMinion& minion)
{
    minion.isActive = def.isActive;
    minion.baseMaxHp = def.baseMaxHp;
    minion.baseAttack = def.baseAttack;
    minion.rangeType = def.rangeType;
    minion.attackType = def.attackType;
    minion.minionType = def.minionType;
    minion.mpCost = def.mpCost;
    minion.spawnCount = def.spawnCount;
    minion.attackInterval = def.attackInterval;
    minion.ignoreMinion = def.ignoreMinion;
    minion.speed = def.speed;
    minion.dashSpeed = def.dashSpeed;
    minion.guardFaceLeft = def.guardFaceLeft;
    minion.deadSpawnCount = def.deadSpawnCount;
    minion.deadAoeDamage = def.deadAoeDamage;
    minion.deadAoeSize = def.deadAoeSize;
    minion.refreshDeck = def.refreshDeck;
    minion.killGold = def.killGold;
    minion.deadEffect = FindTemplate(EFFECT_FOLDER, def.deadEffect, minion.GetSceneObject().Name());
}

std::shared_ptr<const Engine::AnimationClip> IdleClip(const MinionDef::Idle& idle)
{
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->length = idle.length;
    clip->loop = true;
    auto& track = clip->AddTrack("", Engine::AnimatedProperty::Scale, Engine::CurveShape::Smooth);
    track.keys = {{0.0f, 1.0f}, {clip->length * 0.5f, 1.0f + idle.squash}, {clip->length, 1.0f}};
    return clip;
}

void AddBox(Engine::SceneObject& object, const BoxDef& box, bool trigger)
{
    auto& collider = object.AddComponent<Engine::BoxCollider2D>();
    collider.SetIsTrigger(trigger);
    collider.SetSize(box.size);
    collider.SetOffset(box.offset);
}

Engine::SpriteRenderer& BuildMinionBody(Engine::SceneObject& root, const MinionDef& def,
                                        GameplayMinion& minion)
{
    Engine::SceneObject& body = Engine::SceneObject::Create("Body", &root);
    body.SetLayer(def.side == Core::MinionGroup::Enemy ? ENEMY_BODY_LAYER : PLAYER_BODY_LAYER);
    auto& renderer = body.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(Engine::Graphics::FindSprite(Engine::EmojiSpriteName(def.art.art).c_str()));
    body.GetTransform().SetLocalScale(def.art.artSize);
    auto& animator = body.AddComponent<Engine::Animator>();
    animator.AddState("Idle", IdleClip(def.idle));
    animator.SetDefaultState("Idle");
    body.AddComponent<Gameplay::AnimRandomFrame>();
    AddBox(body, def.bodyCollider, true);
    body.AddComponent<Gameplay::GameplayBody>().unitConfig = &minion;
    if (def.floatMotion)
    {
        auto& floating = body.AddComponent<Gameplay::FloatMotion>();
        floating.amplitude = def.floatMotion->amplitude;
        floating.frequency = def.floatMotion->frequency;
    }
    return renderer;
}

void BuildShadow(Engine::SceneObject& root, const MinionDef::Shadow& shadow,
                 Engine::SpriteRenderer& bodySprite)
{
    // The body's picture is centred on the unit; its mirror image hangs just below it.
    Engine::SceneObject& object = Engine::SceneObject::Create("Shadow", &root);
    const float size = bodySprite.GetTransform().LocalScale();
    object.GetTransform().SetLocalPosition(Engine::Vector2{0.0f, -size} + shadow.offset);
    object.GetTransform().SetLocalScale(size);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(Core::SortingLayers::GROUND);
    renderer.SetColor(shadow.color);
    renderer.SetSprite(bodySprite.GetSprite());
    object.AddComponent<Gameplay::UnitShadow>().targetSprite = &bodySprite;
}

Engine::SceneObject& BuildMinionTemplate(const MinionDef& def, std::string_view folder)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    root.SetLayer(def.side == Core::MinionGroup::Enemy ? ENEMY_LAYER : PLAYER_LAYER);

    auto& body = root.AddComponent<Engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFreezeRotation(true);
    AddBox(root, def.collider, false);

    auto& minion = root.AddComponent<GameplayMinion>();
    SetMinionNumbers(def.minion, minion);
    Engine::SpriteRenderer& bodySprite = BuildMinionBody(root, def, minion);
    minion.sprite = &bodySprite;
    BuildShadow(root, def.shadow, bodySprite);
    minion.bodyCenter = &AddNode(root, "BodyCenter", def.bodyCenter);
    minion.pickUpHumanNode = &AddNode(root, "PickUpHuman", def.pickUpHumanNode);

    Engine::Resources::Register(std::string(folder) + "/" + def.name, root);
    return root;
}

/// The template of the minion `name` among `templates`, or null.
Engine::SceneObject* MinionNamed(const std::vector<Engine::SceneObject*>& templates, const std::string& name)
{
    for (Engine::SceneObject* candidate : templates)
    {
        if (candidate->Name() == name)
        {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace

void BuildMinionTemplates(const MinionsDef& minions)
{
    std::vector<Engine::SceneObject*> templates;
    std::vector<const MinionDef*> defs;
    for (const auto& [list, folder] : {std::pair{&minions.minions, Core::GameManager::MINION_CONFIG_FOLDER},
                                       std::pair{&minions.enemies, ENEMY_MINION_FOLDER}})
    {
        for (const MinionDef& def : *list)
        {
            templates.push_back(&BuildMinionTemplate(def, folder));
            AddMinionBehaviours(*templates.back(), def);
            defs.push_back(&def);
        }
    }
    // The minions a minion releases may come after it, so they are linked once all are built.
    for (size_t i = 0; i < templates.size(); ++i)
    {
        if (!defs[i]->minion.deadSpawnPrefab.empty())
        {
            templates[i]->GetComponent<GameplayMinion>()->deadSpawnPrefab =
                MinionNamed(templates, defs[i]->minion.deadSpawnPrefab);
        }
        if (defs[i]->spawn)
        {
            auto* spawner = templates[i]->GetComponent<Gameplay::SpawnBehavior>();
            for (const std::string& name : defs[i]->spawn->spawnList)
            {
                spawner->spawnList.emplace_back(MinionNamed(templates, name));
            }
        }
    }
}

} // namespace Content
