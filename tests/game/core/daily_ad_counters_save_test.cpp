#include "engine/prefs/save_store.h"
#include "game/core/game_manager.h"
#include "game/ui/daily_ad_allowance.h"
#include "game/ui/ui_gacha_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_upgrade_panel.h"
#include "runtime/date_time_offset.h"
#include "tests/game/game_fixture.h"

#include <array>
#include <string>

namespace GameTests
{
namespace
{

/// The six daily-video keys of the save, in save order, with the screen field each belongs to.
struct CounterKey
{
    const char* key;
    int32_t (*field)();
};

const std::array<CounterKey, 6> COUNTER_KEYS{{
    {"adDailyRewardUsedCount", [] { return UI::UIStagePanel::Instance()->adDailyRewardUsedCount; }},
    {"lastAdDailRewardDate", [] { return UI::UIStagePanel::Instance()->lastAdDailRewardDate; }},
    {"adGachaUsedCount", [] { return UI::UIGachaPanel::Instance()->adGachaUsedCount; }},
    {"lastAdGachaDate", [] { return UI::UIGachaPanel::Instance()->lastAdGachaDate; }},
    {"adUpgradeUsedCount", [] { return UI::UIUpgradePanel::Instance()->adUpgradeUsedCount; }},
    {"lastAdUpgradeDate", [] { return UI::UIUpgradePanel::Instance()->lastAdUpgradeDate; }},
}};

class DailyAdCountersSaveTest : public GameFixture
{
protected:
    ~DailyAdCountersSaveTest() override { Runtime::DateTimeOffset::SetClock({}); }

    static void SetDay(int month, int day)
    {
        Runtime::DateTimeOffset::SetClock(
            [month, day] { return Runtime::DateTimeOffset::FromCivil(2025, month, day, 12); });
    }

    /// The values the save file holds under the six keys.
    std::array<int32_t, 6> Saved() const
    {
        Engine::SaveStore save(SavePath());
        std::array<int32_t, 6> values{};
        for (size_t i = 0; i < COUNTER_KEYS.size(); ++i)
        {
            EXPECT_TRUE(save.HasKey(COUNTER_KEYS[i].key)) << COUNTER_KEYS[i].key;
            values[i] = save.GetInt(COUNTER_KEYS[i].key, -1);
        }
        return values;
    }
    static std::array<int32_t, 6> Fields()
    {
        std::array<int32_t, 6> values{};
        for (size_t i = 0; i < COUNTER_KEYS.size(); ++i)
        {
            values[i] = COUNTER_KEYS[i].field();
        }
        return values;
    }
};

TEST_F(DailyAdCountersSaveTest, TheCountersOfAnEarlierSaveAreReadIntoTheScreensAndWrittenBack)
{
    // The screens redraw their video buttons when the game starts, and an allowance last used on
    // another day than today starts the day's count again: only the count of today's allowance (the
    // summoning screen's, day 151) is kept as it was read.
    SetDay(5, 31);
    ASSERT_EQ(UI::DailyAdAllowance::Today(), 151);
    const std::array<int32_t, 6> earlier{0, 150, 1, 151, 0, 366};
    SeedSave(
        [&](Engine::SaveStore& store)
        {
            for (size_t i = 0; i < COUNTER_KEYS.size(); ++i)
            {
                store.SetInt(COUNTER_KEYS[i].key, earlier[i]);
            }
        });
    StartGame();
    EXPECT_EQ(Fields(), earlier);

    Core::GameManager::Instance()->SaveData();
    EXPECT_EQ(Saved(), earlier) << "a save keeps what was read";

    // The summoning screen's video is watched on a new day, as its screen counts it.
    SetDay(6, 1);
    UI::UIGachaPanel& gacha = *UI::UIGachaPanel::Instance();
    UI::DailyAdAllowance(gacha.adGachaUsedCount, gacha.adGachaMaxCount, gacha.lastAdGachaDate)
        .CountVideo(UI::DailyAdAllowance::Today());
    QuitGame();
    EXPECT_EQ(Saved(), (std::array<int32_t, 6>{0, 150, 1, 152, 0, 366}));

    scene.reset();
    platform.reset();
    StartGame();
    EXPECT_EQ(Fields(), (std::array<int32_t, 6>{0, 150, 1, 152, 0, 366})) << "and the next start reads them";
}

TEST_F(DailyAdCountersSaveTest, AFreshGameSavesNoVideosWatched)
{
    StartGame();
    EXPECT_GT(UI::UIGachaPanel::Instance()->adGachaMaxCount, 0) << "the screens allow videos each day";
    QuitGame();

    EXPECT_EQ(Saved(), (std::array<int32_t, 6>{}));
}

} // namespace
} // namespace GameTests
