#include "tests/tools/playfab-local/backend_fixture.h"

namespace PlayFabLocal::Testing
{
namespace
{

TEST_F(BackendTest, TitleDataAnswersTheSeededKeysAskedFor)
{
    const Session session = Login("player");

    const Answer some = PostAs(session, "/Client/GetTitleData", {{"Keys", {"AdAppId", "Missing"}}});
    const Answer all = PostAs(session, "/Client/GetTitleData", nlohmann::json::object());
    const Answer publisher = PostAs(session, "/Client/GetPublisherData", {{"Keys", {"Motto"}}});

    EXPECT_EQ(some.body["data"]["Data"], (nlohmann::json{{"AdAppId", "test-ads"}}));
    EXPECT_EQ(all.body["data"]["Data"], (nlohmann::json{{"AdAppId", "test-ads"}, {"Greeting", "hello"}}));
    EXPECT_EQ(publisher.body["data"]["Data"], (nlohmann::json{{"Motto", "\"quoted\""}}));
}

TEST_F(BackendTest, PublisherDataNeedsItsKeysAndAnswersEveryKeyForAnEmptyList)
{
    const Session session = Login("player");

    const Answer all = PostAs(session, "/Client/GetPublisherData", {{"Keys", nlohmann::json::array()}});
    const Answer none = PostAs(session, "/Client/GetPublisherData", nlohmann::json::object());

    EXPECT_EQ(all.body["data"]["Data"], (nlohmann::json{{"Motto", "\"quoted\""}, {"Studio", "tests"}}));
    EXPECT_EQ(none.status, 400);
    EXPECT_EQ(none.body["error"], "InvalidParams");
    EXPECT_EQ(none.body["errorDetails"]["Keys"], (nlohmann::json{"The Keys field is required."}));
}

TEST_F(BackendTest, NewsComesNewestFirstUpToTheCount)
{
    const Session session = Login("player");

    const Answer one = PostAs(session, "/Client/GetTitleNews", {{"Count", 1}});
    const Answer all = PostAs(session, "/Client/GetTitleNews", nlohmann::json::object());

    ASSERT_EQ(one.body["data"]["News"].size(), 1u);
    EXPECT_EQ(one.body["data"]["News"][0], (nlohmann::json{{"NewsId", "new"},
                                                           {"Title", "New"},
                                                           {"Body", "second"},
                                                           {"Timestamp", "2025-02-01T00:00:00.500Z"}}));
    EXPECT_EQ(all.body["data"]["News"].size(), 2u);
}

TEST_F(BackendTest, EveryUserDataUpdateRaisesTheDataVersion)
{
    const Session session = Login("player");

    const Answer empty = PostAs(session, "/Client/GetUserData", {{"Keys", {"a"}}});
    const Answer first = PostAs(session, "/Client/UpdateUserData", {{"Data", {{"a", "1"}, {"b", "2"}}}});
    clock.Advance(std::chrono::seconds{1});
    const Answer second = PostAs(session, "/Client/UpdateUserData", {{"Data", {{"a", "3"}, {"b", nullptr}}}});
    const Answer read = PostAs(session, "/Client/GetUserData", nlohmann::json::object());

    EXPECT_EQ(empty.body["data"]["DataVersion"], 0);
    EXPECT_EQ(empty.body["data"]["Data"], nlohmann::json::object());
    EXPECT_EQ(first.body["data"]["DataVersion"], 1);
    EXPECT_EQ(second.body["data"]["DataVersion"], 2);
    EXPECT_EQ(read.body["data"]["DataVersion"], 2);
    EXPECT_EQ(
        read.body["data"]["Data"],
        (nlohmann::json{
            {"a",
             {{"Value", "3"}, {"LastUpdated", "2025-03-01T12:00:01.000Z"}, {"Permission", "Private"}}}}));
}

TEST_F(BackendTest, UserDataOfAnUnchangedVersionIsLeftOut)
{
    const Session session = Login("player");
    PostAs(session, "/Client/UpdateUserData", {{"Data", {{"a", "1"}}}});

    const Answer unchanged = PostAs(session, "/Client/GetUserData", {{"IfChangedFromDataVersion", 1}});
    const Answer changed = PostAs(session, "/Client/GetUserData", {{"IfChangedFromDataVersion", 0}});

    EXPECT_EQ(unchanged.body["data"]["Data"], nlohmann::json::object());
    EXPECT_EQ(unchanged.body["data"]["DataVersion"], 1);
    EXPECT_TRUE(changed.body["data"]["Data"].contains("a"));
}

TEST_F(BackendTest, KeysToRemoveDeleteUserData)
{
    const Session session = Login("player");
    PostAs(session, "/Client/UpdateUserData", {{"Data", {{"a", "1"}, {"b", "2"}}}});

    PostAs(session, "/Client/UpdateUserData", {{"KeysToRemove", {"a"}}});
    const Answer read = PostAs(session, "/Client/GetUserData", nlohmann::json::object());

    EXPECT_FALSE(read.body["data"]["Data"].contains("a"));
    EXPECT_TRUE(read.body["data"]["Data"].contains("b"));
}

TEST_F(BackendTest, AnotherPlayerSeesOnlyPublicUserData)
{
    const Session owner = Login("owner");
    const Session reader = Login("reader");
    PostAs(owner, "/Client/UpdateUserData", {{"Data", {{"secret", "1"}}}});
    PostAs(owner, "/Client/UpdateUserData", {{"Data", {{"shown", "2"}}}, {"Permission", "Public"}});

    const Answer read = PostAs(reader, "/Client/GetUserData", {{"PlayFabId", owner.playFabId}});

    EXPECT_EQ(read.body["data"]["Data"].size(), 1u);
    EXPECT_EQ(read.body["data"]["Data"]["shown"]["Value"], "2");
}

TEST_F(BackendTest, UserDataKeysMayNotBeginWithAnExclamationMark)
{
    const Session session = Login("player");

    const Answer answer = PostAs(session, "/Client/UpdateUserData", {{"Data", {{"!hidden", "1"}}}});

    EXPECT_EQ(answer.body["error"], "InvalidParams");
    EXPECT_TRUE(answer.body["errorDetails"].contains("Data"));
}

} // namespace
} // namespace PlayFabLocal::Testing
