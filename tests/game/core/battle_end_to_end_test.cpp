#include "engine/core/pointer_event.h"
#include "engine/core/scene.h"
#include "engine/prefs/save_store.h"
#include "engine/ui/button.h"
#include "game/core/battle_auto_summon.h"
#include "game/core/battle_round_driver.h"
#include "game/core/battlefield_digest.h"
#include "game/gameplay/gameplay_item.h"
#include "game/gameplay/minion_card.h"
#include "game/ui/ui_battle_time.h"
#include "tests/game/battle_fixture.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace GameTests
{
namespace
{

using Gameplay::MinionCard;

/// Whole battles on the shipped level, played through the real engine, physics and timers.
class BattleEndToEndTest : public BattleFixture
{
protected:
    static constexpr double LONGEST_BATTLE_SECONDS = 600.0;

    /// One card per deck entry, as the battle screen makes them.
    std::vector<MinionCard*> DealCards()
    {
        std::vector<MinionCard*> cards;
        for (const auto& minion : Game().deckList)
        {
            Engine::SceneObject& copy = Engine::SceneObject::Instantiate(*Game().minionCardPrefab);
            auto* card = copy.GetComponent<MinionCard>();
            card->minionPrefab = minion;
            card->InitCard();
            cards.push_back(card);
        }
        return cards;
    }

    /// Plays as a player would: when a round opens, holds each card in turn until the budget no
    /// longer covers it; until the battle is decided.
    void PlayHoldingCards(const std::vector<MinionCard*>& cards)
    {
        int roundsPlayed = 0;
        RunUntil(
            [&]
            {
                if (Battle().isBattleFinished)
                {
                    return true;
                }
                if (nextRounds == roundsPlayed)
                {
                    return false;
                }
                roundsPlayed = nextRounds;
                for (MinionCard* card : cards)
                {
                    card->RefreshCard();
                    if (!card->Affordable())
                    {
                        continue;
                    }
                    card->OnPointerDown(Engine::PointerEvent{});
                    RunUntil(
                        [card]
                        {
                            card->RefreshCard();
                            return !card->Affordable();
                        },
                        5.0);
                    card->OnPointerUp(Engine::PointerEvent{});
                    card->cardBtn->Click();
                }
                return false;
            },
            LONGEST_BATTLE_SECONDS);
    }

    /// The state a replay must reproduce: every unit's name, hit points and position, and the gold.
    static std::string FieldState()
    {
        std::ostringstream state;
        for (const Gameplay::GameplayUnit* unit : Engine::FindObjectsOfType<Gameplay::GameplayUnit>())
        {
            const Engine::Vector2 at = unit->GetTransform().Position();
            state << unit->GetSceneObject().Name() << ' ' << unit->hp << ' ' << at.x << ' ' << at.y << '\n';
        }
        state << "gold " << Game().currencyGold;
        return state.str();
    }

    /// A battle of the shipped level played by the built-in summoning player with `seed`, from a fresh
    /// save, in a scene with or without the screens; returns the digest of the final field and fills
    /// `state`.
    std::string AutoPlayedBattle(uint64_t seed, std::string& state, bool screens = true)
    {
        scene.reset();
        platform.reset();
        std::filesystem::remove(SavePath());
        StartBattleGame(seed, screens);
        Engine::SceneObject::Create("Player").AddComponent<Core::BattleAutoSummon>().MakeDeck();
        StartLevelBattle();
        EXPECT_TRUE(RunUntil([] { return Battle().isBattleFinished; }, LONGEST_BATTLE_SECONDS));
        state = FieldState();
        return Core::BattlefieldDigest();
    }
};

TEST_F(BattleEndToEndTest, HoldingTheCardsEveryRoundBringsDownTheCastleAndTheWinIsSaved)
{
    StartBattleGame();
    CountMessages();
    const std::vector<MinionCard*> cards = DealCards();
    ASSERT_EQ(cards.size(), 2u);
    StartLevelBattle();

    PlayHoldingCards(cards);

    EXPECT_EQ(wins, 1);
    EXPECT_EQ(loses, 0);
    EXPECT_TRUE(MapTower("Castle").isDead);
    EXPECT_LT(Battle().currentRoundIdx, static_cast<int32_t>(Battle().maxCostPerRound.size()));
    EXPECT_GT(summons, 0);
    Engine::SaveStore save(SavePath());
    EXPECT_TRUE(save.GetBool("hasBattleData"));
    EXPECT_EQ(save.GetInt("currencyGold"), Game().currencyGold);
    EXPECT_EQ(save.GetInt("currencyHuman"), Game().currencyHuman);
    EXPECT_TRUE(Engine::FindObjectsOfType<Gameplay::GameplayItem>().empty())
        << "the gold left lying was paid";
}

TEST_F(BattleEndToEndTest, WithoutSummonsTheRoundsRunOutAndTheLossIsSaved)
{
    StartBattleGame();
    CountMessages();
    StartLevelBattle();

    ASSERT_TRUE(RunUntil([] { return Battle().isBattleFinished; }, LONGEST_BATTLE_SECONDS));

    EXPECT_EQ(loses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(nextRounds, static_cast<int>(Battle().maxCostPerRound.size()));
    EXPECT_FALSE(MapTower("Castle").isDead);
    Engine::SaveStore save(SavePath());
    EXPECT_TRUE(save.GetBool("hasBattleData"));
}

TEST_F(BattleEndToEndTest, TheSameSeedReplaysTheSameBattle)
{
    std::string first;
    std::string second;
    std::string other;

    const std::string digest = AutoPlayedBattle(11, first);
    const std::string replay = AutoPlayedBattle(11, second);
    const std::string otherSeed = AutoPlayedBattle(12, other);

    EXPECT_EQ(second, first);
    EXPECT_EQ(replay, digest);
    EXPECT_NE(other, first);
    EXPECT_NE(otherSeed, digest);
    EXPECT_EQ(digest.size(), 32u);
}

TEST_F(BattleEndToEndTest, TheBattleScreensAndTheHeadlessRoundDriverPlayTheSameBattle)
{
    std::string onScreens;
    std::string onDriver;

    const std::string screensDigest = AutoPlayedBattle(11, onScreens, true);
    EXPECT_NE(UI::UIBattleTime::Instance(), nullptr);
    EXPECT_EQ(Core::BattleRoundDriver::Instance(), nullptr) << "the screens keep the time";
    const std::string driverDigest = AutoPlayedBattle(11, onDriver, false);
    EXPECT_EQ(UI::UIBattleTime::Instance(), nullptr);
    EXPECT_NE(Core::BattleRoundDriver::Instance(), nullptr);

    EXPECT_EQ(onDriver, onScreens);
    EXPECT_EQ(driverDigest, screensDigest);
}

} // namespace
} // namespace GameTests
