#include "game/content/game_scene.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/art/battlefield_art.h"
#include "game/content/battle_content.h"
#include "game/content/card_recipe.h"
#include "game/content/effect_recipes.h"
#include "game/content/game_content.h"
#include "game/content/human_recipes.h"
#include "game/content/level_recipe.h"
#include "game/content/minion_recipe.h"
#include "game/content/palette_asset.h"
#include "game/content/projectile_recipes.h"
#include "game/content/recipe_parts.h"
#include "game/content/tech_recipe.h"
#include "game/content/tower_recipe.h"
#include "game/content/ui/tech_cards.h"
#include "game/content/ui/ui_component_types.h"
#include "game/content/ui/ui_content.h"
#include "game/content/ui/ui_layer_builder.h"
#include "game/core/audio_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/camera_drag.h"
#include "game/core/camera_size.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_pool.h"
#include "game/core/field_pause.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/online/ads_manager.h"
#include "game/online/tarn_corvex_host.h"

#include <optional>
#include <vector>

namespace Content
{

namespace
{

std::vector<Engine::Ref<Engine::SceneObject>> MinionList(const std::vector<std::string>& names)
{
    std::vector<Engine::Ref<Engine::SceneObject>> templates;
    for (const std::string& name : names)
    {
        if (Engine::SceneObject* found =
                FindTemplate(Core::GameManager::MINION_CONFIG_FOLDER, name, "a new game"))
        {
            templates.emplace_back(found);
        }
    }
    return templates;
}

void SetUpGameManager(Core::GameManager& game, const GameManagerDef& def, const AudioDef& audio,
                      const EffectsDef& effects)
{
    const FreshGameDef& fresh = def.freshGame;
    game.currencyGold = fresh.currencyGold;
    game.currencyHuman = fresh.currencyHuman;
    game.prisonLevel = fresh.prisonLevel;
    game.deckList = MinionList(fresh.deckList);
    game.unlockedCardList = MinionList(fresh.unlockedCardList);
    game.damageShow = fresh.damageShow;
    game.mute = fresh.mute;
    game.initMaxHuman = def.initMaxHuman;
    game.maxCountPerPrisonLevel = def.maxCountPerPrisonLevel;
    game.gachaCost = def.gachaCost;
    game.goldPerHuman = def.goldPerHuman;
    game.idleGoldPerHuman = def.idleGoldPerHuman;
    game.minionUpgradeShardList = def.minionUpgradeShardList;
    game.starUpgradePropMinionAtk = def.starUpgradePropMinionAtk;
    game.starUpgradePropMinionMaxHp = def.starUpgradePropMinionMaxHp;
    game.idleIncomeSeconds = def.idleIncomeSeconds;
    game.idleIncomeMaxAwaySeconds = def.idleIncomeMaxAwaySeconds;
    game.bigMinionCost = def.bigMinionCost;
    game.clickBtnAudio = ClipNamed(audio.clickBtnAudio);
    game.aoePrefab = FindTemplate(EFFECT_FOLDER, effects.aoe.name, "the game manager");
    game.damageShowPrefab = FindTemplate(EFFECT_FOLDER, effects.damageShow.name, "the game manager");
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

void BuildManagers(const GameDef& def, const EffectsDef& effects)
{
    Engine::SceneObject& managers = Engine::SceneObject::Create("GameManagers");
    managers.AddComponent<Core::ObjectPool>();
    managers.AddComponent<Core::FieldPause>();
    managers.AddComponent<Core::LevelManager>();
    managers.AddComponent<Core::UpgradeManager>();
    managers.AddComponent<Core::RogueManager>();
    auto& battle = managers.AddComponent<Core::BattleManager>();
    battle.menuBgm = ClipNamed(def.audio.menuBgm);
    battle.battleBgm = ClipNamed(def.audio.battleBgm);
    auto& sound = managers.AddComponent<Core::AudioManager>();
    sound.bgmAudioSource =
        &AddAudioSource(managers, "Music", Engine::AudioChannel::Music, def.audio.musicVolume);
    sound.sfxAudioSource =
        &AddAudioSource(managers, "Effects", Engine::AudioChannel::Effects, def.audio.effectsVolume);
    SetUpGameManager(managers.AddComponent<Core::GameManager>(), def.gameManager, def.audio, effects);
}

void BuildCamera(const CameraDef& def)
{
    Engine::SceneObject& rig = Engine::SceneObject::Create("CameraRig");
    rig.GetTransform().SetPosition(def.position);
    auto& drag = rig.AddComponent<Core::CameraDrag>();
    drag.dragSpeed = def.dragSpeed;
    drag.minX = def.minX;
    drag.maxX = def.maxX;
    Engine::SceneObject& cameraObject = Engine::SceneObject::Create("Main Camera", &rig);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    auto& size = cameraObject.AddComponent<Core::CameraSize>();
    size.targetWidth = def.targetWidth;
    size.maxAspect = def.maxAspect;
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->mainCamera = &camera;
    }
}

/// The grass under the whole field, drawn behind everything on the ground layer.
void BuildGround(Engine::SceneObject& battlefield, const AreaDef& def)
{
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground", &battlefield);
    ground.GetTransform().SetLocalPosition(def.center);
    auto& sprite = ground.AddComponent<Engine::SpriteRenderer>();
    sprite.SetSprite(Engine::Graphics::FindSprite(std::string(BattlefieldSprites::GRASS).c_str()));
    sprite.SetDrawMode(Engine::SpriteDrawMode::Tiled);
    sprite.SetSize(def.size);
    sprite.SetSortingLayer(Core::SortingLayers::GROUND);
}

void BuildBattlefield(const BattlefieldDef& def)
{
    Engine::SceneObject& battlefield = Engine::SceneObject::Create("Battlefield");
    BuildGround(battlefield, def.ground);
    Engine::SceneObject& levelRoot = AddNode(battlefield, "LevelRoot", def.levelNode);
    Engine::SceneObject& spawnZone = AddNode(battlefield, "SpawnZone", def.spawnZone.center);
    auto& zoneCollider = spawnZone.AddComponent<Engine::BoxCollider2D>();
    zoneCollider.SetIsTrigger(true);
    zoneCollider.SetSize(def.spawnZone.size);
    Engine::SceneObject& playerBase = AddNode(battlefield, "PlayerBase", def.playerObject);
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

/// The scene's listener of the host's login: one line in the log either way.
void ReportLoginOutcome(bool loggedIn)
{
    using ProjectTarn::Corvex::TarnCorvexHost;
    Engine::Log::Message(loggedIn ? "Online: logged in as " + TarnCorvexHost::PlayerId()
                                  : std::string("Online: the login failed; playing offline"));
}

/// The rewarded-video gate, on an object of its own: a newer manager replaces the older with its object.
void BuildAdsManager(const AdsDef& def)
{
    Engine::SceneObject& object = Engine::SceneObject::Create("AdsManager");
    // Set up before it wakes: its creation already writes the test-mode line.
    object.SetActive(false);
    object.AddComponent<Core::AdsManager>().TestMode = def.testMode;
    object.SetActive(true);
}

void BuildCorvexHost()
{
    auto& host =
        Engine::SceneObject::Create("CorvexHost").AddComponent<ProjectTarn::Corvex::TarnCorvexHost>();
    host.OnLoginCompleted().Add(&ReportLoginOutcome);
}

} // namespace

GameScene::GameScene(const std::string& assetsFolder, GameSceneOptions options)
    : _physics(std::make_unique<Engine::PhysicsWorld>(
          Engine::PhysicsSettings::Load(assetsFolder + "/physics.json")))
{
    LoadPalette(assetsFolder);
    // Everything is read and checked before the first template is built.
    const GameContent content = LoadGameContent(assetsFolder);
    const UiComponentTypes& screenTypes = UiComponentTypes::Game();
    const std::optional<UiContent> screens =
        options.screens ? std::optional(LoadUiContent(assetsFolder, screenTypes)) : std::nullopt;
    const UiNodeDef* techCard = screens ? &FindTechCard(*screens) : nullptr;
    BuildEffectTemplates(content.effects);
    BuildProjectileTemplates(content.projectiles);
    BuildMinionTemplates(content.minions);
    BuildTowerTemplates(content.towers);
    BuildHumanTemplates(content.humans);
    BuildLevelTemplates(content.levels);
    BuildTechTemplates(content.techs);
    BuildMinionCardTemplate(content.battle.minionCard);
    BuildManagers(content.game, content.effects);
    BuildCamera(content.game.camera);
    BuildBattlefield(content.game.battlefield);
    SetUpBattle(content);
    BuildAdsManager(content.game.ads);
    if (options.online)
    {
        BuildCorvexHost();
    }
    if (!screens)
    {
        AddRoundDriver(content.battle.roundDriver);
        return;
    }
    Engine::SceneObject& ui = BuildUiLayer(*screens, screenTypes);
    BuildTechCards(*techCard, screenTypes);
    // The screens wake once the managers they reach through their instances exist.
    ActivateUiLayer(*screens, ui);
}

GameScene::~GameScene() = default;

} // namespace Content
