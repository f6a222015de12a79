#include "game/app/balance_account.h"

#include "engine/core/scene_object.h"
#include "game/content/asset_reader.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"

#include <algorithm>

namespace ProjectTarn
{

namespace
{

/// The cap of every upgrade kind while the save point is the start of world `world` (from 0).
int32_t CapInWorld(Core::LevelManager& levels, const Core::UpgradeManager& upgrades, size_t world)
{
    const int32_t savePoint = levels.savePoint;
    levels.savePoint = levels.savePointLevelIdxList[world];
    const int32_t cap = upgrades.MaxLevel();
    levels.savePoint = savePoint;
    return cap;
}

int32_t Rank(const std::vector<std::string>& preference, const std::string& name)
{
    return static_cast<int32_t>(std::find(preference.begin(), preference.end(), name) - preference.begin());
}

void BuildDeck(Core::GameManager& game, const BalancePolicy& policy)
{
    std::vector<Engine::Ref<Engine::SceneObject>> owned = game.unlockedCardList;
    std::stable_sort(
        owned.begin(), owned.end(),
        [&](const Engine::Ref<Engine::SceneObject>& a, const Engine::Ref<Engine::SceneObject>& b)
        { return Rank(policy.deckPreference, a->Name()) < Rank(policy.deckPreference, b->Name()); });
    owned.resize(std::min(owned.size(), Core::LevelManager::MAX_DECK_SIZE));
    game.deckList = owned;
}

} // namespace

const char* StrengthName(AccountStrength strength)
{
    switch (strength)
    {
    case AccountStrength::Fresh:
        return "fresh";
    case AccountStrength::Reached:
        return "reached";
    case AccountStrength::Capped:
        return "capped";
    }
    return "";
}

BalancePolicy LoadBalancePolicy(const std::string& assetsFolder)
{
    const Content::AssetValue document = Content::LoadAsset(assetsFolder, "balance.json");
    const Content::AssetValue policy = document["policy"];
    const Content::AssetValue targets = document["targets"];
    return {
        .deckPreference = policy["deckPreference"].List(&Content::AssetValue::String),
        .techPreference = policy["techPreference"].List(&Content::AssetValue::String),
        .offerSize = policy["offerSize"].Int(),
        .frameLimit = policy["frameLimit"].Int(),
        .finalLevels = targets["finalLevels"].Int(),
        .firstWorldFreshAtLeast = targets["firstWorldFreshAtLeast"].Float(),
        .finalFreshAtMost = targets["finalFreshAtMost"].Float(),
        .finalCappedAtLeast = targets["finalCappedAtLeast"].Float(),
    };
}

int32_t UpgradeLevelFor(int32_t level, AccountStrength strength)
{
    Core::LevelManager& levels = *Core::LevelManager::Instance();
    const Core::UpgradeManager& upgrades = Core::UpgradeManager::InstanceOrDefault();
    const auto world = static_cast<size_t>(std::max(levels.GetWorldStageAndTotalLevels(level).world, 1) - 1);
    int32_t reached = 0;
    for (size_t earlier = 0; earlier < world; ++earlier)
    {
        reached = std::max(reached, CapInWorld(levels, upgrades, earlier));
    }
    switch (strength)
    {
    case AccountStrength::Fresh:
        return 0;
    case AccountStrength::Reached:
        return reached;
    case AccountStrength::Capped:
        // The last world's cap lies below the one before it: a player there keeps what they hold.
        return std::max(reached, CapInWorld(levels, upgrades, world));
    }
    return 0;
}

Engine::SceneObject* PickTech(const std::vector<Engine::SceneObject*>& offer, const BalancePolicy& policy)
{
    Engine::SceneObject* best = nullptr;
    for (Engine::SceneObject* tech : offer)
    {
        if (best == nullptr ||
            Rank(policy.techPreference, tech->Name()) < Rank(policy.techPreference, best->Name()))
        {
            best = tech;
        }
    }
    return best;
}

void PrepareAccount(int32_t level, AccountStrength strength, const BalancePolicy& policy)
{
    Core::LevelManager& levels = *Core::LevelManager::Instance();
    Core::UpgradeManager& upgrades = *Core::UpgradeManager::Instance();
    Core::RogueManager& rogue = *Core::RogueManager::Instance();
    Core::GameManager& game = *Core::GameManager::Instance();
    const Core::WorldStage place = levels.GetWorldStageAndTotalLevels(level);
    levels.savePoint =
        place.world > 0 ? levels.savePointLevelIdxList[static_cast<size_t>(place.world - 1)] : 0;
    levels.currentLevel = level;
    const int32_t upgradeLevel = UpgradeLevelFor(level, strength);
    for (int32_t kind = 1; kind <= Core::UpgradeManager::KIND_COUNT; ++kind)
    {
        upgrades.SetLevel(kind, upgradeLevel);
    }
    for (int32_t earlier = 0; earlier < level; ++earlier)
    {
        Core::LevelManager::UnlockMinion(levels.MinionUnlockedBy(earlier));
    }
    BuildDeck(game, policy);
    rogue.ResetTech();
    for (int32_t won = 1; won < place.stage; ++won)
    {
        if (Engine::SceneObject* tech = PickTech(rogue.PickRandomTechs(policy.offerSize), policy))
        {
            rogue.AddTech(*tech);
        }
    }
}

} // namespace ProjectTarn
