#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/daily_ad_allowance.h"
#include "runtime/date_time_offset.h"

#include <gtest/gtest.h>

#include <memory>

namespace GameTests
{
namespace
{

using UI::DailyAdAllowance;

/// A screen's three fields, its video button and count text, on the headless engine.
class DailyAdAllowanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _platform = std::make_unique<Engine::HeadlessPlatform>();
        button = &Engine::SceneObject::Create("AdBtn");
        button->AddComponent<Engine::RectTransform>();
        countText = &Engine::SceneObject::Create("AdCount").AddComponent<Engine::Label>();
        countText->SetText("untouched");
    }
    void TearDown() override { Runtime::DateTimeOffset::SetClock({}); }

    DailyAdAllowance Allowance() { return DailyAdAllowance(used, ALLOWED, lastDay); }
    /// Watches `count` videos to the end on `day`, redrawing the button after each as the screen does.
    void Watch(int count, int32_t day)
    {
        for (int i = 0; i < count; ++i)
        {
            Allowance().CountVideo(day);
            Allowance().RefreshButton(day, button, countText);
        }
    }

    static constexpr int32_t ALLOWED = 3;
    int32_t used = 0;
    int32_t lastDay = 0;
    Engine::SceneObject* button = nullptr;
    Engine::Label* countText = nullptr;

private:
    std::unique_ptr<Engine::HeadlessPlatform> _platform;
};

TEST_F(DailyAdAllowanceTest, TheButtonGoesWithTheLastVideoOfTheDayAndComesBackTheNextDay)
{
    Allowance().RefreshButton(100, button, countText);
    EXPECT_EQ(countText->Text(), "3/3");

    Watch(2, 100);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(countText->Text(), "1/3");
    Watch(1, 100);
    EXPECT_FALSE(button->ActiveSelf()) << "three videos on day 100";
    EXPECT_EQ(countText->Text(), "1/3") << "the count keeps what it showed";
    EXPECT_EQ(used, 3);

    Allowance().RefreshButton(101, button, countText);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(countText->Text(), "3/3");
    EXPECT_EQ(lastDay, 100) << "a refresh leaves the day of the last use";
}

TEST_F(DailyAdAllowanceTest, AVideoOnANewDayStartsTheCountAgain)
{
    used = 2;
    lastDay = 100;

    Allowance().CountVideo(101);

    EXPECT_EQ(used, 1) << "not 3";
    EXPECT_EQ(lastDay, 101);
}

TEST_F(DailyAdAllowanceTest, TheDayOfTheYearIgnoresTheYear)
{
    // Day 100 of 2025 was the last use; day 100 of 2026 counts as the same day.
    Runtime::DateTimeOffset::SetClock([] { return Runtime::DateTimeOffset::FromCivil(2025, 4, 10, 12); });
    const int32_t lastYear = DailyAdAllowance::Today();
    ASSERT_EQ(lastYear, 100);
    Watch(3, lastYear);
    Runtime::DateTimeOffset::SetClock([] { return Runtime::DateTimeOffset::FromCivil(2026, 4, 10, 12); });

    EXPECT_EQ(Allowance().Refresh(DailyAdAllowance::Today()), 0);
    EXPECT_EQ(used, 3);
}

TEST_F(DailyAdAllowanceTest, TodayRunsFromTheFirstToTheLastDayOfTheLocalYear)
{
    Runtime::DateTimeOffset::SetClock([] { return Runtime::DateTimeOffset::FromCivil(2024, 1, 1, 12); });
    EXPECT_EQ(DailyAdAllowance::Today(), 1);
    Runtime::DateTimeOffset::SetClock([] { return Runtime::DateTimeOffset::FromCivil(2024, 12, 31, 12); });
    EXPECT_EQ(DailyAdAllowance::Today(), 366) << "a leap year";
}

TEST_F(DailyAdAllowanceTest, AScreenThatOffersNothingHidesTheButtonAndLeavesTheText)
{
    Allowance().RefreshButton(100, button, countText, false);

    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(countText->Text(), "untouched");
}

} // namespace
} // namespace GameTests
