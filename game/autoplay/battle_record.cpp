#include "game/autoplay/battle_record.h"

#include "engine/prefs/save_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Autoplay
{
namespace
{

std::vector<std::pair<std::string, int32_t>> Entries(const Engine::SaveStore::IntMap& map)
{
    return {map.begin(), map.end()};
}

nlohmann::ordered_json ByName(const std::vector<std::pair<std::string, int32_t>>& entries)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, count] : entries)
    {
        object[name] = count;
    }
    return object;
}

} // namespace

SaveFacts SaveFacts::Read()
{
    // The keys the game writes its progress under.
    Engine::SaveStore& store = Engine::SaveStore::Default();
    SaveFacts facts;
    facts.gold = store.GetInt("currencyGold");
    facts.humans = store.GetInt("currencyHuman");
    facts.prisonLevel = store.GetInt("prisonLevel");
    facts.deck = store.GetStringList("deckListStr");
    facts.owned = store.GetStringList("unlockedCardListStr");
    facts.stars = Entries(store.GetIntMap("MinionStarLevelDict"));
    facts.shards = Entries(store.GetIntMap("ShardDict"));
    return facts;
}

std::string BattleLine(const BattleRecord& record, const SaveFacts& save)
{
    const nlohmann::ordered_json line{
        {"battle", record.battle},
        {"level", record.level},
        {"result", record.result},
        {"rounds", record.rounds},
        {"gold", record.gold},
        {"goldChange", record.goldChange},
        {"techs", record.techs},
        {"runEnded", record.runEnded},
        {"save",
         {{"gold", save.gold},
          {"humans", save.humans},
          {"prisonLevel", save.prisonLevel},
          {"deck", save.deck},
          {"owned", save.owned},
          {"stars", ByName(save.stars)},
          {"shards", ByName(save.shards)}}},
    };
    return line.dump();
}

std::string SummaryLine(const std::vector<BattleRecord>& battles, int64_t gold, int asked)
{
    const auto wins = std::count_if(battles.begin(), battles.end(),
                                    [](const BattleRecord& record) { return record.result == "win"; });
    const auto runs = std::count_if(battles.begin(), battles.end(),
                                    [](const BattleRecord& record) { return record.runEnded; });
    size_t techs = 0;
    int highest = 0;
    for (const BattleRecord& record : battles)
    {
        techs += record.techs.size();
        highest = std::max(highest, record.level);
    }
    const nlohmann::ordered_json line{
        {"summary",
         {{"battles", battles.size()},
          {"wins", wins},
          {"losses", static_cast<long>(battles.size()) - wins},
          {"runs", runs},
          {"techs", techs},
          {"highestLevel", highest},
          {"gold", gold},
          {"asked", asked > 0 ? nlohmann::ordered_json(asked) : nlohmann::ordered_json()}}},
    };
    return line.dump();
}

} // namespace Autoplay
