#pragma once

#include "engine/core/ref.h"
#include "game/core/common/minion_group.h"
#include "game/core/common/singleton.h"
#include "runtime/date_time_offset.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AudioClip;
class Camera;
class Collider2D;
class SaveStore;
class SceneObject;
} // namespace Engine

namespace Core
{

/// Owns what the player keeps between battles and between runs of the app (gold, humans and the
/// prison, the deck and the owned minions, shards and stars, first-time flags, two settings, rewards
/// still owed) and is the one place that reads and writes the save file. Starts the game once the
/// scene is up.
class GameManager : public Engine::ComponentBase<GameManager, Singleton<GameManager>>
{
public:
    using MinionGroup = Core::MinionGroup;

    static constexpr std::string_view GAME_STATUS_KEY_FIRST_GAME = "GAME_STATUS_FIRST_GAME";
    static constexpr std::string_view GAME_STATUS_KEY_FIRST_BATTLE = "GAME_STATUS_FIRST_BATTLE";
    static constexpr std::string_view GAME_STATUS_KEY_FIRST_ROUND_1 = "GAME_STATUS_FIRST_ROUND_1";
    static constexpr std::string_view GAME_STATUS_KEY_FIRST_ROUND_2 = "GAME_STATUS_FIRST_ROUND_2";
    static constexpr std::string_view GAME_STATUS_KEY_FIRST_TECH = "GAME_STATUS_FIRST_TECH";
    static constexpr std::string_view GAME_STATUS_SAVE_KEY = "GAME_STATUS_SAVE";
    /// The resource folder of the player's minion templates; a minion's path is this, "/", its name.
    static constexpr std::string_view MINION_CONFIG_FOLDER = "Prefabs/Minion/Config";
    /// The most minions the battle deck holds.
    static constexpr size_t MAX_DECK_SIZE = 4;

    /// The battle camera, shaken by `CameraShake`.
    Engine::Ref<Engine::Camera> mainCamera;
    /// Area-damage ring template.
    Engine::Ref<Engine::SceneObject> aoePrefab;
    /// Floating damage number template.
    Engine::Ref<Engine::SceneObject> damageShowPrefab;
    /// One card of the battle deck.
    Engine::Ref<Engine::SceneObject> minionCardPrefab;
    /// Area in which summoned minions appear.
    Engine::Ref<Engine::Collider2D> spawnZone;
    /// The player's base; gold pick-ups fly to it.
    Engine::Ref<Engine::SceneObject> playerObject;
    /// Gold pick-up templates.
    Engine::Ref<Engine::SceneObject> gold1Prefab;
    Engine::Ref<Engine::SceneObject> gold2Prefab;
    Engine::Ref<Engine::SceneObject> gold5Prefab;
    Engine::Ref<Engine::SceneObject> gold10Prefab;
    /// Default button click.
    const Engine::AudioClip* clickBtnAudio = nullptr;

