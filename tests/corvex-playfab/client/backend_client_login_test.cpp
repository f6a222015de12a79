#include "tests/corvex-playfab/client/local_backend_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using namespace Backend;
using namespace Testing;

class BackendClientLoginTest : public Testing::LocalBackendTest
{
};

TEST_F(BackendClientLoginTest, LoginStoresTheCredentialsThatLaterCallsTravelWith)
{
    BackendClient client;
    const BackendDataClient dataClient(client.AuthenticationContext());
    const std::string customId = NewCustomId();

    const LoginResult login = LogIn(client, customId);

    EXPECT_TRUE(login.NewlyCreated);
    ASSERT_TRUE(login.PlayFabId && login.SessionTicket && login.EntityToken && login.EntityToken->Entity);
    ASSERT_TRUE(login.InfoResultPayload && login.InfoResultPayload->AccountInfo);
    const UserAccountInfo& account = *login.InfoResultPayload->AccountInfo;
    EXPECT_EQ(account.PlayFabId, login.PlayFabId);
    ASSERT_TRUE(account.CustomIdInfo);
    EXPECT_EQ(account.CustomIdInfo->CustomId, customId);
    ASSERT_TRUE(account.TitleInfo && account.TitleInfo->TitlePlayerAccount);
    EXPECT_EQ(account.TitleInfo->TitlePlayerAccount->Id, login.EntityToken->Entity->Id);

    const auto& context = *client.AuthenticationContext();
    EXPECT_EQ(context.ClientSessionTicket, *login.SessionTicket);
    EXPECT_EQ(context.PlayFabId, *login.PlayFabId);
    EXPECT_EQ(context.EntityToken, login.EntityToken->EntityToken.value_or(""));
    EXPECT_EQ(context.EntityId, login.EntityToken->Entity->Id);
    EXPECT_EQ(context.EntityType, "title_player_account");
    EXPECT_TRUE(client.IsClientLoggedIn());
    EXPECT_TRUE(dataClient.IsEntityLoggedIn());

    const auto again = Succeed<GetAccountInfo>(client, {});
    ASSERT_TRUE(again.AccountInfo);
    EXPECT_EQ(again.AccountInfo->PlayFabId, login.PlayFabId);
}

TEST_F(BackendClientLoginTest, DataClientMadeBeforeTheLoginActsAsThePlayerWhoLoggedIn)
{
    BackendClient client;
    const BackendDataClient dataClient(client.AuthenticationContext());
    EXPECT_FALSE(dataClient.IsEntityLoggedIn());

    const LoginResult login = LogIn(client);
    const auto objects = Succeed<GetObjects>(
        dataClient,
        {.Entity = {.Id = login.EntityToken->Entity->Id, .Type = login.EntityToken->Entity->Type}});

    ASSERT_TRUE(objects.Entity);
    EXPECT_EQ(objects.Entity->Id, login.EntityToken->Entity->Id);
}

TEST_F(BackendClientLoginTest, EachKindOfOperationCarriesItsOwnCredential)
{
    BackendClient client;
    const BackendDataClient dataClient(client.AuthenticationContext());
    const LoginResult login = LogIn(client);
    Succeed<GetTime>(client, {});
    Succeed<GetFiles>(dataClient,
                      {.Entity = {.Id = login.EntityToken->Entity->Id, .Type = "title_player_account"}});

    std::map<std::string, std::pair<bool, bool>> credentials;
    for (const auto& request : ReceivedRequests())
    {
        const auto& headers = request["headers"];
        credentials[request["path"]] = {headers.contains("X-Authorization"),
                                        headers.contains("X-EntityToken")};
    }
    EXPECT_EQ(credentials["/Client/LoginWithCustomID"], std::make_pair(false, false));
    EXPECT_EQ(credentials["/Client/GetTime"], std::make_pair(true, false));
    EXPECT_EQ(credentials["/File/GetFiles"], std::make_pair(false, true));
}

