#include "game/gameplay/gameplay_item.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_manager.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/core/common/object_pool.h"
#include "game/core/game_manager.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/random_jump.h"
#include "runtime/random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Gameplay
{

namespace
{

constexpr int32_t IN_FRONT_OF_UNITS = 2000;
constexpr int32_t HANGING_SORTING_ORDER = 5;
constexpr float SPIN_DEGREES = 360.0f;
constexpr float SPIN_SECONDS = 0.1f;
constexpr int32_t SPINS = 5;
constexpr JumpSpread JUMP_OUT{{0.65f, 0.5f}, 1.0f, 1.2f, 0.5f};
constexpr float HANG_SECONDS = 1.0f;
constexpr float FLIGHT_SECONDS = 0.5f;

} // namespace

void GameplayItem::Awake()
{
    _sprite = GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void GameplayItem::DoJumpAnim()
{
    Engine::SceneObject& object = GetSceneObject();
    if (_sprite)
    {
        _sprite->SetSortingOrder(Core::SortingOrder(GetTransform().Position().y) + IN_FRONT_OF_UNITS);
    }
    Engine::Tweens::Rotate(object, SPIN_DEGREES, SPIN_SECONDS).SetRelative().SetLoops(SPINS);
    RandomJump(object, JUMP_OUT)
        .OnComplete(
            [this]
            {
                if (_sprite)
                {
                    _sprite->SetSortingOrder(HANGING_SORTING_ORDER);
                }
                const Core::GameManager* game = Core::GameManager::Instance();
                if (game == nullptr || !game->playerObject)
                {
                    return;
                }
                Engine::Tweens::Move(GetSceneObject(), game->playerObject->GetTransform().Position(),
                                     FLIGHT_SECONDS)
                    .SetDelay(HANG_SECONDS)
                    .SetEase(Engine::Ease::InCirc)
                    .OnComplete([this] { GetGold(); });
            });
}

bool GameplayItem::Pay()
{
    if (isGot)
    {
        return false;
    }
    isGot = true;
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->ChangeCurrencyGold(goldCount);
    }
    // A flight still under way would otherwise land on this object's next life.
    Engine::TweenManager::Kill(GetSceneObject());
    if (Core::ObjectPool* pool = Core::ObjectPool::Instance())
    {
        pool->PushObject(&GetSceneObject());
    }
    return true;
}

void GameplayItem::GetGold()
{
    if (!Pay() || goldAudio.empty())
    {
        return;
    }
    const int32_t pick = Runtime::GameRandom().Range(0, static_cast<int32_t>(goldAudio.size()));
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
    {
        audio->PlaySfx(goldAudio[static_cast<size_t>(pick)]);
    }
}

void GameplayItem::GetGoldOnBattleEnd()
{
    Pay();
}

void ReleaseGold(Engine::Vector2 position, int32_t amount)
{
    const Core::GameManager* game = Core::GameManager::Instance();
    if (game == nullptr || amount <= 0)
    {
        return;
    }
    // Each pile is worth what its template pays, so the piles always add up to the amount paid.
    std::vector<std::pair<int32_t, const Engine::SceneObject*>> piles;
    for (const Engine::SceneObject* prefab : {game->gold10Prefab.Get(), game->gold5Prefab.Get(),
                                              game->gold2Prefab.Get(), game->gold1Prefab.Get()})
    {
        const auto* worth = prefab != nullptr ? prefab->GetComponent<GameplayItem>() : nullptr;
        if (worth != nullptr && worth->goldCount > 0)
        {
            piles.emplace_back(worth->goldCount, prefab);
        }
    }
    std::stable_sort(piles.begin(), piles.end(),
                     [](const auto& left, const auto& right) { return left.first > right.first; });
    for (const auto& [pile, prefab] : piles)
    {
        for (; amount >= pile; amount -= pile)
        {
            Engine::SceneObject* object = SpawnFromPool(prefab, position);
            if (auto* item = object != nullptr ? object->GetComponent<GameplayItem>() : nullptr)
            {
                item->DoJumpAnim();
            }
        }
    }
}

} // namespace Gameplay
