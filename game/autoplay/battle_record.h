#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Autoplay
{

/// One battle the bot played, as it prints it.
struct BattleRecord
{
    /// Counted from 1 over the bot's whole session.
    int battle = 0;
    /// The level played, counted from 1 over all worlds.
    int level = 0;
    /// "win" or "lose".
    std::string result;
    int32_t rounds = 0;
    /// The player's gold once the battle's result was taken (reward collected, technology picked), and
    /// the change since the battle began (the idle income included).
    int64_t gold = 0;
    int64_t goldChange = 0;
    /// The technologies the bot took on the win screen (none after a loss or a world's last level).
    std::vector<std::string> techs;
    /// Whether the run ended with this battle (lost, or the world cleared).
    bool runEnded = false;
};

/// The player's progress as the save holds it after a battle: what a sound save keeps within bounds.
struct SaveFacts
{
    int32_t gold = 0;
    int32_t humans = 0;
    int32_t prisonLevel = 0;
    std::vector<std::string> deck;
    std::vector<std::string> owned;
    /// Stars and shards per minion template.
    std::vector<std::pair<std::string, int32_t>> stars;
    std::vector<std::pair<std::string, int32_t>> shards;

    /// Read from the game's save store as it stands.
    static SaveFacts Read();
};

/// The JSON line of a battle: {"battle", "level", "result", "rounds", "gold", "goldChange", "techs",
/// "runEnded", "save": {"gold", "humans", "prisonLevel", "deck", "owned", "stars", "shards"}}.
std::string BattleLine(const BattleRecord& record, const SaveFacts& save);

/// The closing JSON line: {"summary": {"battles", "wins", "losses", "runs", "techs", "highestLevel",
/// "gold", "asked"}} ("asked" is null without a limit).
std::string SummaryLine(const std::vector<BattleRecord>& battles, int64_t gold, int asked);

} // namespace Autoplay
