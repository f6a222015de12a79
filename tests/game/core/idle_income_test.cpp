#include "engine/localization/localization.h"
#include "engine/ui/label.h"
#include "game/app/scene_dump.h"
#include "game/core/game_manager.h"
#include "game/core/idle_income.h"
#include "runtime/date_time_offset.h"
#include "tests/game/game_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace GameTests
{
namespace
{

using Runtime::DateTimeOffset;
using Runtime::TimeSpan;

const DateTimeOffset T0 = DateTimeOffset::FromCivil(2025, 3, 14, 9);
const TimeSpan MINUTE = TimeSpan::FromMinutes(1);
const TimeSpan CAP = TimeSpan::FromHours(2);

struct AwayCase
{
    const char* name;
    TimeSpan away;
    int64_t intervals;
    /// How far before now the paid-until instant ends up.
    TimeSpan owedAfter;
};

TEST(IdleIncomeTest, TheTimeAwayIsPaidInWholeIntervalsUpToTheCap)
{
    const AwayCase cases[] = {
        {"under an interval", TimeSpan::FromSeconds(30), 0, TimeSpan::FromSeconds(30)},
        {"two and a half", TimeSpan::FromSeconds(150), 2, TimeSpan::FromSeconds(30)},
        {"exactly the cap", CAP, 120, TimeSpan::Zero()},
        {"beyond the cap", TimeSpan::FromHours(30), 120, TimeSpan::Zero()},
        {"a clock set back", -TimeSpan::FromHours(1), 0, TimeSpan::Zero()},
    };
    for (const AwayCase& c : cases)
    {
        const Core::IdleIncomeDue due = Core::IdleIncomeAway(T0, T0 + c.away, MINUTE, CAP);
        EXPECT_EQ(due.intervals, c.intervals) << c.name;
        EXPECT_EQ(due.paidUntil, T0 + c.away - c.owedAfter) << c.name;
    }
    EXPECT_EQ(Core::IdleIncomeAway(T0, T0 + CAP, TimeSpan::Zero(), CAP).intervals, 0)
        << "no interval, no income";
}

TEST(IdleIncomeTest, APaymentOfTheRunningGameNeverAccountsForTimeToCome)
{
    EXPECT_EQ(Core::IdleIncomeAfterPayment(T0, T0 + TimeSpan::FromSeconds(75), MINUTE), T0 + MINUTE);
    EXPECT_EQ(Core::IdleIncomeAfterPayment(T0, T0 + TimeSpan::FromSeconds(20), MINUTE),
              T0 + TimeSpan::FromSeconds(20))
        << "an engine clock ahead of the wall";
}

/// The game with its texts and a wall clock the test moves, quit and started again as a player would.
class IdleIncomeGameTest : public GameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Engine::Localization::LoadTable(Engine::Localization::DefaultTablePath()));
        SetNow(T0);
    }
    void TearDown() override { DateTimeOffset::SetClock({}); }

    void SetNow(DateTimeOffset now)
    {
        _now = now;
        DateTimeOffset::SetClock([this] { return _now; });
    }
    void Restart()
    {
        QuitGame();
        scene.reset();
        platform.reset();
        logLines.clear();
        StartGame();
    }
    static Core::GameManager& Game() { return *Core::GameManager::Instance(); }
    static std::string LastToast()
    {
        const Engine::SceneObject* notices = ProjectTarn::FindByPath("UI/Toasts/Notices");
        if (notices == nullptr || notices->ChildCount() == 0)
        {
            return "";
        }
        return notices->GetChild(notices->ChildCount() - 1)
            .FindChild("Panel/Text")
            ->GetComponent<Engine::Label>()
            ->Text();
    }

    DateTimeOffset _now;
};

TEST_F(IdleIncomeGameTest, TheRunningGamePaysEveryMinuteAndTheNextStartPaysTheTimeAway)
{
    SeedSave([](Engine::SaveStore& store) { store.SetInt("currencyHuman", 2); });
    StartGame();
    ASSERT_EQ(Game().currencyGold, 0);
    EXPECT_EQ(LastToast(), "") << "a save without the instant counts from now";

    SetNow(T0 + TimeSpan::FromSeconds(61));
    platform->RunFor(Game().idleIncomeSeconds + 0.5);
    EXPECT_EQ(Game().currencyGold, 200);
    EXPECT_EQ(LastToast(), "The prisoners earned 200 gold");
    EXPECT_EQ(Game().idleIncomePaidUntil, T0 + MINUTE);

    // Quit 30 s into the next minute; back ten minutes later: ten whole minutes are owed.
    SetNow(T0 + TimeSpan::FromSeconds(90));
    QuitGame();
    scene.reset();
    platform.reset();
    SetNow(T0 + TimeSpan::FromSeconds(90) + TimeSpan::FromMinutes(10));
    StartGame();

    EXPECT_EQ(Game().currencyGold, 200 + 10 * 200);
    EXPECT_EQ(LastToast(), "While you were away, your prisoners earned 2000 gold");
    EXPECT_EQ(Game().idleIncomePaidUntil, T0 + TimeSpan::FromMinutes(11));
}

TEST_F(IdleIncomeGameTest, ADayAwayPaysTwoHoursAndAClockSetBackPaysNothing)
{
    SeedSave(
        [](Engine::SaveStore& store)
        {
            store.SetInt("currencyHuman", 3);
            store.SetString("idleIncomePaidUntil", (T0 - TimeSpan::FromDays(1)).ToIso8601());
        });
    StartGame();
    EXPECT_EQ(Game().currencyGold, 3 * 100 * 120);
    EXPECT_EQ(Game().idleIncomePaidUntil, T0);

    SetNow(T0 - TimeSpan::FromHours(5));
    Restart();
    EXPECT_EQ(Game().currencyGold, 3 * 100 * 120);
    EXPECT_EQ(Game().idleIncomePaidUntil, T0 - TimeSpan::FromHours(5)) << "counted from the clock's now";
}

TEST_F(IdleIncomeGameTest, TimeInAnEmptyPrisonEarnsNothingLater)
{
    SeedSave([](Engine::SaveStore& store)
             { store.SetString("idleIncomePaidUntil", (T0 - TimeSpan::FromHours(1)).ToIso8601()); });
    StartGame();
    EXPECT_EQ(Game().currencyGold, 0);
    Game().ChangeCurrencyHuman(4);

    SetNow(T0 + TimeSpan::FromSeconds(30));
    Restart();

    EXPECT_EQ(Game().currencyGold, 0) << "the empty hour was accounted for";
    EXPECT_EQ(Game().currencyHuman, 4);
}

TEST_F(IdleIncomeGameTest, AnUnreadableInstantIsLoggedAndCountsFromNow)
{
    SeedSave(
        [](Engine::SaveStore& store)
        {
            store.SetInt("currencyHuman", 3);
            store.SetString("idleIncomePaidUntil", "soon");
        });
    StartGame();

    EXPECT_EQ(Game().currencyGold, 0);
    EXPECT_EQ(Game().idleIncomePaidUntil, T0);
    EXPECT_EQ(CountLog("\"idleIncomePaidUntil\" holds \"soon\""), 1);
}

} // namespace
} // namespace GameTests
