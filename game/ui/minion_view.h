#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class Image;
class Label;
class SceneObject;
class Slider;
} // namespace Engine

namespace Gameplay
{
class GameplayMinion;
}

namespace UI
{

/// A minion's star progress as the player owns it: stars, shards, and the shards the next star asks.
struct StarProgress
{
    int32_t stars = 0;
    int32_t shards = 0;
    /// Shards that raise the next star; 0 once the highest star is reached.
    int32_t need = 0;
    /// A star above the current one exists (`GameManager.minionUpgradeShardList` is longer than `stars`).
    bool hasNext = false;

    /// The shards cover the next star.
    bool CanRaise() const { return hasNext && shards >= need; }
};

/// The progress of the minion named `minionName` (absent stars and shards count as 0).
StarProgress StarProgressOf(std::string_view minionName);

/// Shows `progress` on a bar and its text: shards of the next star's need ("12/10", the bar full at
/// or above it), or, at the highest star, a full bar and the shards alone. Either may be null.
void ShowStarProgress(const StarProgress& progress, Engine::Slider* bar, Engine::Label* text);

/// Whether the player owns the minion of this template (`GameManager.unlockedCardList`).
bool OwnsMinion(const Engine::SceneObject& minionTemplate);
/// Whether the battle deck holds the minion of this template.
bool DeckHoldsMinion(const Engine::SceneObject& minionTemplate);

/// The minion's name in the current language ("UnitName" + template name).
std::string MinionDisplayName(const Engine::SceneObject& minionTemplate);

/// Shows the minion's battlefield picture on `image`, at the picture's native size.
void ShowMinionPicture(Engine::Image& image, const Gameplay::GameplayMinion& minion);

} // namespace UI
