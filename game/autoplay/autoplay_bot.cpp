#include "game/autoplay/autoplay_bot.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/autoplay/screen_paths.h"
#include "game/autoplay/screen_view.h"
#include "game/core/battle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace Autoplay
{
namespace
{

using ScreenView::CanTap;
using ScreenView::Shows;

/// How long the bot looks at a screen before and after it acts, in seconds.
constexpr const char* THINK = "wait 0.3";
/// How long it waits for screens that change on their own (banners, counting numbers, videos).
constexpr const char* LOOK_AGAIN = "wait 0.25";
/// The shortest and longest hold on a card, in tenths of a second.
constexpr int SHORTEST_HOLD = 3;
constexpr int LONGEST_HOLD = 12;
/// Seconds of unscaled time without an action after which the bot gives up on the screens.
constexpr double IDLE_LIMIT_SECONDS = 600.0;

/// Overlays that the bot closes whenever it sees them: a summoning's result, an upgrade's
/// description, a unit's description, the question whether a new run replaces the one in progress.
constexpr std::array<const char*, 5> DISMISS = {Paths::SUMMON_SKIP, Paths::SUMMON_CLOSE,
                                                Paths::UPGRADE_INFO_CLOSE, Paths::UNIT_INFO_CLOSE,
                                                Paths::START_CONFIRM};

} // namespace

AutoplayBot::AutoplayBot(BotSettings settings, std::ostream& out)
    : _settings(settings), _out(out), _random(settings.seed)
{
}

bool AutoplayBot::AllPlayed() const
{
    return _settings.battles > 0 && static_cast<int>(_battles.size()) >= _settings.battles;
}

bool AutoplayBot::Chance(int percent)
{
    return static_cast<int>(_random() % 100) < percent;
}

size_t AutoplayBot::Pick(size_t count)
{
    return static_cast<size_t>(_random() % count);
}

std::vector<std::string> AutoplayBot::Tap(const std::string& path)
{
    return {"tap " + path, THINK};
}

std::vector<ProjectTarn::ScriptCommand> AutoplayBot::Next()
{
    if (_quitting)
    {
        return {};
    }
    std::vector<std::string> lines = Decide();
    const bool acted = std::any_of(lines.begin(), lines.end(),
                                   [](const std::string& line) { return !line.starts_with("wait"); });
    const double now = Engine::Time::UnscaledTime();
    if (acted)
    {
        _lastAction = now;
    }
    else if (now - _lastAction > IDLE_LIMIT_SECONDS)
    {
        Engine::Log::Error("Autoplay: nothing to do for " +
                           std::to_string(static_cast<int>(IDLE_LIMIT_SECONDS)) + " s (frame " +
                           std::to_string(Engine::Time::FrameCount()) + "); the screens may be stuck");
        _stuck = true;
        lines = {"quit"};
    }
    if (!lines.empty() && lines.back() == "quit")
    {
        _quitting = true;
    }
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + "\n";
    }
    std::vector<ProjectTarn::ScriptCommand> commands;
    std::string error;
    if (!ProjectTarn::ParseScript(text, commands, error))
    {
        Engine::Log::Error("Autoplay: " + error);
        _stuck = true;
        _quitting = true;
        return {ProjectTarn::ScriptCommand{}};
    }
    return commands;
}

void AutoplayBot::Finish()
{
    const Core::GameManager* game = Core::GameManager::Instance();
    _out << SummaryLine(_battles, game != nullptr ? game->currencyGold : SaveFacts::Read().gold,
                        _settings.battles)
         << std::endl;
}

void AutoplayBot::FollowBattles(bool battleShown, bool resultShown)
{
    const Core::BattleManager& battle = Core::BattleManager::InstanceOrDefault();
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    if (_battleOpen && _resultSeen && !resultShown)
    {
        // The result has been taken: a technology picked, a reward collected.
        _battleOpen = false;
        _current.gold = game.currencyGold;
        _current.goldChange = _current.gold - _goldAtStart;
        _battles.push_back(_current);
        const SaveFacts save = SaveFacts::Read();
        _out << BattleLine(_current, save) << std::endl;
        if (onBattle)
        {
            onBattle(_current, save);
        }
        if (_current.runEnded)
        {
            PlanErrands();
        }
    }
    if (!_battleOpen && battleShown && !resultShown && !AllPlayed())
    {
        _battleOpen = true;
        _resultSeen = false;
        _refreshedTechs = false;
        _current = BattleRecord{};
        _current.battle = static_cast<int>(_battles.size()) + 1;
        _current.level = Core::LevelManager::InstanceOrDefault().currentLevel + 1;
        _goldAtStart = game.currencyGold;
    }
    if (_battleOpen && !_resultSeen && resultShown)
    {
        _resultSeen = true;
        const auto roundCount = static_cast<int32_t>(battle.maxCostPerRound.size());
        const bool won = Shows(Paths::WIN);
        _current.result = won ? "win" : "lose";
        // A lost battle has played every round; a won one the rounds begun.
        _current.rounds = won ? std::min(battle.currentRoundIdx + 1, roundCount) : roundCount;
    }
}

