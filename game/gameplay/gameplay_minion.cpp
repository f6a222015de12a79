#include "game/gameplay/gameplay_minion.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/common/object_pool.h"
#include "game/core/common/saturating.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/gameplay/aoe_damage.h"
#include "game/gameplay/gameplay_item.h"
#include "game/gameplay/round_spawn_behavior.h"
#include "game/ui/toast_manager.h"
#include "game/ui/ui_battle_panel.h"
#include "runtime/game_math.h"

#include <algorithm>
#include <cmath>

namespace Gameplay
{

namespace
{

constexpr std::string_view PLAYER_LAYER = "Minion";
constexpr float DOUBLED_SCALE = 1.5f;

/// The game's float power: computed in double precision and rounded to float.
float Power(float base, int32_t exponent)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

void RefreshDeckCards()
{
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->RefreshAllCard();
    }
}

} // namespace

void GameplayMinion::UnitAwake()
{
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
    GameplayUnit::UnitAwake();
}

int32_t GameplayMinion::GetOriginHp(int32_t stars) const
{
    return Runtime::MultiplyTruncate(
        Power(Core::GameManager::InstanceOrDefault().starUpgradePropMinionMaxHp, stars), baseMaxHp);
}

int32_t GameplayMinion::GetOriginAtk(int32_t stars) const
{
    return Runtime::MultiplyTruncate(
        Power(Core::GameManager::InstanceOrDefault().starUpgradePropMinionAtk, stars), baseAttack);
}

int32_t GameplayMinion::GetFinalHp(int32_t stars) const
{
    const Core::UpgradeManager& upgrades = Core::UpgradeManager::InstanceOrDefault();
    const Core::RogueManager& rogue = Core::RogueManager::InstanceOrDefault();
    const float factor =
        upgrades.upgradePropMinionMaxHp * static_cast<float>(upgrades.upgradeLevelMinionMaxHp) + 1.0f +
        rogue.roguePropMinionMaxHpModify;
    return Runtime::MultiplyTruncate(factor, GetOriginHp(stars));
}

int32_t GameplayMinion::GetFinalAtk(int32_t stars) const
{
    const Core::UpgradeManager& upgrades = Core::UpgradeManager::InstanceOrDefault();
    const float factor =
        upgrades.upgradePropMinionAtk * static_cast<float>(upgrades.upgradeLevelMinionAtk) + 1.0f;
    return Runtime::MultiplyTruncate(factor, GetOriginAtk(stars));
}

void GameplayMinion::RefreshHpAndAtk()
{
    maxHp = GetFinalHp(currentStars);
    attack = GetFinalAtk(currentStars);
    hp = maxHp;
}

void GameplayMinion::Double()
{
    hp = Core::SaturateToInt32(int64_t{hp} * 2);
    attack = Core::SaturateToInt32(int64_t{attack} * 2);
    isDoubled = true;
    GetTransform().SetLocalScale(DOUBLED_SCALE);
}

void GameplayMinion::Reborn()
{
    const bool isPlayer = GetSceneObject().Layer() == Engine::Layers::NameToLayer(PLAYER_LAYER);
    group = isPlayer ? Core::MinionGroup::Player : Core::MinionGroup::Enemy;
    if (isPlayer)
    {
        RefreshHpAndAtk();
    }
    else
    {
        const Core::LevelManager& levels = Core::LevelManager::InstanceOrDefault();
        maxHp = levels.EnemyMaxHp(baseMaxHp);
        hp = maxHp;
        attack = levels.EnemyAttack(baseAttack);
    }
    if (sprite)
    {
        sprite->SetFlipX(!isPlayer);
    }
    isDead = false;
    isAttacking = false;
    isReturning = false;
    isDoubled = false;
    isBigMinion = mpCost > Core::GameManager::InstanceOrDefault().bigMinionCost;
    GetTransform().SetLocalScale(1.0f);
    moveTarget.Reset();
    _recoverTimer = 0.0f;
    if (refreshDeck)
    {
        RefreshDeckCards();
    }
}

void GameplayMinion::ActiveMinion()
{
    if (sprite)
    {
        sprite->SetColor(Engine::Color::White());
    }
    isActive = true;
}

int32_t GameplayMinion::DamageDealt(int32_t damage, const GameplayUnit* attackerConfig, bool isAoe) const
{
    const Core::RogueManager& rogue = Core::RogueManager::InstanceOrDefault();
    int32_t dealt = 0;
    if (!IsPlayerHit(attackerConfig))
    {
        const Core::UpgradeManager& upgrades = Core::UpgradeManager::InstanceOrDefault();
        const float factor = 1.0f - rogue.roguePropMinionHurtModify -
                             (isBigMinion ? rogue.roguePropBigMinionHurtModify : 0.0f) -
                             (isAoe ? rogue.roguePropMinionAoeHurtModify : 0.0f);
        const int64_t defence = int64_t{upgrades.upgradePropMinionDef} * upgrades.upgradeLevelMinionDef;
        dealt = Core::SaturateToInt32(Runtime::MultiplyTruncate(factor, damage) - defence);
        if (rogue.roguePropBigMinionMaxHurtPercent > 0.0f)
        {
            dealt = std::min(dealt, Runtime::MultiplyTruncate(rogue.roguePropBigMinionMaxHurtPercent, maxHp));
        }
    }
    else
    {
        dealt = Runtime::MultiplyTruncate(1.0f + rogue.roguePropMinionDamageModify, damage);
    }
    return std::max(dealt, 1);
}

