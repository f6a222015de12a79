#include "game/content/human_recipes.h"

#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/human_defs.h"
#include "game/content/recipe_parts.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_human.h"
#include "game/gameplay/gameplay_item.h"

#include <array>
#include <string>

namespace Content
{

namespace
{

constexpr std::string_view HUMAN_LAYER = "Human";
constexpr std::string_view ITEM_LAYER = "Item";

void BuildHuman(const HumanDef& def)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    root.SetLayer(HUMAN_LAYER);
    auto& body = root.AddComponent<Engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFreezeRotation(true);
    auto& human = root.AddComponent<Gameplay::GameplayHuman>();
    human.pickCollider = &AddTriggerCircle(root, def.pickRadius);
    human.runSpeed = def.runSpeed;
    human.runDelay = def.runDelay;
    human.runTime = def.runTime;
    human.sprite = &AddEmoji(root, "Body", def.art.art, def.art.artSize);
    Engine::Resources::Register(std::string(HUMAN_FOLDER) + "/" + def.name, root);
}

void BuildGold(const GoldDef& def)
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    root.SetLayer(ITEM_LAYER);
    AddEmoji(root, "Picture", def.art.art, def.art.artSize, Core::SortingLayers::EFFECTS);
    auto& item = root.AddComponent<Gameplay::GameplayItem>();
    item.goldCount = def.goldCount;
    for (const std::string& clip : def.goldAudio)
    {
        if (const Engine::AudioClip* found = Engine::Audio::FindClip(clip))
        {
            item.goldAudio.push_back(found);
        }
    }
    Engine::Resources::Register(std::string(ITEM_FOLDER) + "/" + def.name, root);
}

} // namespace

void BuildHumanTemplates(const HumansDef& humans)
{
    for (const HumanDef& human : humans.humans)
    {
        BuildHuman(human);
    }
    for (const GoldDef& gold : humans.gold)
    {
        BuildGold(gold);
    }
}

void SetUpGoldPrefabs(const HumansDef& humans)
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr)
    {
        return;
    }
    const std::array<Engine::Ref<Engine::SceneObject>*, 4> prefabs{&game->gold1Prefab, &game->gold2Prefab,
                                                                   &game->gold5Prefab, &game->gold10Prefab};
    for (size_t i = 0; i < prefabs.size(); ++i)
    {
        *prefabs[i] = FindTemplate(ITEM_FOLDER, humans.gold[i].name, "the game manager");
    }
}

} // namespace Content