    /// Gold owned; no bounds are enforced here.
    int32_t currencyGold = 0;
    /// Captured humans held in the prison.
    int32_t currencyHuman = 0;
    /// Prison capacity: `initMaxHuman` + `prisonLevel` × `maxCountPerPrisonLevel`.
    int32_t currencyMaxHuman = 0;
    /// Prison capacity at prison level 0 (set-up).
    int32_t initMaxHuman = 0;
    /// Gold price of one minion summon (set-up).
    int32_t gachaCost = 0;
    /// The costliest minion of the current deck.
    Engine::Ref<Engine::SceneObject> biggestMinionPrefab;
    /// The battle deck, at most 4 minion templates.
    std::vector<Engine::Ref<Engine::SceneObject>> deckList;
    /// Minion templates the player owns.
    std::vector<Engine::Ref<Engine::SceneObject>> unlockedCardList;
    /// Every minion template of the game, in catalogue order.
    std::vector<Engine::Ref<Engine::SceneObject>> allCardList;
    /// Template names of `deckList`, the saved form.
    std::vector<std::string> deckListStr;
    /// Template names of `unlockedCardList`, the saved form.
    std::vector<std::string> unlockedCardListStr;
    /// Shards owned per minion template name.
    std::map<std::string, int32_t> ShardDict;
    /// Stars reached per minion template name; absent means 0.
    std::map<std::string, int32_t> MinionStarLevelDict;
    /// Entry s: shards needed to raise a minion from s stars to s + 1 (set-up).
    std::vector<int32_t> minionUpgradeShardList;
    /// Attack growth factor per star (set-up).
    float starUpgradePropMinionAtk = 1.0f;
    /// Hit-point growth factor per star (set-up).
    float starUpgradePropMinionMaxHp = 1.0f;
    /// Prison enlargements bought.
    int32_t prisonLevel = 0;
    /// Capacity added per prison level (set-up).
    int32_t maxCountPerPrisonLevel = 0;
    /// Gold paid for sacrificing one human (set-up).
    int32_t goldPerHuman = 0;
    /// Gold paid per held human by the idle income (set-up).
    int32_t idleGoldPerHuman = 0;
    /// A minion whose `mpCost` is above this is a big minion (set-up).
    int32_t bigMinionCost = 0;
    /// The player wiped the save and the app is quitting: no save on quit.
    bool isReset = false;
    /// Floating damage numbers on or off.
    bool damageShow = true;
    /// All sound off.
    bool mute = false;
    /// Reward gold of the last result screen not yet collected.
    int32_t missedGoldCount = 0;
    /// Technology offered on the last win screen and not yet chosen; empty for none.
    std::string missedTechStr;
    /// Seconds between two payments of the prison's idle income; 0 for none (set-up).
    float idleIncomeSeconds = 0.0f;
    /// The most seconds of the time the game was closed that the idle income pays for (set-up).
    float idleIncomeMaxAwaySeconds = 0.0f;
    /// The wall-clock instant up to which the idle income has been paid; saved.
    Runtime::DateTimeOffset idleIncomePaidUntil;
    /// Gold the idle income has paid since the game started; not saved.
    int64_t idleGoldPaid = 0;

    /// First-time flags: true means the first-time event is still ahead.
    const std::map<std::string, bool>& GameStatusDict() const { return _gameStatusDict; }
    void SetGameStatusDict(std::map<std::string, bool> flags) { _gameStatusDict = std::move(flags); }

    /// Writes the whole saved state to the save file, as one transaction. Writes nothing before the
    /// state has been read from the file at start-up, so that a game that never started cannot
    /// replace the player's save, nor after the player wiped the save (`isReset`). A save that cannot be
    /// written is logged and shown as a toast.
    void SaveData();
    /// Adds `count` gold (negative to pay) and lets the screens that show gold redraw. Does not save.
    void ChangeCurrencyGold(int32_t count);
    /// Adds `count` humans and lets the screens that show them redraw. Does not save.
    void ChangeCurrencyHuman(int32_t count);
    /// The prison's idle income: `idleGoldPerHuman` gold per held human, announced by a toast. The
    /// running game pays it every `idleIncomeSeconds` of real time.
    void IncreaseGoldPerMinute();
    /// The idle income of the time since `idleIncomePaidUntil` (the time the game was closed): every
    /// whole interval of it, at most `idleIncomeMaxAwaySeconds`' worth, paid at once with one toast.
    /// Runs when the game starts.
    void PayIdleIncomeAway();
    /// Shakes the battle camera briefly (a building fell).
    void CameraShake();

    void Start() override;
    void OnApplicationQuit() override;

private:
    void LoadData();
    void LoadMinionConfig();
    void GrantMissedRewards();
    static std::map<std::string, bool> FirstTimeFlags(bool value);
    static std::vector<Engine::Ref<Engine::SceneObject>>
    MinionTemplates(const std::vector<std::string>& names);
    static std::vector<std::string>
    TemplateNames(const std::vector<Engine::Ref<Engine::SceneObject>>& templates);
    /// Brings what `LoadData` read into the ranges the game works with (currencies, prison level,
    /// deck length and membership, shards, stars), logging each value it changes.
    void RepairLoadedState();
    /// The same for the level indexes and upgrade levels, which are bounded by the level list.
    void RepairLevelProgress();
    /// Tells the player that the last save did not reach the file.
    void ReportSaveFailure();
    /// One payment of the running game's idle income.
    void IdleIncomeTick();
    /// The idle income of `intervals` payments with the humans held now, within the int32 range.
    int32_t IdleGold(int64_t intervals) const;

    std::map<std::string, bool> _gameStatusDict;
    /// `LoadData` has run: the fields hold the player's state.
    bool _loaded = false;
};

} // namespace Core
