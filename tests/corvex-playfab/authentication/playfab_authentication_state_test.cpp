#include "corvex-playfab/client/backend_static_client.h"
#include "runtime/errors.h"
#include "tests/corvex-playfab/authentication/playfab_authentication_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::AuthenticationStateTests
{
namespace
{

using Authentication::AuthenticationErrorCode;
using Authentication::AuthenticationException;
using Authentication::SteamTitleOwnership;
using PlayFabLocal::Fault;
using PlayFabLocal::FaultKind;
using PlayFabLocal::IdentityProvider;
using Testing::Await;
using Testing::FailureOf;
using Testing::ThrownAtTheCall;

class PlayFabAuthenticationStateTest : public Testing::PlayFabAuthenticationFixture
{
public:
    Fault Edit(std::function<void(nlohmann::json&)> edit)
    {
        return {.kind = FaultKind::EditAnswer, .times = 1, .editAnswer = std::move(edit)};
    }
};

TEST_F(PlayFabAuthenticationStateTest, GuardsRefuseAtTheCallBeforeAnyRequest)
{
    for (const char* name : {"LoginWithDeviceIdAsync", "LinkDeviceIdAsync", "UnlinkDeviceIdAsync"})
    {
        EXPECT_FALSE(service->IsApiSupported(name)) << name;
        EXPECT_TRUE(MakeService(RuntimePlatform::Android)->IsApiSupported(name)) << name;
        EXPECT_TRUE(MakeService(RuntimePlatform::IPhone)->IsApiSupported(name)) << name;
    }
    EXPECT_TRUE(service->IsApiSupported("LoginWithCustomIdAsync"));
    service = MakeService(RuntimePlatform::LinuxPlayer);
    const std::string noDevice = "The current platform does not support device id authentication.";
    EXPECT_EQ(ThrownAtTheCall<Runtime::NotSupportedException>([&] { service->LoginWithDeviceIdAsync(true); }),
              noDevice);
    EXPECT_EQ(ThrownAtTheCall<Runtime::NotSupportedException>([&] { service->LinkDeviceIdAsync(true); }),
              noDevice);
    EXPECT_EQ(ThrownAtTheCall<Runtime::NotSupportedException>([&] { service->UnlinkDeviceIdAsync(""); }),
              noDevice);

    const std::vector<std::function<void()>> needingALogin{
        [&] { service->LinkAppleIdAsync("token", false); },
        [&] { service->LinkCustomIdAsync("id", false); },
        [&] { service->LinkGameCenterAsync("G:1", "signature", "url", "salt", 1, false); },
        [&] { service->LinkGoogleAccountAsync("code", false); },
        [&] { service->LinkGooglePlayGameServicesAsync("code", false); },
        [&] { service->LinkSteamAsync("ticket", "identity", false, false); },
        [&] { service->UnlinkAppleIdAsync(); },
        [&] { service->UnlinkCustomIdAsync("id"); },
        [&] { service->UnlinkGameCenterAsync(); },
        [&] { service->UnlinkGoogleAccountAsync(); },
        [&] { service->UnlinkGooglePlayGameServicesAsync(); },
        [&] { service->UnlinkSteamAsync(); },
        [android = MakeService(RuntimePlatform::Android)] { android->LinkDeviceIdAsync(false); },
        [android = MakeService(RuntimePlatform::Android)] { android->UnlinkDeviceIdAsync(""); },
    };
    for (const auto& call : needingALogin)
    {
        EXPECT_EQ(ThrownAtTheCall<Runtime::InvalidOperationException>(call),
                  "PlayFab client is not logged in.");
    }
    CorvexDevice::SetInfo(nullptr);
    EXPECT_EQ(ThrownAtTheCall<Runtime::InvalidOperationException>(
                  [&] { MakeService(RuntimePlatform::Android)->LoginWithDeviceIdAsync(true); }),
              "No device information is available to the framework.");
    Runtime::MainThreadDispatcher::Instance().Pump();
    EXPECT_TRUE(ReceivedRequests().empty());
}

TEST_F(PlayFabAuthenticationStateTest, RemovingAllCredentialsLogsTheClientOutAtOnce)
{
    Await(service->LoginWithCustomIdAsync(NewCustomId(), true));

    const Runtime::Task<> removal = service->RemoveAllCredentialsAsync();

    EXPECT_TRUE(removal.IsCompletedSuccessfully());
    EXPECT_EQ(service->LoginAccount(), nullptr);
    EXPECT_FALSE(service->IsAuthenticated());
    EXPECT_FALSE(client->IsClientLoggedIn());
    EXPECT_EQ(
        ThrownAtTheCall<Runtime::InvalidOperationException>([&] { service->LinkCustomIdAsync("id", false); }),
        "PlayFab client is not logged in.");
    EXPECT_EQ(logs.Count(Logging::LogType::Log, "All credentials have been removed."), 1);
}

TEST_F(PlayFabAuthenticationStateTest, TheStaticContextFollowsTheLoginOnlyWhenTheOptionSaysSo)
{
    Await(service->LoginWithCustomIdAsync(NewCustomId(), true));
    EXPECT_FALSE(BackendStaticClient::AuthenticationContext()->IsClientLoggedIn());

    service = MakeService(RuntimePlatform::LinuxPlayer, true);
    Await(service->LoginWithCustomIdAsync(NewCustomId(), true));
    EXPECT_EQ(BackendStaticClient::AuthenticationContext()->ClientSessionTicket,
              client->AuthenticationContext()->ClientSessionTicket);
    EXPECT_EQ(BackendStaticClient::AuthenticationContext()->EntityToken,
              client->AuthenticationContext()->EntityToken);

    Await(service->RemoveAllCredentialsAsync());
    EXPECT_FALSE(BackendStaticClient::AuthenticationContext()->IsClientLoggedIn());
}

TEST_F(PlayFabAuthenticationStateTest, LinksRecordWhatTheySentOrReadTheAccountAgain)
{
    const auto player = Await(service->LoginWithCustomIdAsync(NewCustomId(), true)).PlayerAccount();
    const std::string id = *player->Identity()->Id();
    const int reads = RequestsOf("GetAccountInfo");

    Await(service->LinkGameCenterAsync("G:" + id, Issue(IdentityProvider::GameCenter, "G:" + id), "url",
                                       "salt", 7, false));
    EXPECT_EQ(RequestsOf("GetAccountInfo"), reads);
    Await(service->LinkGoogleAccountAsync(
        Issue(IdentityProvider::Google, "g-" + id,
              {{"GoogleName", "Ada"}, {"GoogleEmail", "ada@example.test"}, {"GoogleLocale", "en"}}),
        false));
    Await(service->LinkSteamAsync(Issue(IdentityProvider::Steam, "s-" + id,
                                        {{"SteamName", "Rook"}, {"SteamActivationStatus", "PendingSteam"}}),
                                  "identity", true, false));
    Await(service->UnlinkGameCenterAsync());

    EXPECT_EQ(RequestsOf("GetAccountInfo"), reads + 3);
    const auto account = service->LoginAccount();
    EXPECT_FALSE(account->GameCenterInfo());
    ASSERT_TRUE(account->GoogleAccountInfo() && account->SteamInfo());
    EXPECT_EQ(account->GoogleAccountInfo()->Email(), "ada@example.test");
    EXPECT_EQ(account->GoogleAccountInfo()->Locale(), "en");
    EXPECT_FALSE(account->GoogleAccountInfo()->Gender());
    EXPECT_EQ(account->SteamInfo()->TitleOwnership(), SteamTitleOwnership::NotOwned);
    EXPECT_EQ(account->CustomIdInfo()->CustomId(), player->CustomIdInfo()->CustomId());
    for (const std::string& line :
         {"Game Center account 'G:" + id + "' has been linked to PlayFab account: '" + id + "'.",
          "Google account linked to PlayFab account: '" + id + "'; Google account: 'Ada'.",
          "Steam account 'Rook' has been linked to PlayFab account: '" + id + "'.",
          "Game Center account has been unlinked from PlayFab account: '" + id + "'."})
    {
        EXPECT_EQ(logs.Count(Logging::LogType::Log, line), 1) << line;
    }
    const nlohmann::json link = LastBodyOf("LinkGameCenterAccount");
    EXPECT_EQ(link["GameCenterId"], "G:" + id);
    EXPECT_EQ(link["Timestamp"], "7");
    EXPECT_EQ(link["ForceLink"], false);
}

TEST_F(PlayFabAuthenticationStateTest, AFailedReadAfterALinkFailsTheLinkThatTheBackendMade)
{
    const auto player = Await(service->LoginWithCustomIdAsync(NewCustomId(), true)).PlayerAccount();
    Backend().SetFault(
        "GetAccountInfo",
        {.kind = FaultKind::ErrorCode, .errorName = "DownstreamServiceUnavailable", .times = 1});

    const AuthenticationException error = FailureOf<AuthenticationException>(
        service->LinkGoogleAccountAsync(Issue(IdentityProvider::Google, "g-" + NewCustomId()), false));

    EXPECT_EQ(error.ErrorCode(), AuthenticationErrorCode::Unknown);
    EXPECT_EQ(error.Message(), "Injected fault: DownstreamServiceUnavailable");
    EXPECT_EQ(service->LoginAccount(), player);
    EXPECT_EQ(logs.Count(Logging::LogType::Log, "Google account linked"), 0);
    EXPECT_EQ(logs.Count(Logging::LogType::Warning, "DownstreamServiceUnavailable"), 0);
    Await(service->UnlinkGoogleAccountAsync());
}

TEST_F(PlayFabAuthenticationStateTest, AnUnusableLoginAnswerFailsAndLeavesTheFormerLoginInPlace)
{
    const auto former = Await(service->LoginWithCustomIdAsync(NewCustomId(), true)).PlayerAccount();
    const BackendAuthenticationContext credentials = *client->AuthenticationContext();
    struct Case
    {
        Fault fault;
        const char* message;
    };
    const std::vector<Case> cases{
        {Edit([](nlohmann::json& data) { data.erase("EntityToken"); }),
         "The backend's login answer holds no entity token."},
        {Edit([](nlohmann::json& data) { data.erase("SessionTicket"); }),
         "The backend's login answer holds no session ticket."},
        {Edit([](nlohmann::json& data) { data.erase("InfoResultPayload"); }),
         "The backend's login answer holds no account info."},
        {Edit([](nlohmann::json& data) { data["InfoResultPayload"]["AccountInfo"].erase("TitleInfo"); }),
         "The backend's account info holds no title info."},
        {Edit([](nlohmann::json& data) { data["InfoResultPayload"]["AccountInfo"].erase("PlayFabId"); }),
         "The backend's account info names no player."},
        {{.kind = FaultKind::NotJson, .times = 1}, "The backend's answer (HTTP 200) is not a JSON object."},
        {Edit([](nlohmann::json& data) { data["LastLoginTime"] = "yesterday"; }), ""},
    };
    for (const Case& row : cases)
    {
        Backend().SetFault("LoginWithCustomID", row.fault);

        const AuthenticationException error =
            FailureOf<AuthenticationException>(service->LoginWithCustomIdAsync(NewCustomId(), true));

        EXPECT_EQ(error.ErrorCode(), AuthenticationErrorCode::Unknown);
        if (*row.message != '\0')
        {
            EXPECT_EQ(error.Message(), row.message);
        }
        EXPECT_EQ(service->LoginAccount(), former) << row.message;
        EXPECT_EQ(client->AuthenticationContext()->ClientSessionTicket, credentials.ClientSessionTicket);
        EXPECT_EQ(client->AuthenticationContext()->EntityToken, credentials.EntityToken);
    }
    Await(service->LinkCustomIdAsync(*former->CustomIdInfo()->CustomId(), false));
}

TEST_F(PlayFabAuthenticationStateTest, AnAccountReadThatCannotBeConvertedFailsTheUnlink)
{
    const auto player =
        Await(service->LoginWithAppleIdAsync(Issue(IdentityProvider::Apple, NewCustomId()), true))
            .PlayerAccount();
    Await(service->LinkCustomIdAsync(NewCustomId(), false));
    const auto linked = service->LoginAccount();
    Backend().SetFault("GetAccountInfo", Edit([](nlohmann::json& data) { data.erase("AccountInfo"); }));

    const AuthenticationException error = FailureOf<AuthenticationException>(service->UnlinkAppleIdAsync());

    EXPECT_EQ(error.ErrorCode(), AuthenticationErrorCode::Unknown);
    EXPECT_EQ(error.Message(), "The backend's answer holds no account info.");
    EXPECT_EQ(service->LoginAccount(), linked);
    EXPECT_NE(linked, player);
}

TEST_F(PlayFabAuthenticationStateTest, ACancelledLoginEndsAtOnceAndItsLateAnswerStillLogsIn)
{
    Backend().SetFault("LoginWithCustomID",
                       {.kind = FaultKind::Delay, .delay = std::chrono::milliseconds{200}, .times = 1});
    const Runtime::CancellationTokenSource cancellation;
    const Runtime::Task<Authentication::LoginResult> login =
        service->LoginWithCustomIdAsync(NewCustomId(), true, cancellation.Token());

    cancellation.Cancel();

    EXPECT_TRUE(login.IsCanceled());
    EXPECT_EQ(service->LoginAccount(), nullptr);
    EXPECT_TRUE(Runtime::PumpUntil([&] { return service->IsAuthenticated(); }));
    const Runtime::CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(service->LoginWithCustomIdAsync(NewCustomId(), true, cancelled.Token()).IsCanceled());
    EXPECT_TRUE(Runtime::PumpUntil([&] { return RequestsOf("LoginWithCustomID") == 2; }));
}

TEST_F(PlayFabAuthenticationStateTest, AnAnswerForAServiceThatIsGoneFailsTheTaskAsDisposed)
{
    Backend().SetFault("LoginWithCustomID",
                       {.kind = FaultKind::Delay, .delay = std::chrono::milliseconds{100}, .times = 1});
    const Runtime::Task<Authentication::LoginResult> login =
        service->LoginWithCustomIdAsync(NewCustomId(), true);

    service.reset();

    EXPECT_EQ(FailureOf<Runtime::ObjectDisposedException>(login).ObjectName(),
              "Dunmarrow.Corvex.PlayFab.PlayFabAuthenticationService");
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::AuthenticationStateTests
