#pragma once

#include "game/app/script.h"
#include "game/autoplay/battle_record.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

namespace Autoplay
{

/// How the bot plays.
struct BotSettings
{
    /// Seed of the bot's own choices (the game's random numbers are the game's).
    uint64_t seed = 0;
    /// Battles to play before it quits; 0 plays on.
    int battles = 0;
};

/// A player made of code: it looks at the screens and plays through them as a player would, with
/// taps and holds on the real controls, given to the script driver as script commands (see
/// `ProjectTarn::ScriptRunner`'s feed). It starts or continues runs from the stage screen, holds
/// affordable cards while a round may be deployed, picks one of the technologies a win offers (now
/// and then after a re-roll), takes the rewards of a cleared world or a lost run (now and then with
/// the video that triples them), and between runs visits the upgrades, summoning, collection and
/// prison screens and uses them. Each battle is one JSON line on `out` (see `BattleLine`) once its
/// result has been taken; after the last battle asked for it quits the game.
class AutoplayBot
{
public:
    AutoplayBot(BotSettings settings, std::ostream& out);

    /// The commands to play next; none while it waits for the screens to change.
    std::vector<ProjectTarn::ScriptCommand> Next();
    /// Prints the summary line.
    void Finish();

    /// Told of each battle as it is printed, with the save as it then stands.
    std::function<void(const BattleRecord&, const SaveFacts&)> onBattle;

    const std::vector<BattleRecord>& Battles() const { return _battles; }
    /// Whether it stopped because the screens stayed as they were for too long.
    bool Stuck() const { return _stuck; }

private:
    /// What the bot does between runs, each on its own screen.
    enum class Errand
    {
        Upgrades,
        Summoning,
        Deck,
        Prison,
    };
    struct PendingErrand
    {
        Errand errand;
        int actionsLeft;
    };

    /// The script lines to play next.
    std::vector<std::string> Decide();
    /// Notes a battle that began or ended, and prints one whose result has been taken.
    void FollowBattles(bool battleShown, bool resultShown);
    std::vector<std::string> OnResult(bool won);
    std::vector<std::string> InBattle();
    std::vector<std::string> AtHome();
    std::vector<std::string> RunErrand(PendingErrand& errand);
    std::vector<std::string> DeckAction();
    void PlanErrands();

    /// Whether the battles asked for have been played.
    bool AllPlayed() const;
    std::vector<std::string> Tap(const std::string& path);
    /// Whether a choice with `percent` chance comes up.
    bool Chance(int percent);
    /// An index below `count`.
    size_t Pick(size_t count);

    BotSettings _settings;
    std::ostream& _out;
    std::mt19937_64 _random;
    std::vector<BattleRecord> _battles;
    /// The battle under way or whose result is being taken.
    BattleRecord _current;
    bool _battleOpen = false;
    bool _resultSeen = false;
    int64_t _goldAtStart = 0;
    bool _refreshedTechs = false;
    std::deque<PendingErrand> _errands;
    bool _dailyRewardAsked = false;
    bool _quitting = false;
    bool _stuck = false;
    /// Unscaled time of the last command that was not a wait.
    double _lastAction = 0.0;
};

} // namespace Autoplay