TEST_F(BackendClientLoginTest, CallsThatNeedALoginFailAtOnceWithoutARequest)
{
    const BackendClient client;
    const BackendDataClient dataClient(client.AuthenticationContext());

    const BackendError ticket = Fail<GetTitleData>(client, {});
    const BackendError token = Fail<GetObjects>(dataClient, {.Entity = {.Id = "someone"}});

    EXPECT_EQ(ticket.Error, BackendErrorCode::NotAuthenticated);
    EXPECT_EQ(ticket.ErrorName, "NotAuthenticated");
    EXPECT_EQ(ticket.ApiEndpoint, "/Client/GetTitleData");
    EXPECT_EQ(ticket.HttpCode, 0);
    EXPECT_EQ(token.Error, BackendErrorCode::EntityTokenMissing);
    EXPECT_EQ(token.ErrorName, "EntityTokenMissing");
    EXPECT_TRUE(ReceivedRequests().empty());
}

TEST_F(BackendClientLoginTest, ForgettingTheCredentialsLogsBothClientsOut)
{
    BackendClient client;
    const BackendDataClient dataClient(client.AuthenticationContext());
    LogIn(client);

    client.ForgetAllCredentials();

    EXPECT_FALSE(client.IsClientLoggedIn());
    EXPECT_FALSE(dataClient.IsEntityLoggedIn());
    EXPECT_EQ(Fail<GetTime>(client, {}).Error, BackendErrorCode::NotAuthenticated);
}

TEST_F(BackendClientLoginTest, LoginOfAnUnknownPlayerWithoutCreateAccountFailsWithAccountNotFound)
{
    const BackendClient client;

    const BackendError error =
        Fail<LoginWithCustomID>(client, {.CreateAccount = false, .CustomId = NewCustomId()});

    EXPECT_EQ(error.Error, BackendErrorCode::AccountNotFound);
    EXPECT_EQ(error.ErrorName, "AccountNotFound");
    EXPECT_EQ(error.HttpCode, 400);
    EXPECT_EQ(error.HttpStatus, "BadRequest");
    EXPECT_FALSE(error.ErrorMessage.empty());
    EXPECT_FALSE(client.IsClientLoggedIn());
}

TEST_F(BackendClientLoginTest, DeviceLoginsCreateAccountsWithTheDeviceLinked)
{
    const BackendClient android;
    const BackendClient ios;

    const auto androidLogin = Succeed<LoginWithAndroidDeviceID>(
        android, {.AndroidDevice = "Pixel 8",
                  .AndroidDeviceId = "android-" + NewCustomId(),
                  .CreateAccount = true,
                  .InfoRequestParameters = GetPlayerCombinedInfoRequestParams{.GetUserAccountInfo = true},
                  .OS = "Android 14"});
    const auto iosLogin = Succeed<LoginWithIOSDeviceID>(ios, {.CreateAccount = true,
                                                              .DeviceId = "ios-" + NewCustomId(),
                                                              .DeviceModel = "iPhone15,2",
                                                              .OS = "iOS 17"});

    EXPECT_TRUE(androidLogin.NewlyCreated);
    ASSERT_TRUE(androidLogin.InfoResultPayload && androidLogin.InfoResultPayload->AccountInfo);
    EXPECT_TRUE(androidLogin.InfoResultPayload->AccountInfo->AndroidDeviceInfo);
    EXPECT_TRUE(iosLogin.NewlyCreated);
    EXPECT_TRUE(android.IsClientLoggedIn());
    EXPECT_TRUE(ios.IsClientLoggedIn());
}

TEST_F(BackendClientLoginTest, TheTitleIdComesFromTheClientSettingsUnlessTheRequestNamesOne)
{
    const BackendClient client;
    Succeed<LoginWithCustomID>(client, {.CreateAccount = true, .CustomId = NewCustomId()});

    const BackendError wrongTitle = Fail<LoginWithCustomID>(
        client, {.CreateAccount = true, .CustomId = NewCustomId(), .TitleId = "BAD1"});

    EXPECT_EQ(ReceivedRequests().front()["body"]["TitleId"], Backend().TitleId());
    EXPECT_EQ(ReceivedRequests().back()["body"]["TitleId"], "BAD1");
    EXPECT_EQ(wrongTitle.ErrorName, "InvalidTitleId");
}

