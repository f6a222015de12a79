#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/client/backend_data_client.h"
#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/client/curl_multi_transport.h"
#include "tests/corvex-playfab/client/call_and_wait.h"
#include "tests/game/backend_requests.h"
#include "tools/playfab-local/local_backend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace GameTests
{
namespace
{

namespace fs = std::filesystem;
namespace PlayFab = Dunmarrow::Corvex::PlayFab;
using Strings = std::vector<std::string>;
using Tags = std::map<std::string, std::string>;

constexpr const char* AD_APP_ID = "tarn-e2e-ads";
constexpr const char* AWAIT_LOGIN = "await-log Online: logged in as\n";
constexpr const char* AWAIT_FAILED_LOGIN = "await-log Online: the login failed\n";

/// Runs the built `tarn` headless in a fresh folder with its own copy of the assets, against a local
/// backend that this test runs and whose request log it reads. Every call the program sent must
/// conform to the published API description.
class TarnOnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _folder =
            fs::temp_directory_path() / ("tarn-online-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        fs::copy(std::string(TARN_SOURCE_DIR) + "/assets", _folder / "assets", fs::copy_options::recursive);
        EditJson("backend-seed.json",
                 [](nlohmann::json& seed)
                 {
                     seed["TitleData"]["AdAppId"] = AD_APP_ID;
                     for (auto& placement : seed["AdPlacements"])
                     {
                         placement["AppId"] = AD_APP_ID;
                     }
                 });
    }

    void TearDown() override
    {
        if (_backend != nullptr)
        {
            EXPECT_EQ(NonconformingCalls(ReadRequestLog(_folder / "requests.jsonl")), Strings{});
            PlayFab::CurlMultiTransport::Shared().CloseIdleConnections();
            _backend->Stop();
        }
        PlayFab::BackendStaticClient::Settings() = PlayFab::BackendSettings();
        fs::remove_all(_folder);
    }

    /// Changes a JSON file of the copied assets.
    void EditJson(const std::string& name, const std::function<void(nlohmann::json&)>& edit)
    {
        const fs::path path = _folder / "assets" / name;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        edit(json);
        std::ofstream(path) << json.dump(2);
    }

    /// Names `environment` in the copied settings asset, as an install does.
    void SetEnvironment(const std::string& environment)
    {
        EditJson("settings/GeneralCorvexSettings.json",
                 [&](nlohmann::json& settings) { settings["environment"] = environment; });
    }

    /// Starts the backend over the copied assets' seed.
    PlayFabLocal::LocalBackend& StartBackend()
    {
        auto options = PlayFabLocal::LocalBackendOptions::ForAssets((_folder / "assets").string());
        options.requestLogPath = (_folder / "requests.jsonl").string();
        _backend = std::make_unique<PlayFabLocal::LocalBackend>(options);
        _backend->Start();
        return *_backend;
    }

    /// The switches that point tarn at the backend.
    std::string BackendSwitches() const
    {
        return "--backend " + _backend->Url() + " --playfab-title " + _backend->TitleId();
    }

    /// Runs tarn headless with `args` (and `script`, when given) in the test's folder; returns its exit
    /// code and keeps its output in out.txt and err.txt.
    int Run(const std::string& args, const std::string& script = {})
    {
        std::string command = "cd '" + _folder.string() +
                              "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TARN_ASSETS_DIR='" +
                              (_folder / "assets").string() +
                              "' '" TARN_BINARY_DIR "/game/app/tarn' --headless --data-dir data " + args;
        if (!script.empty())
        {
            std::ofstream(_folder / "script.txt") << script << "quit\n";
            command += " --script script.txt";
        }
        const int status = std::system((command + " > out.txt 2> err.txt").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(_folder / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool ErrorsHold(const std::string& text) const { return Read("err.txt").find(text) != std::string::npos; }

    /// The calls the backend has received, oldest first.
    std::vector<nlohmann::json> Calls() const { return ApiCalls(ReadRequestLog(_folder / "requests.jsonl")); }

    /// The device id tarn keeps in its data folder, with which it logs in.
    std::string DeviceId() const
    {
        std::ifstream in(_folder / "data" / "device_id.txt");
        std::string id;
        std::getline(in, id);
        return id;
    }

    static Tags TagsFor(const std::string& environment, const std::string& platform = "Linux")
    {
        return {{"BuildVersion", "0.1.0"}, {"Environment", environment}, {"Platform", platform}};
    }

    fs::path _folder;
    std::unique_ptr<PlayFabLocal::LocalBackend> _backend;
};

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

struct VideoCase
{
    const char* name;
    /// The switches beside the backend's.
    std::string args;
    /// What the script does once logged in; it dumps the scene to scene.json.
    std::string script;
    /// The steps the game sent, in order, as the advertising service logs them.
    Strings sent;
    /// The calls the backend received for them, sorted.
    Strings received;
    /// The toasts on screen in the dump.
    Strings toasts;

    friend void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }
};

/// A video watched to its reward: what the game sends and what the backend receives.
const Strings WATCHED_SENT = {"placement-gacha Started", "placement-gacha Displayed",
                              "placement-gacha Completed"};
const Strings WATCHED_RECEIVED = {"ReportAdActivity End", "ReportAdActivity Start", "RewardAdActivity"};

class TarnVideoTest : public TarnOnlineTest, public ::testing::WithParamInterface<VideoCase>
{
protected:
    /// The ad steps the game sent, in order, from the advertising service's lines in the error output.
    Strings SentSteps() const
    {
        Strings steps;
        const std::string errors = Read("err.txt");
        const std::regex line("Ad activity for placement '([^']*)': ([A-Za-z]+)\\.");
        for (auto it = std::sregex_iterator(errors.begin(), errors.end(), line); it != std::sregex_iterator();
             ++it)
        {
            steps.push_back((*it)[1].str() + " " + (*it)[2].str());
        }
        return steps;
    }

    /// The texts of the toasts in a scene dump.
    Strings Toasts(const std::string& dump) const
    {
        Strings texts;
        const nlohmann::json scene = nlohmann::json::parse(Read(dump));
        for (const auto& object : scene["objects"])
        {
            if (object["path"].get<std::string>().starts_with("UI/Toasts/Notices/") &&
                object.contains("text"))
            {
                texts.push_back(object["text"]);
            }
        }
        return texts;
    }
};

/// One video watched through the program, its steps sent in order and each received by the backend as
/// the placement the title lists (the backend may take requests sent a frame apart in either order).
TEST_P(TarnVideoTest, AVideoIsReportedStepByStepToItsPlacement)
{
    const VideoCase& c = GetParam();
    StartBackend();

    ASSERT_EQ(Run(BackendSwitches() + " " + c.args, std::string(AWAIT_LOGIN) + c.script), 0)
        << Read("err.txt");

    EXPECT_EQ(SentSteps(), c.sent) << Read("err.txt");
    const auto calls = Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(Operations({calls.begin(), calls.begin() + 3}),
              (Strings{"LoginWithCustomID", "GetTitleData", "GetAdPlacements"}));
    Strings received;
    for (auto call = calls.begin() + 3; call != calls.end(); ++call)
    {
        const nlohmann::json& body = (*call)["body"];
        EXPECT_EQ(body["PlacementId"], "placement-gacha") << call->dump();
        EXPECT_EQ(body["RewardId"], "reward-gacha") << call->dump();
        EXPECT_EQ(TagsOf(*call), TagsFor("Development")) << call->dump();
        received.push_back(Operations({*call})[0] +
                           (body.contains("Activity") ? " " + body["Activity"].get<std::string>() : ""));
    }
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, c.received);
    EXPECT_EQ(Toasts("scene.json"), c.toasts);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, TarnVideoTest,
    ::testing::Values(
        VideoCase{"Rewarded", "--ads rewarded",
                  "ad Gacha\n"
                  "await-log placement-gacha': Completed.\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  WATCHED_SENT, WATCHED_RECEIVED},
        VideoCase{"WatchedToTheEndThenClosed", "--ads simulated",
                  "ad Gacha\n"
                  "wait 16\n"
                  "tap AdOverlay/Panel/CloseBtn\n"
                  "frames 2\n"
                  "await-log placement-gacha': Completed.\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  WATCHED_SENT, WATCHED_RECEIVED},
        VideoCase{"ClosedEarly",
                  "--ads simulated",
                  "ad Gacha\n"
                  "frames 2\n"
                  "tap AdOverlay/Panel/CloseBtn\n"
                  "await-log placement-gacha': Skipped.\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  {"placement-gacha Started", "placement-gacha Displayed", "placement-gacha Skipped"},
                  {"ReportAdActivity Closed", "ReportAdActivity Start", "RewardAdActivity"}},
        VideoCase{"FailsToShow",
                  "--ads fails-to-show",
                  "ad Gacha\n"
                  "frames 3\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  {"placement-gacha Started"},
                  {"ReportAdActivity Start"}},
        VideoCase{"NeverReady",
                  "--ads never-ready",
                  "ad Gacha\n"
                  "dump scene.json\n"
                  "await-log Rewarded video is not ready at the moment! Please try again later!\n"
                  "await-backend\n",
                  {"placement-gacha Started"},
                  {"ReportAdActivity Start"},
                  {"No video is available right now"}},
        VideoCase{"InTheEditor",
                  "--ads simulated --editor",
                  "ad Gacha\n"
                  "frames 2\n"
                  "tap AdOverlay/Panel/CloseBtn\n"
                  "frames 2\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  {},
                  {}}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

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

} // namespace
} // namespace GameTests
