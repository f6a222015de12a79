#pragma once

#include "runtime/event.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Core
{

/// The tutorials of the first game.
enum class TutorialID : int32_t
{
    None = 0,
    /// The welcome, until the first battle starts.
    Game_Entry = 1,
    /// The pause in the first battle that points at the building to destroy.
    Destroy_Target = 2,
    /// The pause in the first two rounds that waits for a summon.
    Minion_Summon = 3,
    /// The hint at the first technology choice.
    Tech_Select = 4,
    /// Reserved; no tutorial plays it.
    Upgrade_Minion = 5,
};

/// The name of `id` as the enumeration spells it ("Destroy_Target").
std::string_view TutorialName(TutorialID id);

/// Decides from the game's messages and the first-time flags of the saved progress which tutorial
/// plays, at most one at a time, and announces every change. Each first-time flag is set to false (in
/// memory; the next save writes it) when the tutorial it guards starts, so each plays once per save.
class TutorialSystem
{
public:
    TutorialSystem() = delete;

    /// The tutorial being played; `None` when none.
    static TutorialID PlayingTutorialID() { return s_playingTutorialID; }
    /// Raised with the old and the new id whenever `PlayingTutorialID` changes.
    static Runtime::Event<TutorialID, TutorialID>& TutorialChanged() { return s_tutorialChanged; }
    /// The first-time flags (true: the first-time event is still ahead); empty without a game.
    static const std::map<std::string, bool>& GameStatusDict();

    /// Registers the triggers on game entry, on each announced round and on a won battle, and starts
    /// with no tutorial playing. Called once by `GameManager` at start-up, before game entry.
    static void Init();
    /// Removes the triggers.
    static void Dispose();

    /// Plays `id` in place of the playing tutorial; while one plays, only when `forceToPlay`.
    static void PlayTutorial(TutorialID id, bool forceToPlay);
    /// Ends the playing tutorial, if any. The end of the destroy-target pause runs the round check at
    /// once, which in the first battle goes on with the first summon pause.
    static void EndPlayingTutorial();
    /// Sets every first-time flag to false and ends the playing tutorial: the game goes on as for a
    /// player who has seen every tutorial.
    static void CompleteAll();

private:
    static void EntryCheck();
    static void RoundCheck();
    static void DestroyTargetCheck();
    static void TechCheck();
    /// Plays `id` (forced) if the flag `key` is still true, and sets the flag to false.
    static void PlayOnce(std::string_view key, TutorialID id);
    static bool FlagIsSet(std::string_view key);

    inline static TutorialID s_playingTutorialID = TutorialID::None;
    inline static Runtime::Event<TutorialID, TutorialID> s_tutorialChanged;
};

} // namespace Core