std::vector<std::string> AutoplayBot::Decide()
{
    const bool battleShown = Shows(Paths::BATTLE);
    const bool won = Shows(Paths::WIN);
    const bool lost = Shows(Paths::LOSE);
    FollowBattles(battleShown, won || lost);
    if (AllPlayed() && !_battleOpen)
    {
        return {"quit"};
    }
    // A video plays to its end, as a player who wants the reward lets it.
    if (Shows(Paths::AD_OVERLAY))
    {
        const bool watched = ScreenView::SliderValue(Paths::AD_PROGRESS) >= 1.0f;
        return watched && CanTap(Paths::AD_CLOSE) ? Tap(Paths::AD_CLOSE)
                                                  : std::vector<std::string>{LOOK_AGAIN};
    }
    for (const char* overlay : DISMISS)
    {
        if (CanTap(overlay))
        {
            return Tap(overlay);
        }
    }
    // A card's page: its stars are raised when the shards allow while the deck is being edited;
    // then it is closed.
    if (Shows(Paths::CARD_POPUP_CLOSE))
    {
        const bool editing =
            !_errands.empty() && _errands.front().errand == Errand::Deck && _errands.front().actionsLeft > 0;
        if (editing && CanTap(Paths::CARD_POPUP_RAISE))
        {
            --_errands.front().actionsLeft;
            return Tap(Paths::CARD_POPUP_RAISE);
        }
        return CanTap(Paths::CARD_POPUP_CLOSE) ? Tap(Paths::CARD_POPUP_CLOSE)
                                               : std::vector<std::string>{LOOK_AGAIN};
    }
    // The destroy-target pause holds the battle until its own button is tapped.
    if (Shows(Paths::TARGET_HINT))
    {
        return CanTap(Paths::TARGET_GOT_IT) ? Tap(Paths::TARGET_GOT_IT)
                                            : std::vector<std::string>{LOOK_AGAIN};
    }
    if (won || lost)
    {
        return OnResult(won);
    }
    if (battleShown)
    {
        return InBattle();
    }
    return AtHome();
}

std::vector<std::string> AutoplayBot::OnResult(bool won)
{
    if (won)
    {
        const std::vector<std::string> techs = ScreenView::TappableChildren(Paths::TECHS);
        if (!techs.empty())
        {
            if (!_refreshedTechs && CanTap(Paths::TECH_REFRESH) && Chance(15))
            {
                _refreshedTechs = true;
                return Tap(Paths::TECH_REFRESH);
            }
            const std::string& tech = techs[Pick(techs.size())];
            _current.techs.push_back(ScreenView::NameAt(tech));
            return Tap(tech);
        }
    }
    const char* triple = won ? Paths::CLEAR_TRIPLE : Paths::LOSE_TRIPLE;
    const char* collect = won ? Paths::CLEAR_COLLECT : Paths::LOSE_COLLECT;
    if (CanTap(collect))
    {
        // What is left of this battle's screens is the run's end.
        _current.runEnded = true;
        return Tap(CanTap(triple) && Chance(30) ? triple : collect);
    }
    return {LOOK_AGAIN};
}

std::vector<std::string> AutoplayBot::InBattle()
{
    // The summon pause stands time still until a card is used: a tap uses it at once, a hold would
    // wait for time that does not pass.
    const bool summonPause = Shows(Paths::SUMMON_HINT);
    if (!summonPause && !Shows(Paths::DEPLOY_HINT))
    {
        return {LOOK_AGAIN};
    }
    const std::vector<std::string> cards = ScreenView::TappableChildren(Paths::CARDS);
    if (cards.empty())
    {
        return {LOOK_AGAIN};
    }
    if (summonPause)
    {
        return Tap(cards[Pick(cards.size())]);
    }
    const int tenths = SHORTEST_HOLD + static_cast<int>(Pick(LONGEST_HOLD - SHORTEST_HOLD + 1));
    return {"hold " + cards[Pick(cards.size())] + " " + std::to_string(tenths / 10) + "." +
                std::to_string(tenths % 10),
            THINK};
}

