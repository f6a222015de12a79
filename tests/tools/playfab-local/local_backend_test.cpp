#include "runtime/errors.h"
#include "tests/tools/playfab-local/backend_fixture.h"

#include <set>

namespace PlayFabLocal::Testing
{
namespace
{

class NonLoopbackTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(NonLoopbackTest, ANonLoopbackAddressIsRefusedByDefault)
{
    LocalBackendOptions options;
    options.apiTablePath = SourcePath("assets/playfab-api/requests.json");
    options.bindAddress = GetParam();
    LocalBackend backend{options};

    EXPECT_THROW(backend.Start(), Runtime::ArgumentException);
    EXPECT_FALSE(backend.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Addresses, NonLoopbackTest,
                         ::testing::Values("0.0.0.0", "192.168.1.10", "::", "example.com"));

TEST(LocalBackendTest, LoopbackAddressesOfEitherFamilyAreAccepted)
{
    for (const char* address : {"127.0.0.1", "localhost", "::1"})
    {
        LocalBackendOptions options;
        options.apiTablePath = SourcePath("assets/playfab-api/requests.json");
        options.bindAddress = address;
        LocalBackend backend{options};

        EXPECT_GT(backend.Start(), 0) << address;
        httplib::Client client{backend.Url()};
        EXPECT_TRUE(client.Post("/Client/GetTime", "{}", "application/json")) << address;
    }
}

TEST(LocalBackendTest, EveryAnswerClosesItsConnection)
{
    // A kept connection would hold a server thread, and so Stop, until its keep-alive time ran out.
    LocalBackendOptions options;
    options.apiTablePath = SourcePath("assets/playfab-api/requests.json");
    LocalBackend backend{options};
    backend.Start();
    httplib::Client client{backend.Url()};
    client.set_keep_alive(true);

    const httplib::Result result = client.Post("/Client/GetTime", "{}", "application/json");

    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Connection"), "close");
}

TEST(LocalBackendTest, ABusyPortIsReportedAtStart)
{
    LocalBackendOptions options;
    options.apiTablePath = SourcePath("assets/playfab-api/requests.json");
    LocalBackend first{options};
    options.port = first.Start();
    LocalBackend second{options};

    EXPECT_THROW(second.Start(), Runtime::InvalidOperationException);
}

TEST(LocalBackendTest, AMissingTableIsReportedAtStart)
{
    LocalBackendOptions options;
    options.apiTablePath = "/nonexistent/requests.json";
    LocalBackend backend{options};

    EXPECT_THROW(backend.Start(), Runtime::InvalidOperationException);
}

TEST(LocalBackendTest, TheShippedSeedOffersAPlacementForEveryAdOccasion)
{
    LocalBackend backend{LocalBackendOptions::ForAssets(SourcePath("assets"))};
    backend.Start();
    httplib::Client client{backend.Url()};
    const auto login = nlohmann::json::parse(
        client
            .Post(
                "/Client/LoginWithCustomID",
                nlohmann::json{{"TitleId", backend.TitleId()}, {"CustomId", "seed"}, {"CreateAccount", true}}
                    .dump(),
                "application/json")
            ->body);
    const httplib::Headers ticket{{"X-Authorization", login["data"]["SessionTicket"]}};

    const auto titleData = nlohmann::json::parse(
        client.Post("/Client/GetTitleData", ticket, R"({"Keys":["AdAppId"]})", "application/json")->body);
    const std::string appId = titleData["data"]["Data"]["AdAppId"];
    const auto placements =
        nlohmann::json::parse(client
                                  .Post("/Client/GetAdPlacements", ticket,
                                        nlohmann::json{{"AppId", appId}}.dump(), "application/json")
                                  ->body);

    std::set<std::string> names;
    for (const auto& placement : placements["data"]["AdPlacements"])
    {
        names.insert(placement["PlacementName"].get<std::string>());
    }
    EXPECT_EQ(names, (std::set<std::string>{"DailyReward", "StartBattle", "ContinueBattle", "MoreRewardByWin",
                                            "MoreRewardByLose", "RefreshTechs", "Gacha", "Upgrade"}));
}

TEST_F(BackendTest, StateOutlivesARestartOnTheSameFile)
{
    LocalBackendOptions options = Options();
    options.statePath = folder.File("state.db");
    StartBackend(options);
    const Session before = Login("player");
    PostAs(before, "/Client/UpdateUserData", {{"Data", {{"gold", "12"}}}});
    PostAs(before, "/Object/SetObjects",
           {{"Entity", EntityOf(before)}, {"Objects", {{{"ObjectName", "o"}, {"DataObject", 1}}}}});
    backend.reset();

    StartBackend(options);
    const Answer oldTicket = PostAs(before, "/Client/GetUserData", nlohmann::json::object());
    const Answer login = Post("/Client/LoginWithCustomID", {{"TitleId", "T35T"}, {"CustomId", "player"}});
    const Session after = Login("player");
    const Answer data = PostAs(after, "/Client/GetUserData", nlohmann::json::object());
    const Answer objects = PostAs(after, "/Object/GetObjects", {{"Entity", EntityOf(after)}});

    EXPECT_EQ(oldTicket.body["error"], "InvalidSessionTicket");
    EXPECT_EQ(login.body["data"]["NewlyCreated"], false);
    EXPECT_EQ(after.playFabId, before.playFabId);
    EXPECT_EQ(after.entityId, before.entityId);
    EXPECT_EQ(data.body["data"]["Data"]["gold"]["Value"], "12");
    EXPECT_EQ(data.body["data"]["DataVersion"], 1);
    EXPECT_EQ(objects.body["data"]["ProfileVersion"], 1);
}

} // namespace
} // namespace PlayFabLocal::Testing
