#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/save_store.h"
#include "game/core/battle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_manager_repair.h"
#include "game/core/level_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_top_panel.h"
#include "game/ui/ui_upgrade_panel.h"

#include <algorithm>
#include <limits>

// The save file's keys, written in this order by SaveData. Values whose owner (a manager or a screen)
// is missing are read into nothing and written with their defaults.

namespace Core
{

namespace
{

constexpr std::string_view KEY_CURRENT_LEVEL = "currentLevel";
constexpr std::string_view KEY_SAVE_POINT = "savePoint";
constexpr std::string_view KEY_HAS_BATTLE_DATA = "hasBattleData";
constexpr std::string_view KEY_CURRENCY_GOLD = "currencyGold";
constexpr std::string_view KEY_CURRENCY_HUMAN = "currencyHuman";
constexpr std::string_view KEY_PRISON_LEVEL = "prisonLevel";
constexpr std::string_view KEY_DECK = "deckListStr";
constexpr std::string_view KEY_UNLOCKED = "unlockedCardListStr";
constexpr std::string_view KEY_TECHS = "techListStr";
constexpr std::string_view KEY_SHARDS = "ShardDict";
constexpr std::string_view KEY_STARS = "MinionStarLevelDict";
constexpr std::string_view KEY_DAMAGE_SHOW = "damageShow";
constexpr std::string_view KEY_MUTE = "mute";
constexpr std::string_view KEY_AD_DAILY_REWARD_USED = "adDailyRewardUsedCount";
constexpr std::string_view KEY_AD_DAILY_REWARD_DATE = "lastAdDailRewardDate";
constexpr std::string_view KEY_AD_GACHA_USED = "adGachaUsedCount";
constexpr std::string_view KEY_AD_GACHA_DATE = "lastAdGachaDate";
constexpr std::string_view KEY_AD_UPGRADE_USED = "adUpgradeUsedCount";
constexpr std::string_view KEY_AD_UPGRADE_DATE = "lastAdUpgradeDate";
constexpr std::string_view KEY_MISSED_GOLD = "missedGoldCount";
constexpr std::string_view KEY_MISSED_TECH = "missedTechStr";
constexpr std::string_view KEY_IDLE_INCOME_PAID_UNTIL = "idleIncomePaidUntil";

const std::vector<std::string> DEFAULT_DECK{"Bone", "BoneArcher"};
const std::vector<std::string> DEFAULT_UNLOCKED{"Bone", "BoneArcher", "Zombie"};

/// The nine upgrade levels with their keys, in save order.
struct UpgradeKey
{
    std::string_view key;
    int32_t UpgradeManager::*level;
};
constexpr UpgradeKey UPGRADE_KEYS[] = {
    {"upgradeLevelMinionMaxHp", &UpgradeManager::upgradeLevelMinionMaxHp},
    {"upgradeLevelMinionAtk", &UpgradeManager::upgradeLevelMinionAtk},
    {"upgradeLevelMinionDef", &UpgradeManager::upgradeLevelMinionDef},
    {"upgradeLevelMinionCritSummon", &UpgradeManager::upgradeLevelMinionCritSummon},
    {"upgradeLevelGold", &UpgradeManager::upgradeLevelGold},
    {"upgradeLevelLegendTech", &UpgradeManager::upgradeLevelLegendTech},
    {"upgradeLevelPlayerMaxCost", &UpgradeManager::upgradeLevelPlayerMaxCost},
    {"upgradeLevelDeBuffMaxHp", &UpgradeManager::upgradeLevelDeBuffMaxHp},
    {"upgradeLevelDeBuffAtk", &UpgradeManager::upgradeLevelDeBuffAtk},
};

/// Reads an int32 into the field of a component that may be missing, within `low`..`high`.
template <class T>
void ReadInt(Engine::SaveStore& store, std::string_view key, T* owner, int32_t T::*field,
             int32_t low = std::numeric_limits<int32_t>::min(),
             int32_t high = std::numeric_limits<int32_t>::max())
{
    const int32_t value = SavedValueRange::Bounded(key, store.GetInt(key, 0), low, high);
    if (owner != nullptr)
    {
        owner->*field = value;
    }
}

/// A count of uses: never below 0.
template <class T> void ReadCount(Engine::SaveStore& store, std::string_view key, T* owner, int32_t T::*field)
{
    ReadInt(store, key, owner, field, 0);
}

/// A day of the year: 1 to 366, or 0 for never.
template <class T> void ReadDay(Engine::SaveStore& store, std::string_view key, T* owner, int32_t T::*field)
{
    ReadInt(store, key, owner, field, 0, SavedValueRange::LAST_DAY_OF_YEAR);
}

/// The value of a field of a component that may be missing: its default then.
template <class T, class V> V ValueOf(V T::*field)
{
    return Singleton<T>::InstanceOrDefault().*field;
}

} // namespace

std::map<std::string, bool> GameManager::FirstTimeFlags(bool value)
{
    return {{std::string(GAME_STATUS_KEY_FIRST_GAME), value},
            {std::string(GAME_STATUS_KEY_FIRST_BATTLE), value},
            {std::string(GAME_STATUS_KEY_FIRST_ROUND_1), value},
            {std::string(GAME_STATUS_KEY_FIRST_ROUND_2), value},
            {std::string(GAME_STATUS_KEY_FIRST_TECH), value}};
}

std::vector<Engine::Ref<Engine::SceneObject>>
GameManager::MinionTemplates(const std::vector<std::string>& names)
{
    std::vector<Engine::Ref<Engine::SceneObject>> templates;
    for (const std::string& name : names)
    {
        const std::string path = std::string(MINION_CONFIG_FOLDER) + "/" + name;
        if (auto* found = Engine::Resources::Load<Engine::SceneObject>(path))
        {
            templates.emplace_back(found);
        }
    }
    return templates;
}

std::vector<std::string>
GameManager::TemplateNames(const std::vector<Engine::Ref<Engine::SceneObject>>& templates)
{
    std::vector<std::string> names;
    for (const auto& minion : templates)
    {
        if (minion)
        {
            names.push_back(minion->Name());
        }
    }
    return names;
}

void GameManager::LoadData()
{
    Engine::SaveStore& store = Engine::SaveStore::Default();
    _loaded = true;
    idleIncomePaidUntil = Runtime::DateTimeOffset::UtcNow();
    if (!store.FileExists())
    {
        _gameStatusDict = FirstTimeFlags(true);
        return;
    }

    // A damaged flag map may lack some flags; those read as false, like a missing map.
    _gameStatusDict = FirstTimeFlags(false);
    for (auto& [flag, value] : store.GetBoolMap(GAME_STATUS_SAVE_KEY, {}))
    {
        _gameStatusDict[flag] = value;
    }
    LevelManager* levels = LevelManager::Instance();
    ReadCount(store, KEY_CURRENT_LEVEL, levels, &LevelManager::currentLevel);
    ReadCount(store, KEY_SAVE_POINT, levels, &LevelManager::savePoint);
    const bool hasBattleData = store.GetBool(KEY_HAS_BATTLE_DATA, false);
    if (BattleManager* battle = BattleManager::Instance())
    {
        battle->hasBattleData = hasBattleData;
    }
    currencyGold = store.GetInt(KEY_CURRENCY_GOLD, 0);
    currencyHuman = store.GetInt(KEY_CURRENCY_HUMAN, 0);
    prisonLevel = store.GetInt(KEY_PRISON_LEVEL, 0);
    UpgradeManager* upgrades = UpgradeManager::Instance();
    for (const UpgradeKey& upgrade : UPGRADE_KEYS)
    {
        ReadCount(store, upgrade.key, upgrades, upgrade.level);
    }

    deckListStr = store.GetStringList(KEY_DECK, DEFAULT_DECK);
    unlockedCardListStr = store.GetStringList(KEY_UNLOCKED, DEFAULT_UNLOCKED);
    std::vector<std::string> techs = store.GetStringList(KEY_TECHS, {});
    if (RogueManager* rogue = RogueManager::Instance())
    {
        rogue->techListStr = std::move(techs);
    }
    deckList = MinionTemplates(deckListStr);
    unlockedCardList = MinionTemplates(unlockedCardListStr);

    if (store.HasKey(KEY_SHARDS))
    {
        ShardDict = store.GetIntMap(KEY_SHARDS, ShardDict);
    }
    if (store.HasKey(KEY_STARS))
    {
        MinionStarLevelDict = store.GetIntMap(KEY_STARS, MinionStarLevelDict);
    }

    damageShow = store.GetBool(KEY_DAMAGE_SHOW, true);
    mute = store.GetBool(KEY_MUTE, false);
    missedGoldCount = store.GetInt(KEY_MISSED_GOLD, 0);
    missedTechStr = store.GetString(KEY_MISSED_TECH, {});
    if (store.HasKey(KEY_IDLE_INCOME_PAID_UNTIL))
    {
        const std::string saved = store.GetString(KEY_IDLE_INCOME_PAID_UNTIL);
        if (auto paidUntil = Runtime::DateTimeOffset::ParseIso8601(saved))
        {
            idleIncomePaidUntil = *paidUntil;
        }
        else
        {
            Engine::Log::Warning("Save: \"" + std::string(KEY_IDLE_INCOME_PAID_UNTIL) + "\" holds \"" +
                                 saved + "\", which is no time; the idle income counts from now");
        }
    }
    UI::UIStagePanel* stage = UI::UIStagePanel::Instance();
    ReadCount(store, KEY_AD_DAILY_REWARD_USED, stage, &UI::UIStagePanel::adDailyRewardUsedCount);
    ReadDay(store, KEY_AD_DAILY_REWARD_DATE, stage, &UI::UIStagePanel::lastAdDailRewardDate);
    UI::UIGachaPanel* gacha = UI::UIGachaPanel::Instance();
    ReadCount(store, KEY_AD_GACHA_USED, gacha, &UI::UIGachaPanel::adGachaUsedCount);
    ReadDay(store, KEY_AD_GACHA_DATE, gacha, &UI::UIGachaPanel::lastAdGachaDate);
    UI::UIUpgradePanel* upgrade = UI::UIUpgradePanel::Instance();
    ReadCount(store, KEY_AD_UPGRADE_USED, upgrade, &UI::UIUpgradePanel::adUpgradeUsedCount);
    ReadDay(store, KEY_AD_UPGRADE_DATE, upgrade, &UI::UIUpgradePanel::lastAdUpgradeDate);
    RepairLoadedState();

    if (UI::UITopPanel* top = UI::UITopPanel::Instance())
    {
        top->RefreshCurrency();
    }
    if (UI::UIBattlePanel* battlePanel = UI::UIBattlePanel::Instance())
    {
        battlePanel->MakeDeck();
    }
    if (BattleManager* battle = BattleManager::Instance())
    {
        battle->ChangeCost(0);
    }
}

void GameManager::SaveData()
{
    if (!_loaded || isReset)
    {
        // A game whose start failed quits without ever having read the save: it keeps what it holds.
        // A wiped save stays wiped until the app has quit, whatever still asks for a save.
        return;
    }
    Engine::SaveStore& store = Engine::SaveStore::Default();
    store.SetBoolMap(GAME_STATUS_SAVE_KEY, _gameStatusDict);
    store.SetInt(KEY_CURRENT_LEVEL, ValueOf(&LevelManager::currentLevel));
    store.SetInt(KEY_SAVE_POINT, ValueOf(&LevelManager::savePoint));
    store.SetBool(KEY_HAS_BATTLE_DATA, ValueOf(&BattleManager::hasBattleData));
    store.SetInt(KEY_CURRENCY_GOLD, currencyGold);
    store.SetInt(KEY_CURRENCY_HUMAN, currencyHuman);
    store.SetInt(KEY_PRISON_LEVEL, prisonLevel);
    const UpgradeManager& upgrades = UpgradeManager::InstanceOrDefault();
    for (const UpgradeKey& upgrade : UPGRADE_KEYS)
    {
        store.SetInt(upgrade.key, upgrades.*upgrade.level);
    }

    deckListStr = TemplateNames(deckList);
    store.SetStringList(KEY_DECK, deckListStr);
    unlockedCardListStr = TemplateNames(unlockedCardList);
    store.SetStringList(KEY_UNLOCKED, unlockedCardListStr);

    store.SetStringList(KEY_TECHS, ValueOf(&RogueManager::techListStr));
    store.SetIntMap(KEY_SHARDS, ShardDict);
    store.SetIntMap(KEY_STARS, MinionStarLevelDict);
    store.SetBool(KEY_DAMAGE_SHOW, damageShow);
    store.SetBool(KEY_MUTE, mute);
    store.SetInt(KEY_AD_DAILY_REWARD_USED, ValueOf(&UI::UIStagePanel::adDailyRewardUsedCount));
    store.SetInt(KEY_AD_DAILY_REWARD_DATE, ValueOf(&UI::UIStagePanel::lastAdDailRewardDate));
    store.SetInt(KEY_AD_GACHA_USED, ValueOf(&UI::UIGachaPanel::adGachaUsedCount));
    store.SetInt(KEY_AD_GACHA_DATE, ValueOf(&UI::UIGachaPanel::lastAdGachaDate));
    store.SetInt(KEY_AD_UPGRADE_USED, ValueOf(&UI::UIUpgradePanel::adUpgradeUsedCount));
    store.SetInt(KEY_AD_UPGRADE_DATE, ValueOf(&UI::UIUpgradePanel::lastAdUpgradeDate));
    store.SetInt(KEY_MISSED_GOLD, missedGoldCount);
    store.SetString(KEY_MISSED_TECH, missedTechStr);
    store.SetString(KEY_IDLE_INCOME_PAID_UNTIL, idleIncomePaidUntil.ToIso8601());
    if (store.Commit())
    {
        Engine::Log::Message("Save Succeed!!");
    }
    else
    {
        // The store has logged why; the changes stay pending for the next save.
        ReportSaveFailure();
    }
}

void GameManager::RepairLevelProgress()
{
    LevelManager* levels = LevelManager::Instance();
    if (!_loaded || levels == nullptr || levels->levelList.empty())
    {
        return;
    }
    const auto count =
        static_cast<int32_t>(std::min<size_t>(levels->levelList.size(), std::numeric_limits<int32_t>::max()));
    // A run starts at a world's first level: the save point is 0 or one of those.
    int32_t savePoint = SavedValueRange::Bounded("savePoint", levels->savePoint, 0, count - 1);
    int32_t worldStart = 0;
    for (const int32_t start : levels->savePointLevelIdxList)
    {
        if (start <= savePoint && start < count)
        {
            worldStart = std::max(worldStart, start);
        }
    }
    if (worldStart != savePoint)
    {
        Engine::Log::Warning("Save: \"savePoint\" holds " + std::to_string(savePoint) +
                             ", which starts no world; it reads as " + std::to_string(worldStart));
        savePoint = worldStart;
    }
    levels->savePoint = savePoint;
    levels->currentLevel =
        SavedValueRange::Bounded("currentLevel", levels->currentLevel, savePoint, count - 1);
    // An upgrade is capped at most at the first level of the next world, so never beyond the count.
    if (UpgradeManager* upgrades = UpgradeManager::Instance())
    {
        for (const UpgradeKey& upgrade : UPGRADE_KEYS)
        {
            upgrades->*upgrade.level =
                SavedValueRange::Bounded(upgrade.key, upgrades->*upgrade.level, 0, count);
        }
    }
}

} // namespace Core
