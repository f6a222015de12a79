#include "corvex-playfab/analytics/playfab_analytics_service.h"
#include "tests/corvex-playfab/playfab_service_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using Analytics::AnalyticEventData;
using Analytics::AnalyticEventScope;
using Analytics::AnalyticsSettings;
using PlayFabLocal::FaultKind;

const std::string ANALYTICS_CATEGORY = "Dunmarrow.Corvex.PlayFab.PlayFabAnalyticsService: ";

class PlayFabAnalyticsServiceTest : public Testing::PlayFabServiceFixture
{
protected:
    std::shared_ptr<PlayFabAnalyticsService> Service(bool disableCustomEvents = false,
                                                     std::shared_ptr<BackendClient> client = nullptr)
    {
        return std::make_shared<PlayFabAnalyticsService>(
            client ? client : _client, _logs.factory,
            std::make_shared<Configuration::Option<AnalyticsSettings>>(
                AnalyticsSettings{disableCustomEvents}));
    }

    /// Waits until the backend holds `count` events and the answer of the last one has been handled.
    void AwaitEvents(size_t count)
    {
        ASSERT_TRUE(Runtime::PumpUntil([&] { return Backend().Events().size() >= count; }));
        ASSERT_TRUE(Runtime::PumpUntil(
            [&]
            { return _logs.Count(Logging::LogType::Log, "has been posted") == static_cast<int>(count); }));
    }

    /// The lines this service wrote.
    std::vector<std::string> ServiceLines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : _logs.Lines())
        {
            if (line.text.starts_with(ANALYTICS_CATEGORY))
            {
                lines.push_back(line.text.substr(ANALYTICS_CATEGORY.size()));
            }
        }
        return lines;
    }
};

TEST_F(PlayFabAnalyticsServiceTest, EventsCarryTheirNamedEntriesInTheirScope)
{
    const auto analytics = Service();

    analytics->PostEvent("battle_won",
                         AnalyticEventData{{"level", 3}, {"  ", 1}, {"", 2}, {"hero", {{"hp", 7}}}},
                         AnalyticEventScope::Player);
    AwaitEvents(1);
    analytics->PostEvent("title_opened", std::nullopt, AnalyticEventScope::Title);
    AwaitEvents(2);

    const auto events = Backend().Events();
    EXPECT_EQ(events[0].scope, "Player");
    EXPECT_EQ(events[0].eventName, "battle_won");
    EXPECT_EQ(events[0].body, (nlohmann::json{{"hero", {{"hp", 7}}}, {"level", 3}}));
    EXPECT_EQ(events[1].scope, "Title");
    EXPECT_EQ(events[1].eventName, "title_opened");
    EXPECT_TRUE(events[1].body.is_null());
    EXPECT_EQ(RequestsTo("/Client/WritePlayerEvent"), 1);
    EXPECT_EQ(RequestsTo("/Client/WriteTitleEvent"), 1);
    EXPECT_EQ(ServiceLines(),
              (std::vector<std::string>{"Custom event 'battle_won' has been posted with ID: '" +
                                            events[0].eventId + "', Body: {\"hero\":{\"hp\":7},\"level\":3}",
                                        "Custom event 'title_opened' has been posted with ID: '" +
                                            events[1].eventId + "', Body: (empty)"}));
}

TEST_F(PlayFabAnalyticsServiceTest, AFailedEventIsLoggedWithTheErrorsNameAndTheNextOneGoesThrough)
{
    const auto analytics = Service();
    Backend().SetFault("WritePlayerEvent",
                       {.kind = FaultKind::ErrorCode, .errorName = "InvalidEventField", .times = 1});

    EXPECT_NO_THROW(
        analytics->PostEvent("battle_lost", AnalyticEventData{{"round", 9}}, AnalyticEventScope::Player));
    ASSERT_TRUE(
        Runtime::PumpUntil([&] { return _logs.Count(Logging::LogType::Error, "Failed to write") == 1; }));
    analytics->PostEvent("battle_won", std::nullopt, AnalyticEventScope::Player);
    AwaitEvents(1);

    EXPECT_EQ(ServiceLines().front(), "Failed to write custom event 'battle_lost': InvalidEventField");
    ASSERT_EQ(Backend().Events().size(), 1U);
    EXPECT_EQ(Backend().Events()[0].eventName, "battle_won");
}

TEST_F(PlayFabAnalyticsServiceTest, AnEventThatCannotBeSentIsLoggedAndNothingIsSent)
{
    const auto analytics = Service();
    const auto loggedOut = Service(false, std::make_shared<BackendClient>());

    analytics->PostEvent("", std::nullopt, AnalyticEventScope::Player);
    analytics->PostEvent(" \t", AnalyticEventData{{"level", 1}}, AnalyticEventScope::Title);
    loggedOut->PostEvent("battle_won", std::nullopt, AnalyticEventScope::Player);
    analytics->PostEvent("battle_won", std::nullopt, static_cast<AnalyticEventScope>(5));

    EXPECT_EQ(ServiceLines(),
              (std::vector<std::string>{"Event name cannot be null or empty, this event will be ignored.",
                                        "Event name cannot be null or empty, this event will be ignored.",
                                        "Player is not authenticated, event 'battle_won' will be ignored.",
                                        "Unknown event scope '5', event 'battle_won' will be ignored."}));
    EXPECT_EQ(_logs.Count(Logging::LogType::Error, "will be ignored."), 4);
    EXPECT_EQ(ReceivedRequests().size(), 1U);
}

TEST_F(PlayFabAnalyticsServiceTest, DisabledCustomEventsSendAndLogNothing)
{
    const auto disabled = Service(true);
    const auto loggedOutDisabled = Service(true, std::make_shared<BackendClient>());

    disabled->PostEvent("battle_won", AnalyticEventData{{"level", 3}}, AnalyticEventScope::Player);
    disabled->PostEvent("", std::nullopt, AnalyticEventScope::Title);
    loggedOutDisabled->PostEvent("battle_won", std::nullopt, AnalyticEventScope::Player);
    // An enabled event behind them shows that the disabled ones never left.
    Service()->PostEvent("marker", std::nullopt, AnalyticEventScope::Player);
    AwaitEvents(1);

    ASSERT_EQ(Backend().Events().size(), 1U);
    EXPECT_EQ(Backend().Events()[0].eventName, "marker");
    EXPECT_EQ(ServiceLines().size(), 1U);
}

TEST_F(PlayFabAnalyticsServiceTest, WithoutSettingsEventsAreOnAndWithoutLoggersFailuresStayQuiet)
{
    const auto analytics = std::make_shared<PlayFabAnalyticsService>(_client, nullptr, nullptr);
    Backend().SetFault("WriteTitleEvent",
                       {.kind = FaultKind::ErrorCode, .errorName = "NoWritePermissionsForEvent"});

    analytics->PostEvent("", std::nullopt, AnalyticEventScope::Player);
    analytics->PostEvent("title_opened", std::nullopt, AnalyticEventScope::Title);
    analytics->PostEvent("battle_won", std::nullopt, AnalyticEventScope::Player);
    ASSERT_TRUE(Runtime::PumpUntil(
        [&] { return Backend().Events().size() == 1U && RequestsTo("/Client/WriteTitleEvent") == 1; }));

    EXPECT_EQ(Backend().Events()[0].eventName, "battle_won");
    EXPECT_TRUE(analytics->IsApiSupported("PostEvent"));
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
