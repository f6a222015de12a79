#include "game/content/minion_recipe.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/asset_json.h"
#include "game/content/effect_recipes.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/gameplay/anim_random_frame.h"
#include "game/gameplay/float_motion.h"
#include "game/gameplay/gameplay_body.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/unit_shadow.h"

#include <array>
#include <memory>
#include <utility>

namespace Content
{

namespace
{

using Gameplay::GameplayMinion;

constexpr std::string_view ENEMY_SIDE = "Enemy";
constexpr std::string_view PLAYER_LAYER = "Minion";
constexpr std::string_view ENEMY_LAYER = "Enemy";
constexpr std::string_view PLAYER_BODY_LAYER = "MinionBody";
constexpr std::string_view ENEMY_BODY_LAYER = "EnemyBody";

/// Reads an enumeration written by its value names; an unknown name is logged and gives `fallback`.
template <class E, size_t N>
E ReadEnum(const nlohmann::json& object, std::string_view key,
           const std::array<std::pair<E, std::string_view>, N>& names, E fallback,
           std::string_view minionName)
{
    const std::string text = Read<std::string>(object, key, {});
    for (const auto& [value, name] : names)
    {
        if (name == text)
        {
            return value;
        }
    }
    if (!text.empty())
    {
        Engine::Log::Warning("Game assets: minion " + std::string(minionName) + " has an unknown " +
                             std::string(key) + " \"" + text + "\"");
    }
    return fallback;
}

constexpr std::array<std::pair<Gameplay::RangeType, std::string_view>, 2> RANGE_TYPES{
    {{Gameplay::RangeType::Melee, "Melee"}, {Gameplay::RangeType::Range, "Range"}}};
constexpr std::array<std::pair<Gameplay::AttackType, std::string_view>, 2> ATTACK_TYPES{
    {{Gameplay::AttackType::Single, "Single"}, {Gameplay::AttackType::Aoe, "Aoe"}}};
constexpr std::array<std::pair<Gameplay::MinionType, std::string_view>, 2> MINION_TYPES{
    {{Gameplay::MinionType::None, "None"}, {Gameplay::MinionType::Demon, "Demon"}}};

void ReadMinionNumbers(const nlohmann::json& values, std::string_view name, GameplayMinion& minion)
{
    minion.isActive = Read(values, "isActive", minion.isActive);
    minion.baseMaxHp = Read(values, "baseMaxHp", minion.baseMaxHp);
    minion.baseAttack = Read(values, "baseAttack", minion.baseAttack);
    minion.rangeType = ReadEnum(values, "rangeType", RANGE_TYPES, minion.rangeType, name);
    minion.attackType = ReadEnum(values, "attackType", ATTACK_TYPES, minion.attackType, name);
    minion.minionType = ReadEnum(values, "minionType", MINION_TYPES, minion.minionType, name);
    minion.mpCost = Read(values, "mpCost", minion.mpCost);
    minion.spawnCount = Read(values, "spawnCount", minion.spawnCount);
    minion.attackInterval = Read(values, "attackInterval", minion.attackInterval);
    minion.ignoreMinion = Read(values, "ignoreMinion", minion.ignoreMinion);
    minion.speed = Read(values, "speed", minion.speed);
    minion.dashSpeed = Read(values, "dashSpeed", minion.dashSpeed);
    minion.guardFaceLeft = Read(values, "guardFaceLeft", minion.guardFaceLeft);
    minion.deadSpawnCount = Read(values, "deadSpawnCount", minion.deadSpawnCount);
    minion.deadAoeDamage = Read(values, "deadAoeDamage", minion.deadAoeDamage);
    minion.deadAoeSize = Read(values, "deadAoeSize", minion.deadAoeSize);
    minion.refreshDeck = Read(values, "refreshDeck", minion.refreshDeck);
    minion.killGold = Read(values, "killGold", minion.killGold);
    const std::string deadEffect = Read<std::string>(values, "deadEffect", {});
    if (!deadEffect.empty())
    {
        minion.deadEffect =
            Engine::Resources::Load<Engine::SceneObject>(std::string(EFFECT_FOLDER) + "/" + deadEffect);
    }
}

std::shared_ptr<const Engine::AnimationClip> IdleClip(const nlohmann::json& idle)
{
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->length = Read(idle, "length", 1.0f);
    clip->loop = true;
    const float squash = Read(idle, "squash", 0.0f);
    auto& track = clip->AddTrack("", Engine::AnimatedProperty::Scale, Engine::CurveShape::Smooth);
    track.keys = {{0.0f, 1.0f}, {clip->length * 0.5f, 1.0f + squash}, {clip->length, 1.0f}};
    return clip;
}

Engine::SpriteRenderer& BuildBody(Engine::SceneObject& root, const nlohmann::json& entry, bool isEnemy,
                                  GameplayMinion& minion)
{
    Engine::SceneObject& body = Engine::SceneObject::Create("Body", &root);
    body.SetLayer(isEnemy ? ENEMY_BODY_LAYER : PLAYER_BODY_LAYER);
    auto& renderer = body.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(
        Engine::Graphics::FindSprite(Engine::EmojiSpriteName(Read<std::string>(entry, "art", {})).c_str()));
    body.GetTransform().SetLocalScale(Read(entry, "artSize", 1.0f));
    auto& animator = body.AddComponent<Engine::Animator>();
    animator.AddState("Idle", IdleClip(entry.value("idle", nlohmann::json::object())));
    animator.SetDefaultState("Idle");
    body.AddComponent<Gameplay::AnimRandomFrame>();
    const nlohmann::json& hittable = entry.value("bodyCollider", nlohmann::json::object());
    auto& trigger = body.AddComponent<Engine::BoxCollider2D>();
    trigger.SetIsTrigger(true);
    trigger.SetSize(ReadVector2(hittable.value("size", nlohmann::json()), Engine::Vector2::One()));
    trigger.SetOffset(ReadVector2(hittable.value("offset", nlohmann::json())));
    body.AddComponent<Gameplay::GameplayBody>().unitConfig = &minion;
    if (const auto motion = entry.find("float"); motion != entry.end())
    {
        auto& floating = body.AddComponent<Gameplay::FloatMotion>();
        floating.amplitude = Read(*motion, "amplitude", floating.amplitude);
        floating.frequency = Read(*motion, "frequency", floating.frequency);
    }
    return renderer;
}

void BuildShadow(Engine::SceneObject& root, const nlohmann::json& shadow, Engine::SpriteRenderer& bodySprite)
{
    // The body's picture is centred on the unit; its mirror image hangs just below it.
    Engine::SceneObject& object = Engine::SceneObject::Create("Shadow", &root);
    const float size = bodySprite.GetTransform().LocalScale();
    object.GetTransform().SetLocalPosition(Engine::Vector2{0.0f, -size} +
                                           ReadVector2(shadow.value("offset", nlohmann::json())));
    object.GetTransform().SetLocalScale(size);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(Core::SortingLayers::GROUND);
    renderer.SetColor(
        ReadColor(shadow.value("color", nlohmann::json()), Engine::Color::Black().WithAlpha(0.3f)));
    renderer.SetSprite(bodySprite.GetSprite());
    object.AddComponent<Gameplay::UnitShadow>().targetSprite = &bodySprite;
}

Engine::SceneObject& BuildNode(Engine::SceneObject& root, std::string name, const nlohmann::json& position)
{
    Engine::SceneObject& node = Engine::SceneObject::Create(std::move(name), &root);
    node.GetTransform().SetLocalPosition(ReadVector2(position));
    return node;
}

} // namespace

Engine::SceneObject& BuildMinionTemplate(const nlohmann::json& entry, std::string_view folder)
{
    const std::string name = Read<std::string>(entry, "name", "Minion");
    const bool isEnemy = Read<std::string>(entry, "side", {}) == ENEMY_SIDE;
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    root.SetLayer(isEnemy ? ENEMY_LAYER : PLAYER_LAYER);

    auto& body = root.AddComponent<Engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFreezeRotation(true);
    const nlohmann::json& solid = entry.value("collider", nlohmann::json::object());
    auto& collider = root.AddComponent<Engine::BoxCollider2D>();
    collider.SetSize(ReadVector2(solid.value("size", nlohmann::json()), Engine::Vector2::One()));
    collider.SetOffset(ReadVector2(solid.value("offset", nlohmann::json())));

    auto& minion = root.AddComponent<GameplayMinion>();
    ReadMinionNumbers(entry.value("minion", nlohmann::json::object()), name, minion);
    Engine::SpriteRenderer& bodySprite = BuildBody(root, entry, isEnemy, minion);
    minion.sprite = &bodySprite;
    BuildShadow(root, entry.value("shadow", nlohmann::json::object()), bodySprite);
    minion.bodyCenter = &BuildNode(root, "BodyCenter", entry.value("bodyCenter", nlohmann::json()));
    minion.pickUpHumanNode =
        &BuildNode(root, "PickUpHuman", entry.value("pickUpHumanNode", nlohmann::json()));

    Engine::Resources::Register(std::string(folder) + "/" + name, root);
    return root;
}

void LinkDeadSpawns(const std::vector<Engine::SceneObject*>& templates,
                    const std::vector<nlohmann::json>& entries)
{
    for (size_t i = 0; i < templates.size() && i < entries.size(); ++i)
    {
        auto* minion = templates[i]->GetComponent<GameplayMinion>();
        const std::string spawn =
            Read<std::string>(entries[i].value("minion", nlohmann::json::object()), "deadSpawnPrefab", {});
        if (minion == nullptr || spawn.empty())
        {
            continue;
        }
        for (Engine::SceneObject* candidate : templates)
        {
            if (candidate->Name() == spawn)
            {
                minion->deadSpawnPrefab = candidate;
                break;
            }
        }
        if (!minion->deadSpawnPrefab)
        {
            Engine::Log::Warning("Game assets: minion " + templates[i]->Name() +
                                 " releases the unknown minion \"" + spawn + "\"");
        }
    }
}

} // namespace Content
