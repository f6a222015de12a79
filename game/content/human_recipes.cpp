#include "game/content/human_recipes.h"

#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/asset_json.h"
#include "game/content/recipe_parts.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_human.h"
#include "game/gameplay/gameplay_item.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace Content
{

namespace
{

using nlohmann::json;

constexpr std::string_view HUMAN_LAYER = "Human";
constexpr std::string_view ITEM_LAYER = "Item";
constexpr std::array<std::string_view, 4> GOLD_KEYS{"gold1Prefab", "gold2Prefab", "gold5Prefab",
                                                    "gold10Prefab"};

void BuildHuman(const json& values)
{
    const std::string name = Read<std::string>(values, "name", "Human");
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    root.SetLayer(HUMAN_LAYER);
    auto& body = root.AddComponent<Engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFreezeRotation(true);
    auto& human = root.AddComponent<Gameplay::GameplayHuman>();
    human.pickCollider = &AddTriggerCircle(root, Read(values, "pickRadius", 0.3f));
    human.runSpeed = Read(values, "runSpeed", human.runSpeed);
    human.runDelay = Read(values, "runDelay", human.runDelay);
    human.runTime = Read(values, "runTime", human.runTime);
    human.sprite =
        &AddEmoji(root, "Body", Read<std::string>(values, "art", {}), Read(values, "artSize", 1.0f));
    Engine::Resources::Register(std::string(HUMAN_FOLDER) + "/" + name, root);
}

void BuildGold(const json& values)
{
    const std::string name = Read<std::string>(values, "name", "Gold");
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(name);
    root.SetLayer(ITEM_LAYER);
    AddEmoji(root, "Picture", Read<std::string>(values, "art", {}), Read(values, "artSize", 1.0f),
             Core::SortingLayers::EFFECTS);
    auto& item = root.AddComponent<Gameplay::GameplayItem>();
    item.goldCount = Read(values, "goldCount", item.goldCount);
    for (const json& clip : values.value("goldAudio", json::array()))
    {
        if (const Engine::AudioClip* found =
                clip.is_string() ? Engine::Audio::FindClip(clip.get<std::string>()) : nullptr)
        {
            item.goldAudio.push_back(found);
        }
    }
    Engine::Resources::Register(std::string(ITEM_FOLDER) + "/" + name, root);
}

std::string GoldName(const json& gold, std::string_view key)
{
    return Read<std::string>(SectionOf(gold, key), "name", std::string(key));
}

} // namespace

void BuildHumanTemplates(const json& humans)
{
    const json& people = SectionOf(humans, "humans");
    const json& defaults = SectionOf(people, "defaults");
    for (const json& entry : people.value("list", json::array()))
    {
        BuildHuman(Merged(defaults, entry));
    }
    const json& gold = SectionOf(humans, "gold");
    for (std::string_view key : GOLD_KEYS)
    {
        json values = Merged(SectionOf(gold, "defaults"), SectionOf(gold, key));
        values["name"] = GoldName(gold, key);
        BuildGold(values);
    }
}

void SetUpGoldPrefabs(const json& humans)
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr)
    {
        return;
    }
    const json& gold = SectionOf(humans, "gold");
    const std::array<Engine::Ref<Engine::SceneObject>*, 4> prefabs{&game->gold1Prefab, &game->gold2Prefab,
                                                                   &game->gold5Prefab, &game->gold10Prefab};
    for (size_t i = 0; i < GOLD_KEYS.size(); ++i)
    {
        *prefabs[i] = FindTemplate(ITEM_FOLDER, GoldName(gold, GOLD_KEYS[i]), "the game manager");
    }
}

} // namespace Content
