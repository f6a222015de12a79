#pragma once

#include <cstdint>
#include <functional>

namespace Engine
{
class Label;
}

namespace UI
{

/// How many times its reward a result panel's video pays.
inline constexpr int32_t VIDEO_REWARD_FACTOR = 3;

/// The gold per technology of `world` (from 1), `RogueManager.goldPerTech` entry `world` − 1; 0 for a
/// world the list has no entry for.
int32_t GoldPerTechOfWorld(int32_t world);

/// A result panel's reward: (`upgradePropGold` × `upgradeLevelGold` + 1) × (`goldPerTech` × `count`),
/// the product of the two whole numbers first, the rest in single precision truncated toward zero.
int32_t TechRewardGold(int32_t goldPerTech, int32_t count);

/// Shows a reward on `text` (may be null), counting up from 0 when it carries a `NumberText`, and keeps
/// it as owed (`GameManager.missedGoldCount`) until it is collected.
void OfferResultGold(int32_t gold, Engine::Label* text);

/// Collects a result panel's reward: pays `gold` `times` over, marks nothing as owed any more, closes
/// the panel with `close`, then saves the game.
void CollectResultGold(int32_t gold, int32_t times, const std::function<void()>& close);

} // namespace UI
