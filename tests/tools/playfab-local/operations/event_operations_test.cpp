#include "tests/tools/playfab-local/backend_fixture.h"

namespace PlayFabLocal::Testing
{
namespace
{

TEST_F(BackendTest, PlayerAndTitleEventsAreKeptForTests)
{
    const Session session = Login("player");

    const Answer player = PostAs(
        session, "/Client/WritePlayerEvent",
        {{"EventName", "level_won"}, {"Body", {{"level", 3}}}, {"CustomTags", {{"Platform", "Linux"}}}});
    const Answer title = PostAs(session, "/Client/WriteTitleEvent",
                                {{"EventName", "title_started"}, {"Timestamp", "2025-01-02T03:04:05Z"}});

    const std::vector<RecordedEvent> events = backend->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventId, player.body["data"]["EventId"]);
    EXPECT_EQ(events[0].scope, "Player");
    EXPECT_EQ(events[0].playFabId, session.playFabId);
    EXPECT_EQ(events[0].eventName, "level_won");
    EXPECT_EQ(events[0].body, (nlohmann::json{{"level", 3}}));
    EXPECT_EQ(events[0].customTags, (nlohmann::json{{"Platform", "Linux"}}));
    EXPECT_EQ(FormatUtc(events[0].timestamp), "2025-03-01T12:00:00.000Z");
    EXPECT_EQ(events[1].eventId, title.body["data"]["EventId"]);
    EXPECT_EQ(events[1].scope, "Title");
    EXPECT_TRUE(events[1].body.is_null());
    EXPECT_EQ(FormatUtc(events[1].timestamp), "2025-01-02T03:04:05.000Z");
}

TEST_F(BackendTest, AnEventWithABadTimestampIsRefused)
{
    const Session session = Login("player");

    const Answer answer =
        PostAs(session, "/Client/WritePlayerEvent", {{"EventName", "e"}, {"Timestamp", "yesterday"}});

    EXPECT_EQ(answer.body["error"], "InvalidParams");
    EXPECT_TRUE(backend->Events().empty());
}

TEST_F(BackendTest, ServerTimeIsTheBackendsClockInUtc)
{
    const Session session = Login("player");
    clock.Advance(std::chrono::milliseconds{1234});

    const Answer answer = PostAs(session, "/Client/GetTime", nlohmann::json::object());

    EXPECT_EQ(answer.body["data"]["Time"], "2025-03-01T12:00:01.234Z");
}

} // namespace
} // namespace PlayFabLocal::Testing