void AutoplayBot::PlanErrands()
{
    std::vector<Errand> errands{Errand::Upgrades, Errand::Summoning, Errand::Deck, Errand::Prison};
    std::shuffle(errands.begin(), errands.end(), _random);
    for (const Errand errand : errands)
    {
        if (Chance(60))
        {
            _errands.push_back({errand, 1 + static_cast<int>(Pick(3))});
        }
    }
    _dailyRewardAsked = false;
}

std::vector<std::string> AutoplayBot::AtHome()
{
    if (!CanTap(Paths::STAGE_TAB) && !Shows(Paths::STAGE))
    {
        // Between screens (a tab's panel opening): look again.
        return {LOOK_AGAIN};
    }
    while (!_errands.empty())
    {
        std::vector<std::string> lines = RunErrand(_errands.front());
        if (!lines.empty())
        {
            return lines;
        }
        _errands.pop_front();
    }
    if (!Shows(Paths::STAGE))
    {
        return Tap(Paths::STAGE_TAB);
    }
    // The welcome asks for the first run and nothing else.
    if (Shows(Paths::WELCOME_HINT))
    {
        return CanTap(Paths::START) ? Tap(Paths::START) : std::vector<std::string>{LOOK_AGAIN};
    }
    if (!_dailyRewardAsked && CanTap(Paths::DAILY_REWARD))
    {
        _dailyRewardAsked = true;
        if (Chance(25))
        {
            return Tap(Paths::DAILY_REWARD);
        }
    }
    if (CanTap(Paths::CONTINUE))
    {
        return Tap(Paths::CONTINUE);
    }
    if (CanTap(Paths::START))
    {
        std::vector<std::string> lines;
        if (CanTap(Paths::EXTRA_BUDGET) && Chance(20))
        {
            lines = Tap(Paths::EXTRA_BUDGET);
        }
        const std::vector<std::string> start = Tap(Paths::START);
        lines.insert(lines.end(), start.begin(), start.end());
        return lines;
    }
    return {LOOK_AGAIN};
}

std::vector<std::string> AutoplayBot::RunErrand(PendingErrand& errand)
{
    struct Screen
    {
        const char* root;
        const char* tab;
    };
    static constexpr std::array<Screen, 4> SCREENS = {
        Screen{Paths::UPGRADES, Paths::UPGRADE_TAB}, Screen{Paths::SUMMONING, Paths::SUMMON_TAB},
        Screen{Paths::COLLECTION, Paths::MINION_TAB}, Screen{Paths::PRISON, Paths::SHOP_TAB}};
    const Screen& screen = SCREENS[static_cast<size_t>(errand.errand)];
    if (errand.actionsLeft <= 0)
    {
        return {};
    }
    if (!Shows(screen.root))
    {
        return CanTap(screen.tab) ? Tap(screen.tab) : std::vector<std::string>{};
    }
    --errand.actionsLeft;
    std::vector<const char*> choices;
    switch (errand.errand)
    {
    case Errand::Upgrades:
        choices = {Paths::UPGRADE_BUY, Paths::UPGRADE_BUY, Paths::UPGRADE_VIDEO};
        break;
    case Errand::Summoning:
        choices = {Paths::GOLD_SUMMON, Paths::GOLD_SUMMON, Paths::VIDEO_SUMMON};
        break;
    case Errand::Deck:
        return DeckAction();
    case Errand::Prison:
        choices = {Paths::PRISON_SACRIFICE, Paths::PRISON_SUMMON, Paths::PRISON_ENLARGE};
        break;
    }
    std::erase_if(choices, [](const char* path) { return !CanTap(path); });
    if (choices.empty())
    {
        errand.actionsLeft = 0;
        return {};
    }
    return Tap(choices[Pick(choices.size())]);
}

std::vector<std::string> AutoplayBot::DeckAction()
{
    std::vector<std::string> choices;
    for (const char* cards : {Paths::DECK_CARDS, Paths::LIST_CARDS})
    {
        for (const std::string& card : ScreenView::TappableChildren(cards))
        {
            choices.push_back(card);
            if (CanTap(card + "/Battle"))
            {
                choices.push_back(card + "/Battle");
            }
        }
    }
    if (choices.empty())
    {
        return {};
    }
    return Tap(choices[Pick(choices.size())]);
}

} // namespace Autoplay