TEST_F(BackendClientLoginTest, TitlePublicKeyNeedsNoLoginAndItsDummySecretIsRejected)
{
    const BackendError error = Fail<GetTitlePublicKey>(StaticEntry{}, {.TitleSharedSecret = "-"});

    EXPECT_EQ(error.ErrorName, "InvalidSharedSecretKey");
    EXPECT_NE(error.Error, BackendErrorCode::ServiceUnavailable);
    const auto request = ReceivedRequests().at(0);
    EXPECT_EQ(request["body"]["TitleId"], Backend().TitleId());
    EXPECT_FALSE(request["headers"].contains("X-Authorization"));
}

TEST_F(BackendClientLoginTest, TheStaticEntryKeepsItsOwnContext)
{
    const LoginResult login =
        Succeed<LoginWithCustomID>(StaticEntry{}, {.CreateAccount = true, .CustomId = NewCustomId()});
    BackendClient client;

    EXPECT_EQ(BackendStaticClient::AuthenticationContext()->ClientSessionTicket,
              login.SessionTicket.value_or(""));
    EXPECT_FALSE(client.IsClientLoggedIn());
    client.AuthenticationContext()->CopyFrom(*BackendStaticClient::AuthenticationContext());
    Succeed<GetTime>(client, {});

    BackendStaticClient::ForgetAllCredentials();
    EXPECT_FALSE(BackendStaticClient::AuthenticationContext()->IsClientLoggedIn());
    EXPECT_TRUE(client.IsClientLoggedIn());
}

// The local backend serves only the identity kinds it can check itself; these calls still reach it, so their
// bodies are checked like all others, and it answers that it does not serve them.
TEST_F(BackendClientLoginTest, IdentityKindsTheLocalBackendDoesNotServeReachItAndFailAsUnserved)
{
    BackendClient client;
    LogIn(client);
    const StaticEntry entry;
    std::vector<BackendError> errors{
        Fail<LoginWithApple>(entry, {.CreateAccount = true, .IdentityToken = "apple-token"}),
        Fail<LoginWithGameCenter>(entry, {.PlayerId = "G:1",
                                          .PublicKeyUrl = "https://keys",
                                          .Salt = "c2FsdA==",
                                          .Signature = "c2ln",
                                          .Timestamp = "1700000000000"}),
        Fail<LoginWithGoogleAccount>(entry, {.CreateAccount = true, .ServerAuthCode = "google-code"}),
        Fail<LoginWithGooglePlayGamesServices>(entry, {.ServerAuthCode = "play-code"}),
        Fail<LoginWithSteam>(entry, {.SteamTicket = "0A0B", .TicketIsServiceSpecific = true}),
        Fail<LinkApple>(client, {.ForceLink = false, .IdentityToken = "apple-token"}),
        Fail<LinkGameCenterAccount>(client,
                                    {.ForceLink = true, .GameCenterId = "G:1", .Timestamp = "1700000000000"}),
        Fail<LinkGoogleAccount>(client, {.ServerAuthCode = "google-code"}),
        Fail<LinkGooglePlayGamesServicesAccount>(client, {.ServerAuthCode = "play-code"}),
        Fail<LinkSteamAccount>(client, {.SteamTicket = "0A0B"}),
        Fail<UnlinkApple>(client, {}),
        Fail<UnlinkGameCenterAccount>(client, {}),
        Fail<UnlinkGoogleAccount>(client, {}),
        Fail<UnlinkGooglePlayGamesServicesAccount>(client, {}),
        Fail<UnlinkSteamAccount>(client, {}),
    };

    for (const auto& error : errors)
    {
        EXPECT_EQ(error.Error, BackendErrorCode::InvalidAPIEndpoint) << error.GenerateErrorReport();
        EXPECT_NE(error.HttpCode, 0) << error.ApiEndpoint;
    }
    EXPECT_EQ(ReceivedRequests().size(), errors.size() + 1);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
