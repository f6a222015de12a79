#include "tests/game/app/tarn_online_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace GameTests
{
namespace
{

TEST_F(TarnOnlineTest, InDevelopmentTheLoginComesFirstThenTheAppIdAndThePlacementsAllTagged)
{
    StartBackend();

    ASSERT_EQ(Run(BackendSwitches(), AWAIT_LOGIN), 0) << Read("err.txt");

    const auto calls = Calls();
    ASSERT_EQ(Operations(calls), (Strings{"LoginWithCustomID", "GetTitleData", "GetAdPlacements"}))
        << "the player data is not asked in development";
    const nlohmann::json& login = calls[0]["body"];
    EXPECT_EQ(login["CustomId"], DeviceId());
    EXPECT_EQ(login["CreateAccount"], true);
    EXPECT_EQ(login["TitleId"], _backend->TitleId());
    EXPECT_EQ(login["InfoRequestParameters"]["GetUserAccountInfo"], true);
    EXPECT_EQ(calls[1]["body"]["Keys"], nlohmann::json::array({"AdAppId"}));
    EXPECT_EQ(calls[2]["body"]["AppId"], AD_APP_ID) << "the app id read from title data";
    for (const auto& call : calls)
    {
        EXPECT_EQ(TagsOf(call), TagsFor("Development")) << call.dump();
    }
    EXPECT_TRUE(ErrorsHold("开发测试选项已启用"));
    EXPECT_TRUE(ErrorsHold(std::string("广告App ID: ") + AD_APP_ID));
}

TEST_F(TarnOnlineTest, InProductionThePlayersDebugFlagIsAskedAndTurnsTheEnvironmentTagIntoProductionDebug)
{
    SetEnvironment("Production");
    StartBackend();
    ASSERT_EQ(Run(BackendSwitches(), AWAIT_LOGIN), 0) << Read("err.txt");
    const auto ordinary = Calls();
    ASSERT_EQ(Operations(ordinary),
              (Strings{"LoginWithCustomID", "GetObjects", "GetTitleData", "GetAdPlacements"}));
    EXPECT_EQ(ordinary[1]["body"]["Entity"]["Type"], "title_player_account");
    EXPECT_EQ(ordinary[1]["body"]["EscapeObject"], true);
    for (const auto& call : ordinary)
    {
        EXPECT_EQ(TagsOf(call), TagsFor("Production")) << call.dump();
    }
    EXPECT_TRUE(ErrorsHold("Object with key 'EnableDebugMenu' does not exist.")) << Read("err.txt");

    // The operators turn the menu on for this player.
    PlayFab::BackendStaticClient::Settings() = {.TitleId = _backend->TitleId(), .Endpoint = _backend->Url()};
    const PlayFab::BackendClient client;
    const auto login = PlayFab::Testing::Succeed<PlayFab::Backend::LoginWithCustomID>(
        client, {.CustomId = DeviceId(), .TitleId = _backend->TitleId()});
    ASSERT_TRUE(login.EntityToken && login.EntityToken->Entity);
    PlayFab::Testing::Succeed<PlayFab::Backend::SetObjects>(
        PlayFab::BackendDataClient(client.AuthenticationContext()),
        {.Entity = {.Id = login.EntityToken->Entity->Id, .Type = login.EntityToken->Entity->Type},
         .Objects = {{.DataObject = true, .ObjectName = "EnableDebugMenu"}}});
    const size_t before = Calls().size();

    ASSERT_EQ(Run(BackendSwitches(), AWAIT_LOGIN), 0) << Read("err.txt");

    const auto all = Calls();
    const std::vector<nlohmann::json> debug(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_EQ(Operations(debug),
              (Strings{"LoginWithCustomID", "GetObjects", "GetTitleData", "GetAdPlacements"}));
    EXPECT_EQ(TagsOf(debug[0]), TagsFor("Production"));
    EXPECT_EQ(TagsOf(debug[1]), TagsFor("Production"));
    EXPECT_EQ(TagsOf(debug[2]), TagsFor("ProductionDebug"));
    EXPECT_EQ(TagsOf(debug[3]), TagsFor("ProductionDebug"));
}

TEST_F(TarnOnlineTest, ATitleWithoutAnAdAppIdLoadsNoPlacements)
{
    EditJson("backend-seed.json", [](nlohmann::json& seed) { seed["TitleData"].erase("AdAppId"); });
    StartBackend();

    ASSERT_EQ(Run(BackendSwitches(), AWAIT_LOGIN), 0) << Read("err.txt");

    EXPECT_EQ(Operations(Calls()), (Strings{"LoginWithCustomID", "GetTitleData"}));
    const std::string errors = Read("err.txt");
    const size_t warning = errors.find("[Warning] 未能取得广告App ID，广告活动将不会被上报。");
    const size_t failure = errors.find("[Exception] ArgumentException: Ad App ID cannot be null or empty.");
    const size_t loggedIn = errors.find("Online: logged in as");
    ASSERT_NE(warning, std::string::npos) << errors;
    ASSERT_NE(failure, std::string::npos) << errors;
    EXPECT_LT(warning, failure);
    EXPECT_LT(failure, loggedIn);
}

TEST_F(TarnOnlineTest, RegainingFocusLogsInAgainAfterTwoHoursAndNotBefore)
{
    StartBackend();

    ASSERT_EQ(Run(BackendSwitches(), std::string(AWAIT_LOGIN) + "focus off\n"
                                                                "clock 7140\n"
                                                                "focus on\n"
                                                                "frames 30\n"
                                                                "focus off\n"
                                                                "clock 60\n"
                                                                "focus on\n"
                                                                "await-log Logged in with PlayFab account\n"
                                                                "await-log Logged in with PlayFab account\n"),
              0)
        << Read("err.txt");

    const auto calls = Calls();
    EXPECT_EQ(Operations(calls),
              (Strings{"LoginWithCustomID", "GetTitleData", "GetAdPlacements", "LoginWithCustomID"}));
    EXPECT_EQ(calls.back()["body"]["CustomId"], DeviceId());
}

TEST_F(TarnOnlineTest, AFailedLoginIsNeverRetriedOnFocus)
{
    StartBackend().SetFault("LoginWithCustomID",
                            {.kind = PlayFabLocal::FaultKind::ErrorCode, .errorName = "AccountBanned"});

    ASSERT_EQ(Run(BackendSwitches(), std::string(AWAIT_FAILED_LOGIN) + "focus off\n"
                                                                       "clock 10800\n"
                                                                       "focus on\n"
                                                                       "frames 60\n"),
              0)
        << Read("err.txt");

    EXPECT_EQ(Operations(Calls()), Strings{"LoginWithCustomID"});
}

TEST_F(TarnOnlineTest, InTheEditorEveryRequestNamesTheEditorPlatform)
{
    StartBackend();

    ASSERT_EQ(Run(BackendSwitches() + " --editor", AWAIT_LOGIN), 0) << Read("err.txt");

    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls)
    {
        EXPECT_EQ(TagsOf(call), TagsFor("Development", "Editor")) << call.dump();
    }
}

/// The game never waits for the backend: with none, with one that refuses the connection and with one
/// that never answers, the same battle plays to the same end.
TEST_F(TarnOnlineTest, ABattlePlaysToItsEndWhateverTheBackendDoes)
{
    StartBackend().SetFault("LoginWithCustomID", {.kind = PlayFabLocal::FaultKind::Hang});
    struct Case
    {
        std::string backend;
        const char* outcome;
    };
    const Case cases[] = {
        {"--backend off", "Online: the login failed"},
        {"--backend http://127.0.0.1:9", "Online: the login failed"},
        {BackendSwitches(), nullptr},
    };
    std::string firstLine;
    for (const Case& c : cases)
    {
        fs::remove_all(_folder / "data");
        ASSERT_EQ(Run(c.backend + " --battle 1 --seed 5"), 0) << c.backend << "\n" << Read("err.txt");
        const nlohmann::json line = nlohmann::json::parse(Read("out.txt"));
        EXPECT_TRUE(line["result"] == "win" || line["result"] == "lose") << line;
        if (firstLine.empty())
        {
            firstLine = line.dump();
        }
        EXPECT_EQ(line.dump(), firstLine) << c.backend;
        if (c.outcome != nullptr)
        {
            EXPECT_TRUE(ErrorsHold(c.outcome)) << c.backend << "\n" << Read("err.txt");
        }
        else
        {
            // The login is still waiting when the battle ends; only a run slower than the client's
            // timeout (a loaded machine, a sanitizer build) sees it fail, late, by that timeout.
            EXPECT_TRUE(!ErrorsHold("Online:") || ErrorsHold("Timeout was reached")) << Read("err.txt");
        }
    }
    EXPECT_EQ(Operations(Calls()), Strings{"LoginWithCustomID"});
}

TEST_F(TarnOnlineTest, TheInstalledSettingsNameTheProductionEnvironment)
{
    const fs::path prefix = _folder / "installed";
    const std::string command = "cmake --install '" TARN_BINARY_DIR "' --prefix '" + prefix.string() +
                                "' > '" + (_folder / "install.txt").string() + "' 2>&1";

    ASSERT_EQ(std::system(command.c_str()), 0) << Read("install.txt");

    const nlohmann::json installed = nlohmann::json::parse(
        std::ifstream(prefix / "share" / "tarn" / "settings" / "GeneralCorvexSettings.json"));
    const nlohmann::json tree = nlohmann::json::parse(
        std::ifstream(std::string(TARN_SOURCE_DIR) + "/assets/settings/GeneralCorvexSettings.json"));
    EXPECT_EQ(installed["environment"], "Production");
    EXPECT_EQ(tree["environment"], "Development") << "the developer's tree";
    nlohmann::json rest = installed;
    rest["environment"] = tree["environment"];
    EXPECT_EQ(rest, tree) << "every other setting as the tree has it";
}

/// The bot plays on while the login hangs: three battles, each reported, and the summary.
TEST_F(TarnOnlineTest, TheBotPlaysItsBattlesWhileTheLoginHangs)
{
    StartBackend().SetFault("LoginWithCustomID", {.kind = PlayFabLocal::FaultKind::Hang});

    ASSERT_EQ(Run(BackendSwitches() + " --autoplay --battles 3 --seed 4"), 0) << Read("err.txt");

    std::istringstream lines(Read("out.txt"));
    std::string line;
    int battles = 0;
    nlohmann::json summary;
    while (std::getline(lines, line))
    {
        const nlohmann::json parsed = nlohmann::json::parse(line);
        battles += parsed.contains("battle") ? 1 : 0;
        summary = parsed.contains("summary") ? parsed["summary"] : summary;
    }
    EXPECT_EQ(battles, 3) << Read("out.txt");
    EXPECT_EQ(summary["battles"], 3);
    // The battles never waited for the login, which a slow build may see time out meanwhile; it is not
    // tried again.
    EXPECT_EQ(Operations(Calls()), Strings{"LoginWithCustomID"});
}

} // namespace
} // namespace GameTests
