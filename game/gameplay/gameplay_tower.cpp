#include "game/gameplay/gameplay_tower.h"

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_pool.h"
#include "game/core/common/palette.h"
#include "game/core/common/saturating.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_item.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/gameplay/round_spawn_behavior.h"
#include "runtime/game_math.h"

#include <algorithm>

namespace Gameplay
{

namespace
{

constexpr std::string_view ENEMY_TOWER_LAYER = "Tower";
constexpr int32_t RUIN_SORTING_ORDER = 1000;
constexpr float DEAD_EFFECT_RAISE = 0.2f;

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

} // namespace

void GameplayTower::UnitAwake()
{
    if (barFill)
    {
        _barSprite = barFill->GetComponent<Engine::SpriteRenderer>();
    }
    if (_barSprite)
    {
        _barWidth = _barSprite->Size().x;
        _fillRest = barFill->GetTransform().LocalPosition();
    }
    GameplayUnit::UnitAwake();
}

void GameplayTower::Reborn()
{
    if (sprite)
    {
        sprite->SetSortingOrder(Core::SortingOrder(GetTransform().Position().y));
    }
    if (deadSprite)
    {
        deadSprite->SetSortingOrder(RUIN_SORTING_ORDER);
    }
    group = GetSceneObject().Layer() == Engine::Layers::NameToLayer(ENEMY_TOWER_LAYER)
                ? Core::MinionGroup::Enemy
                : Core::MinionGroup::Player;
    const Core::LevelManager& levels = Core::LevelManager::InstanceOrDefault();
    maxHp = levels.EnemyMaxHp(baseMaxHp);
    hp = maxHp;
    attack = levels.EnemyAttack(baseAttack);
    deBuffExDamage = 0;
    ShowRuin(false);
    _recoverTimer = RECOVER_SECONDS;
    _rebornTimer = 0.0f;
    if (colliderComponent)
    {
        colliderComponent->SetEnabled(true);
    }
    RefreshBar();
}

void GameplayTower::ActiveTower()
{
    if (sprite)
    {
        sprite->SetColor(Engine::Color::White());
    }
    isActive = true;
    for (RoundSpawnBehavior* spawner : Engine::FindObjectsOfType<RoundSpawnBehavior>())
    {
        if (spawner->towerConfig.Get() != this)
        {
            continue;
        }
        for (const Engine::Ref<GameplayMinion>& guard : spawner->minionList)
        {
            if (guard && !guard->isDead)
            {
                guard->ActiveMinion();
            }
        }
    }
}

void GameplayTower::Update()
{
    if (!isActive)
    {
        if (sprite)
        {
            sprite->SetColor(Core::Palette::Current().dormant);
        }
        // Waking is checked only while asleep: once awake, waking again would change nothing.
        if (!activeList.empty() &&
            std::all_of(activeList.begin(), activeList.end(),
                        [](const Engine::Ref<GameplayTower>& tower) { return !tower || tower->isDead; }))
        {
            ActiveTower();
        }
    }
    if (_rebornTimer > 0.0f)
    {
        _rebornTimer -= Engine::Time::DeltaTime();
        RefreshBar();
        if (_rebornTimer <= 0.0f)
        {
            GetSceneObject().SetActive(false);
            GetSceneObject().SetActive(true);
        }
    }
    else if (hp < maxHp)
    {
        _recoverTimer -= Engine::Time::DeltaTime();
        if (_recoverTimer <= 0.0f)
        {
            hp = std::min(
                maxHp, Runtime::TruncateToInt32(hpRecover * static_cast<float>(hp) + static_cast<float>(hp)));
            _recoverTimer = RECOVER_SECONDS;
            RefreshBar();
        }
    }
}

void GameplayTower::TakeDamage(int32_t damage, GameplayUnit* attackerConfig, bool isAoe)
{
    GameplayUnit::TakeDamage(damage, attackerConfig, isAoe);
    if (hp <= 0 || isDead || !GetSceneObject().ActiveInHierarchy() ||
        Core::BattleManager::InstanceOrDefault().isBattleFinished)
    {
        return;
    }
    const float factor = IsPlayerHit(attackerConfig)
                             ? 1.0f + Core::RogueManager::InstanceOrDefault().roguePropMinionDamageModify
                             : 1.0f;
    const int32_t dealt = Runtime::MultiplyTruncate(factor, damage);
    hp = Core::SaturateToInt32(int64_t{hp} - dealt);
    ShowDamageNumber(dealt, attackerConfig);

    ActiveTower();
    RefreshBar();
    ReleaseGold(GetTransform().Position(), hitGold);
    if (hp <= 0)
    {
        Die();
    }
}

void GameplayTower::Die()
{
    Engine::TweenManager::Kill(GetSceneObject());
    if (!checkWin)
    {
        if (Core::GameManager* game = Core::GameManager::Instance())
        {
            game->CameraShake();
        }
    }
    if (deadAudio != nullptr)
    {
        if (Core::AudioManager* audio = Core::AudioManager::Instance())
        {
            audio->PlaySfx(deadAudio);
        }
    }
    SpawnFromPool(deadEffect.Get(), GetTransform().Position() + Engine::Vector2{0.0f, DEAD_EFFECT_RAISE});
    hp = 0;
    ShowRuin(true);
    if (colliderComponent)
    {
        colliderComponent->SetEnabled(false);
    }
    if (checkWin)
    {
        if (Core::BattleManager* battle = Core::BattleManager::Instance())
        {
            battle->CheckWin();
        }
        return;
    }
    ReleaseBones();
}

void GameplayTower::ReleaseBones()
{
    const Core::RogueManager& rogue = Core::RogueManager::InstanceOrDefault();
    const Core::GameManager* game = Core::GameManager::Instance();
    for (int32_t i = 0; i < rogue.roguePropDestroyTowerBoneCount; ++i)
    {
        Engine::SceneObject* object = SpawnFromPool(rogue.bonePrefab.Get(), GetTransform().Position());
        auto* bone = object != nullptr ? object->GetComponent<GameplayMinion>() : nullptr;
        if (bone == nullptr)
        {
            continue;
        }
        if (game != nullptr)
        {
            if (const auto stars =
                    game->MinionStarLevelDict.find(Core::ObjectPool::PoolKey(rogue.bonePrefab->Name()));
                stars != game->MinionStarLevelDict.end())
            {
                bone->currentStars = stars->second;
                bone->RefreshHpAndAtk();
            }
        }
        bone->DoJumpAnim();
    }
}

void GameplayTower::RefreshBar()
{
    UpdateFireEffects();
    if (_rebornTimer > 0.0f)
    {
        SetShown(bar, true);
        if (_barSprite)
        {
            _barSprite->SetColor(Core::Palette::Current().towerRebuild);
        }
        SetFill((rebornTime - _rebornTimer) / rebornTime);
        return;
    }
    SetShown(bar, !hideHpBar && hp != maxHp && hp > 0);
    if (_barSprite)
    {
        _barSprite->SetColor(Core::Palette::Current().towerHealth);
    }
    SetFill(static_cast<float>(hp) / static_cast<float>(maxHp));
}

void GameplayTower::ShowRuin(bool fallen)
{
    if (sprite)
    {
        sprite->GetSceneObject().SetActive(!fallen);
    }
    if (deadSprite)
    {
        deadSprite->GetSceneObject().SetActive(fallen);
    }
    isDead = fallen;
}

void GameplayTower::SetFill(float share)
{
    if (!_barSprite)
    {
        return;
    }
    const Engine::Vector2 size = _barSprite->Size();
    _barSprite->SetSize({_barWidth * share, size.y});
    barFill->GetTransform().SetLocalPosition(_fillRest -
                                             Engine::Vector2{_barWidth * (1.0f - share) * 0.5f, 0.0f});
}

void GameplayTower::UpdateFireEffects()
{
    const auto count = static_cast<float>(fireList.size());
    const float health = static_cast<float>(hp) / static_cast<float>(maxHp);
    for (size_t i = 0; i < fireList.size(); ++i)
    {
        SetShown(fireList[i], health <= (count - static_cast<float>(i)) / count);
    }
}

} // namespace Gameplay