void GameplayMinion::TakeDamage(int32_t damage, GameplayUnit* attackerConfig, bool isAoe)
{
    GameplayUnit::TakeDamage(damage, attackerConfig, isAoe);
    if (hp <= 0 || isDead || !GetSceneObject().ActiveInHierarchy() ||
        Core::BattleManager::InstanceOrDefault().isBattleFinished)
    {
        return;
    }
    const int32_t dealt = DamageDealt(damage, attackerConfig, isAoe);
    hp = Core::SaturateToInt32(int64_t{hp} - dealt);
    ShowDamageNumber(dealt, attackerConfig);

    ActiveMinion();
    if (group == Core::MinionGroup::Enemy && hp <= 0)
    {
        ReleaseGold(GetTransform().Position(), killGold);
    }
    if (guardParent)
    {
        ActiveGroup(attackerConfig);
    }
    if (hp <= 0)
    {
        Die();
    }
}

Engine::Vector2 GameplayMinion::BodyPosition() const
{
    return sprite ? sprite->GetTransform().Position() : GetTransform().Position();
}

void GameplayMinion::Die()
{
    Engine::TweenManager::Kill(GetSceneObject());
    const bool isPlayer = group == Core::MinionGroup::Player;
    const Core::RogueManager& rogue = Core::RogueManager::InstanceOrDefault();
    if (rogue.roguePropDeathBomb && isPlayer)
    {
        AoeDamage::Create(BodyPosition(), nullptr, attack, rogue.deathBombSize, this);
    }
    if (deadAoeDamage > 0.0f && deadAoeSize > 0.0f)
    {
        AoeDamage::Create(BodyPosition(), nullptr, Runtime::MultiplyTruncate(deadAoeDamage, attack),
                          deadAoeSize, this);
    }
    SpawnOnDeath();
    if (isReturning)
    {
        DeliverHuman();
    }
    Core::ObjectPool* pool = Core::ObjectPool::Instance();
    if (deadEffect && pool != nullptr)
    {
        if (Engine::SceneObject* effect = pool->GetObject(deadEffect.Get(), true))
        {
            effect->GetTransform().SetLocalScale(GetTransform().LocalScale());
            effect->GetTransform().SetPosition(BodyPosition());
        }
    }
    hp = 0;
    isActive = false;
    isDead = true;
    isAttacking = false;
    isReturning = false;
    if (pool != nullptr)
    {
        pool->PushObject(&GetSceneObject());
    }
    if (RoundSpawnBehavior* spawner = guardParent.Get())
    {
        spawner->OnMinionDie(guardIdx);
    }
    Core::BattleManager* battle = Core::BattleManager::Instance();
    if (isPlayer && battle != nullptr && battle->IsRoundRunning() && battle->RemainingCost() <= 0 &&
        !Core::BattleManager::AnyPlayerMinionOnTheField())
    {
        battle->NextRound();
    }
    if (refreshDeck)
    {
        RefreshDeckCards();
    }
}

void GameplayMinion::SpawnOnDeath()
{
    Core::ObjectPool* pool = Core::ObjectPool::Instance();
    if (!deadSpawnPrefab || pool == nullptr)
    {
        return;
    }
    for (int32_t i = 0; i < deadSpawnCount; ++i)
    {
        Engine::SceneObject* spawned = pool->GetObject(deadSpawnPrefab.Get(), true);
        auto* minion = spawned != nullptr ? spawned->GetComponent<GameplayMinion>() : nullptr;
        if (minion == nullptr)
        {
            continue;
        }
        spawned->GetTransform().SetPosition(BodyPosition());
        minion->currentStars = currentStars;
        minion->RefreshHpAndAtk();
        if (isDoubled)
        {
            minion->Double();
        }
        minion->DoJumpAnim();
    }
}

void GameplayMinion::DeliverHuman()
{
    if (pickUpHumanNode)
    {
        pickUpHumanNode->DestroyChildren();
    }
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->ChangeCurrencyHuman(1);
    }
    if (UI::ToastManager* toasts = UI::ToastManager::Instance())
    {
        toasts->ShowToast(Engine::Localization::GetTranslation("ToastTextGetHuman"));
    }
}

} // namespace Gameplay
