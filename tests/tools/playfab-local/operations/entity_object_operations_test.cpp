#include "tests/tools/playfab-local/backend_fixture.h"

namespace PlayFabLocal::Testing
{
namespace
{

class EntityObjectOperationsTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        session = Login("player");
    }

    Answer SetObjects(nlohmann::json objects, std::optional<int> expectedVersion = std::nullopt)
    {
        nlohmann::json request{{"Entity", EntityOf(session)}, {"Objects", std::move(objects)}};
        if (expectedVersion)
        {
            request["ExpectedProfileVersion"] = *expectedVersion;
        }
        return PostAs(session, "/Object/SetObjects", request);
    }

    Session session;
};

TEST_F(EntityObjectOperationsTest, SetObjectsReportsWhatEachObjectUnderwent)
{
    SetObjects({{{"ObjectName", "kept"}, {"DataObject", {{"level", 3}}}},
                {{"ObjectName", "changed"}, {"DataObject", 1}},
                {{"ObjectName", "removed"}, {"DataObject", true}}});

    const Answer answer = SetObjects({{{"ObjectName", "kept"}, {"EscapedDataObject", "{\"level\": 3}"}},
                                      {{"ObjectName", "changed"}, {"DataObject", 2}},
                                      {{"ObjectName", "removed"}, {"DeleteObject", true}},
                                      {{"ObjectName", "absent"}, {"DeleteObject", true}},
                                      {{"ObjectName", "added"}, {"DataObject", "text"}}});

    std::vector<std::string> results;
    for (const auto& result : answer.body["data"]["SetResults"])
    {
        results.push_back(result["ObjectName"].get<std::string>() + ":" +
                          result["SetResult"].get<std::string>());
    }
    EXPECT_EQ(results, (std::vector<std::string>{"kept:None", "changed:Updated", "removed:Deleted",
                                                 "absent:None", "added:Created"}));
    EXPECT_EQ(answer.body["data"]["ProfileVersion"], 2);
}

TEST_F(EntityObjectOperationsTest, GetObjectsAnswersParsedOrEscapedObjects)
{
    SetObjects({{{"ObjectName", "EnableDebugMenu"}, {"DataObject", true}},
                {{"ObjectName", "state"}, {"DataObject", {{"gold", 5}}}}});

    const Answer parsed = PostAs(session, "/Object/GetObjects", {{"Entity", EntityOf(session)}});
    const Answer escaped =
        PostAs(session, "/Object/GetObjects", {{"Entity", EntityOf(session)}, {"EscapeObject", true}});

    EXPECT_EQ(parsed.body["data"]["Objects"]["state"]["DataObject"], (nlohmann::json{{"gold", 5}}));
    EXPECT_EQ(escaped.body["data"]["Objects"]["EnableDebugMenu"],
              (nlohmann::json{{"ObjectName", "EnableDebugMenu"}, {"EscapedDataObject", "true"}}));
    EXPECT_EQ(escaped.body["data"]["ProfileVersion"], 1);
    EXPECT_EQ(escaped.body["data"]["Entity"]["Id"], session.entityId);
}

TEST_F(EntityObjectOperationsTest, TheEscapedTextWinsWhenBothFormsAreSent)
{
    SetObjects(
        {{{"ObjectName", "state"}, {"DataObject", "{\"gold\":5}"}, {"EscapedDataObject", "{\"gold\":5}"}}});

    const Answer read = PostAs(session, "/Object/GetObjects", {{"Entity", EntityOf(session)}});

    EXPECT_EQ(read.body["data"]["Objects"]["state"]["DataObject"], (nlohmann::json{{"gold", 5}}));
}

TEST_F(EntityObjectOperationsTest, AnObjectNeedsDataUnlessItIsDeleted)
{
    const Answer answer = SetObjects({{{"ObjectName", "empty"}}});

    EXPECT_EQ(answer.body["error"], "InvalidParams");
    EXPECT_TRUE(answer.body["errorDetails"].contains("Objects[0]"));
}

TEST_F(EntityObjectOperationsTest, AStaleExpectedProfileVersionChangesNothing)
{
    SetObjects({{{"ObjectName", "a"}, {"DataObject", 1}}});

    const Answer stale = SetObjects({{{"ObjectName", "a"}, {"DataObject", 2}}}, 0);
    const Answer current = SetObjects({{{"ObjectName", "a"}, {"DataObject", 3}}}, 1);
    const Answer read = PostAs(session, "/Object/GetObjects", {{"Entity", EntityOf(session)}});

    EXPECT_EQ(stale.status, 400);
    EXPECT_EQ(stale.body["error"], "EntityProfileVersionMismatch");
    EXPECT_EQ(stale.body["errorCode"], 1352);
    EXPECT_EQ(current.body["data"]["ProfileVersion"], 2);
    EXPECT_EQ(read.body["data"]["Objects"]["a"]["DataObject"], 3);
}

TEST_F(EntityObjectOperationsTest, AFailedSetObjectsLeavesEveryObjectAsItWas)
{
    SetObjects({{{"ObjectName", "a"}, {"DataObject", 1}}});

    const Answer answer = SetObjects(
        {{{"ObjectName", "a"}, {"DataObject", 2}}, {{"ObjectName", "bad name!"}, {"DataObject", 1}}});
    const Answer read = PostAs(session, "/Object/GetObjects", {{"Entity", EntityOf(session)}});

    EXPECT_EQ(answer.body["error"], "InvalidParams");
    EXPECT_TRUE(answer.body["errorDetails"].contains("Objects[1].ObjectName"));
    EXPECT_EQ(read.body["data"]["Objects"]["a"]["DataObject"], 1);
    EXPECT_EQ(read.body["data"]["ProfileVersion"], 1);
}

TEST_F(EntityObjectOperationsTest, ObjectsBeyondTheTitlesLimitsAreRefused)
{
    const Answer tooLarge = SetObjects({{{"ObjectName", "big"}, {"DataObject", std::string(100, 'x')}}});
    const Answer tooMany = SetObjects({{{"ObjectName", "a"}, {"DataObject", 1}},
                                       {{"ObjectName", "b"}, {"DataObject", 1}},
                                       {{"ObjectName", "c"}, {"DataObject", 1}},
                                       {{"ObjectName", "d"}, {"DataObject", 1}}});

    EXPECT_EQ(tooLarge.body["error"], "OverLimit");
    EXPECT_EQ(tooLarge.body["errorCode"], 1214);
    EXPECT_EQ(tooMany.body["error"], "OverLimit");
}

TEST_F(EntityObjectOperationsTest, AnotherPlayersEntityIsOutOfReach)
{
    const Session other = Login("other");

    const Answer answer = PostAs(session, "/Object/GetObjects", {{"Entity", EntityOf(other)}});

    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.body["error"], "NotAuthorized");
}

} // namespace
} // namespace PlayFabLocal::Testing
