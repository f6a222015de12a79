#include "game/core/game_manager_repair.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace Core
{

namespace SavedValueRange
{

int32_t Bounded(std::string_view key, int32_t value, int32_t low, int32_t high)
{
    const int32_t bounded = std::clamp(value, low, high);
    if (bounded != value)
    {
        Engine::Log::Warning("Save: \"" + std::string(key) + "\" holds " + std::to_string(value) +
                             ", outside " + std::to_string(low) + ".." + std::to_string(high) +
                             "; it reads as " + std::to_string(bounded));
    }
    return bounded;
}

} // namespace SavedValueRange

namespace
{

using SavedValueRange::Bounded;
constexpr int32_t INT_MAX_VALUE = std::numeric_limits<int32_t>::max();
using Templates = std::vector<Engine::Ref<Engine::SceneObject>>;

bool Holds(const Templates& list, const Engine::SceneObject* minion)
{
    return std::any_of(list.begin(), list.end(),
                       [minion](const auto& entry) { return entry.Get() == minion; });
}

/// Drops from `list` what `keep` refuses, logging each name dropped and why.
template <class Keep> void DropMinions(Templates& list, std::string_view key, const char* why, Keep keep)
{
    Templates kept;
    for (const auto& minion : list)
    {
        if (keep(kept, minion))
        {
            kept.push_back(minion);
        }
        else
        {
            Engine::Log::Warning("Save: \"" + std::string(key) + "\" lists " + minion->Name() + " " + why +
                                 "; it is dropped");
        }
    }
    list = std::move(kept);
}

/// Every value of `map` within `low`..`high`, each logged as "<key>.<name>" when changed.
void BoundValues(std::map<std::string, int32_t>& map, std::string_view key, int32_t low, int32_t high)
{
    for (auto& [name, value] : map)
    {
        value = Bounded(std::string(key) + "." + name, value, low, high);
    }
}

} // namespace

void GameManager::RepairLoadedState()
{
    currencyGold = Bounded("currencyGold", currencyGold, 0, INT_MAX_VALUE);
    currencyHuman = Bounded("currencyHuman", currencyHuman, 0, INT_MAX_VALUE);
    missedGoldCount = Bounded("missedGoldCount", missedGoldCount, 0, INT_MAX_VALUE);
    // The prison's capacity (`initMaxHuman` + level × per level) must stay an int32.
    const int32_t perLevel = std::max(maxCountPerPrisonLevel, 1);
    prisonLevel =
        Bounded("prisonLevel", prisonLevel, 0, (INT_MAX_VALUE - std::max(initMaxHuman, 0)) / perLevel);

    const auto firstTime = [](const Templates& kept, const auto& minion)
    { return !Holds(kept, minion.Get()); };
    DropMinions(unlockedCardList, "unlockedCardListStr", "twice", firstTime);
    DropMinions(deckList, "deckListStr", "twice", firstTime);
    DropMinions(deckList, "deckListStr", "without owning it",
                [this](const Templates&, const auto& minion)
                { return Holds(unlockedCardList, minion.Get()); });
    DropMinions(deckList, "deckListStr", "beyond the deck's size",
                [](const Templates& kept, const auto&) { return kept.size() < MAX_DECK_SIZE; });

    BoundValues(ShardDict, "ShardDict", 0, INT_MAX_VALUE);
    BoundValues(MinionStarLevelDict, "MinionStarLevelDict", 0,
                static_cast<int32_t>(std::min<size_t>(minionUpgradeShardList.size(), INT_MAX_VALUE)));
}

} // namespace Core
