#include "game/content/game_scene.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/art/battlefield_art.h"
#include "game/content/asset_json.h"
#include "game/content/battle_content.h"
#include "game/content/behaviour_recipes.h"
#include "game/content/effect_recipes.h"
#include "game/content/minion_recipe.h"
#include "game/content/palette_asset.h"
#include "game/core/audio_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/camera_drag.h"
#include "game/core/camera_size.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_pool.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "runtime/errors.h"

#include <vector>

namespace Content
{

namespace
{

using nlohmann::json;

const json& Section(const json& document, const char* key)
{
    static const json s_empty = json::object();
    const auto found = document.find(key);
    return found != document.end() && found->is_object() ? *found : s_empty;
}

void BuildMinionTemplates(const json& minions)
{
    const json& defaults = Section(minions, "defaults");
    const json& folders = Section(minions, "folders");
    std::vector<Engine::SceneObject*> templates;
    std::vector<json> entries;
    for (const auto& [list, side] : {std::pair{"minions", "Player"}, std::pair{"enemies", "Enemy"}})
    {
        const std::string folder = Read<std::string>(folders, side, {});
        for (const json& entry : minions.value(list, json::array()))
        {
            json merged = defaults;
            merged.merge_patch(entry);
            templates.push_back(&BuildMinionTemplate(merged, folder));
            AddMinionBehaviours(*templates.back(), merged);
            entries.push_back(std::move(merged));
        }
    }
    LinkDeadSpawns(templates, entries);
    LinkSpawnBehaviours(templates, entries);
}

/// The minion templates `names` lists; a name that is no minion's stops the game's start.
std::vector<Engine::Ref<Engine::SceneObject>> MinionList(const json& names, const char* field)
{
    std::vector<Engine::Ref<Engine::SceneObject>> templates;
    for (const json& name : names.is_array() ? names : json::array())
    {
        const std::string path = std::string(Core::GameManager::MINION_CONFIG_FOLDER) + "/" +
                                 (name.is_string() ? name.get<std::string>() : std::string());
        auto* found = Engine::Resources::Load<Engine::SceneObject>(path);
        if (found == nullptr)
        {
            throw Runtime::FormatException("Game assets: game.json: The field 'gameManager.freshGame." +
                                           std::string(field) + "' names " + name.dump() +
                                           ", which is no minion of minions.json.");
        }
        templates.emplace_back(found);
    }
    return templates;
}

void SetUpGameManager(Core::GameManager& game, const json& values, const json& audio, const json& effects)
{
    const json& fresh = Section(values, "freshGame");
    game.currencyGold = Read(fresh, "currencyGold", game.currencyGold);
    game.currencyHuman = Read(fresh, "currencyHuman", game.currencyHuman);
    game.prisonLevel = Read(fresh, "prisonLevel", game.prisonLevel);
    game.deckList = MinionList(fresh.value("deckList", json::array()), "deckList");
    game.unlockedCardList = MinionList(fresh.value("unlockedCardList", json::array()), "unlockedCardList");
    game.damageShow = Read(fresh, "damageShow", game.damageShow);
    game.mute = Read(fresh, "mute", game.mute);
    game.initMaxHuman = Read(values, "initMaxHuman", game.initMaxHuman);
    game.maxCountPerPrisonLevel = Read(values, "maxCountPerPrisonLevel", game.maxCountPerPrisonLevel);
    game.gachaCost = Read(values, "gachaCost", game.gachaCost);
    game.goldPerHuman = Read(values, "goldPerHuman", game.goldPerHuman);
    game.minionUpgradeShardList = Read(values, "minionUpgradeShardList", game.minionUpgradeShardList);
    game.starUpgradePropMinionAtk = Read(values, "starUpgradePropMinionAtk", game.starUpgradePropMinionAtk);
    game.starUpgradePropMinionMaxHp =
        Read(values, "starUpgradePropMinionMaxHp", game.starUpgradePropMinionMaxHp);
    game.idleIncomeSeconds = Read(values, "idleIncomeSeconds", game.idleIncomeSeconds);
    game.clickBtnAudio = Engine::Audio::FindClip(Read<std::string>(audio, "clickBtnAudio", {}));
    game.aoePrefab = FindEffectTemplate(effects, "aoe");
    game.damageShowPrefab = FindEffectTemplate(effects, "damageShow");
}

Engine::AudioSource& AddAudioSource(Engine::SceneObject& parent, const char* name,
                                    Engine::AudioChannel channel, float volume)
{
    auto& source = Engine::SceneObject::Create(name, &parent).AddComponent<Engine::AudioSource>();
    source.SetChannel(channel);
    source.SetLoop(channel == Engine::AudioChannel::Music);
    source.SetVolume(volume);
    return source;
}

void BuildManagers(const json& game, const json& effects)
{
    const json& audio = Section(game, "audio");
    Engine::SceneObject& managers = Engine::SceneObject::Create("GameManagers");
    managers.AddComponent<Core::ObjectPool>();
    managers.AddComponent<Core::LevelManager>();
    managers.AddComponent<Core::UpgradeManager>();
    managers.AddComponent<Core::RogueManager>();
    auto& battle = managers.AddComponent<Core::BattleManager>();
    battle.menuBgm = Engine::Audio::FindClip(Read<std::string>(audio, "menuBgm", {}));
    battle.battleBgm = Engine::Audio::FindClip(Read<std::string>(audio, "battleBgm", {}));
    auto& sound = managers.AddComponent<Core::AudioManager>();
    sound.bgmAudioSource =
        &AddAudioSource(managers, "Music", Engine::AudioChannel::Music, Read(audio, "musicVolume", 1.0f));
    sound.sfxAudioSource = &AddAudioSource(managers, "Effects", Engine::AudioChannel::Effects,
                                           Read(audio, "effectsVolume", 1.0f));
    SetUpGameManager(managers.AddComponent<Core::GameManager>(), Section(game, "gameManager"), audio,
                     effects);
}

void BuildCamera(const json& values)
{
    Engine::SceneObject& rig = Engine::SceneObject::Create("CameraRig");
    rig.GetTransform().SetPosition(ReadVector2(values.value("position", json())));
    auto& drag = rig.AddComponent<Core::CameraDrag>();
    drag.dragSpeed = Read(values, "dragSpeed", drag.dragSpeed);
    drag.minX = Read(values, "minX", drag.minX);
    drag.maxX = Read(values, "maxX", drag.maxX);
    Engine::SceneObject& cameraObject = Engine::SceneObject::Create("Main Camera", &rig);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    auto& size = cameraObject.AddComponent<Core::CameraSize>();
    size.targetWidth = Read(values, "targetWidth", size.targetWidth);
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->mainCamera = &camera;
    }
}

/// The grass under the whole field, drawn behind everything on the ground layer.
void BuildGround(Engine::SceneObject& battlefield, const json& values)
{
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground", &battlefield);
    ground.GetTransform().SetLocalPosition(ReadVector2(values.value("center", json())));
    auto& sprite = ground.AddComponent<Engine::SpriteRenderer>();
    sprite.SetSprite(Engine::Graphics::FindSprite(std::string(BattlefieldSprites::GRASS).c_str()));
    sprite.SetDrawMode(Engine::SpriteDrawMode::Tiled);
    sprite.SetSize(ReadVector2(values.value("size", json()), Engine::Vector2::One()));
    sprite.SetSortingLayer(Core::SortingLayers::GROUND);
}

void BuildBattlefield(const json& values)
{
    Engine::SceneObject& battlefield = Engine::SceneObject::Create("Battlefield");
    BuildGround(battlefield, Section(values, "ground"));
    Engine::SceneObject& levelRoot = Engine::SceneObject::Create("LevelRoot", &battlefield);
    levelRoot.GetTransform().SetLocalPosition(ReadVector2(values.value("levelNode", json())));
    Engine::SceneObject& spawnZone = Engine::SceneObject::Create("SpawnZone", &battlefield);
    const json& zone = Section(values, "spawnZone");
    spawnZone.GetTransform().SetLocalPosition(ReadVector2(zone.value("center", json())));
    auto& zoneCollider = spawnZone.AddComponent<Engine::BoxCollider2D>();
    zoneCollider.SetIsTrigger(true);
    zoneCollider.SetSize(ReadVector2(zone.value("size", json()), Engine::Vector2::One()));
    Engine::SceneObject& playerBase = Engine::SceneObject::Create("PlayerBase", &battlefield);
    playerBase.GetTransform().SetLocalPosition(ReadVector2(values.value("playerObject", json())));
    if (Core::LevelManager* levels = Core::LevelManager::Instance())
    {
        levels->levelNode = &levelRoot;
    }
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->spawnZone = &zoneCollider;
        game->playerObject = &playerBase;
    }
}

} // namespace

GameScene::GameScene(const std::string& assetsFolder)
    : _physics(std::make_unique<Engine::PhysicsWorld>(
          Engine::PhysicsSettings::Load(assetsFolder + "/physics.json")))
{
    LoadPalette(assetsFolder);
    const json effects = LoadAssetJson(assetsFolder, "effects.json");
    BuildEffectTemplates(effects);
    BuildBattleTemplatesBeforeMinions(assetsFolder);
    BuildMinionTemplates(LoadAssetJson(assetsFolder, "minions.json"));
    BuildBattleTemplates(assetsFolder);
    const json game = LoadAssetJson(assetsFolder, "game.json");
    BuildManagers(game, effects);
    BuildCamera(Section(game, "camera"));
    BuildBattlefield(Section(game, "battlefield"));
    SetUpBattle(assetsFolder);
}

GameScene::~GameScene() = default;

} // namespace Content
