#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Core
{

/// The modifiers the technologies of a run add up to, read by the battle code; all 0 or false while no
/// technology is taken.
struct RogueProps
{
    /// Hits by the player's units deal (1 + value) times their damage.
    float roguePropMinionDamageModify = 0.0f;
    /// Adds value × the number of technologies taken to the modifier above.
    float roguePropMinionRoundDamageModify = 0.0f;
    /// Enemy hits on minions deal (1 − value − …) times their damage.
    float roguePropMinionHurtModify = 0.0f;
    /// Taken off that factor again for area hits.
    float roguePropMinionAoeHurtModify = 0.0f;
    /// Taken off that factor again for big minions.
    float roguePropBigMinionHurtModify = 0.0f;
    /// Added to the minions' hit-point multiplier.
    float roguePropMinionMaxHpModify = 0.0f;
    /// Hit points every minion regains each second.
    int32_t roguePropMinionRecover = 0;
    /// Above 0: one enemy hit removes at most this share of a minion's full hit points.
    float roguePropBigMinionMaxHurtPercent = 0.0f;
    /// Added to every round budget.
    int32_t roguePropMaxCost = 0;
    /// `bonePrefab` minions summoned at each round start.
    int32_t roguePropRoundBoneCount = 0;
    /// Copies of the deck's costliest minion summoned at each round start.
    int32_t roguePropRoundSummonBigMinion = 0;
    /// Added to the player's minions' speed factor.
    float roguePropMinionSpeedModify = 0.0f;
    /// Added to it again for melee minions.
    float roguePropMeleeMinionSpeedModify = 0.0f;
    /// The player's attack and shot timers run (1 + value) times as fast.
    float roguePropAttackIntervalModify = 0.0f;
    /// `bonePrefab` minions released by every fallen tower that is not decisive.
    int32_t roguePropDestroyTowerBoneCount = 0;
    /// Every dying player minion deals its attack as area damage of size `deathBombSize`.
    bool roguePropDeathBomb = false;
    /// The round-start summons happen (value + 1) times.
    int32_t roguePropRoundCount = 0;
};

/// The technologies of the current run, the modifiers they add up to (all 0 or false while none is
/// taken), and the weighted random offer of technologies after a won level. A technology is a
/// template of `TECH_FOLDER` named like the technology, carrying a `UI::TechConfig`.
class RogueManager : public Engine::ComponentBase<RogueManager, Singleton<RogueManager>>, public RogueProps
{
public:
    /// The resource folder of the technologies; a technology's path is this, "/", its name.
    static constexpr std::string_view TECH_FOLDER = "Prefabs/UI/Tech/TechList";

    /// Names of the technologies taken in this run, in the order taken; saved.
    std::vector<std::string> techListStr;
    /// Every technology template, in catalogue order.
    std::vector<Engine::Ref<Engine::SceneObject>> allTechList;
    /// Gold per technology, per world (entry w − 1 for world w), paid by the result panels (set-up).
    std::vector<int32_t> goldPerTech;
    /// The minion summoned or released by several technologies (set-up).
    Engine::Ref<Engine::SceneObject> bonePrefab;
    /// Draw weight of an ordinary technology (set-up).
    int32_t normalWeight = 0;
    /// Base draw weight of a legendary technology (set-up).
    int32_t legendWeight = 0;
    /// Size of the area damage of the death bomb (set-up).
    float deathBombSize = 0.0f;

    /// Fills `allTechList` from `TECH_FOLDER`.
    void LoadRogueConfig();
    /// Rebuilds the modifiers from `techListStr`: each technology found adds its effect (a name
    /// without template adds nothing), then the round-damage bonus is added once per name.
    void RefreshProp();
    /// Takes the technology `tech` (a template or a copy of one) into the run: its name joins
    /// `techListStr`, the battle screen redraws its icons, the modifiers are rebuilt.
    void AddTech(const Engine::SceneObject& tech);
    /// Forgets the run's technologies; every modifier is 0 or false again.
    void ResetTech();
    /// Up to `count` technologies to offer, drawn by weight from the game's random source without
    /// repeats, in the order drawn; all of them in list order when `count` covers every technology.
    /// A legendary technology already taken weighs nothing; the offer ends early, with fewer, once no
    /// candidate has weight left.
    std::vector<Engine::SceneObject*> PickRandomTechs(int32_t count) const;
    /// The draw weight of `tech` in an offer now.
    int32_t TechWeight(const Engine::SceneObject& tech) const;

    void Start() override { GetSceneObject().DontDestroyOnLoad(); }

private:
    static void RefreshTechIcons();
};

} // namespace Core
