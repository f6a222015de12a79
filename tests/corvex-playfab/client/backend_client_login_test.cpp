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

// The outside providers' credentials are the local backend's own stand-ins; each kind's calls reach it with
// bodies that are checked like all others.
TEST_F(BackendClientLoginTest, OutsideProviderIdentitiesLogInLinkAndUnlinkOnIssuedCredentials)
{
    using PlayFabLocal::IdentityProvider;
    const auto issue = [this](IdentityProvider provider, const std::string& subject)
    { return Backend().IssueProviderToken(provider, {subject}); };
    const StaticEntry entry;
    BackendClient client;
    LogIn(client);
    const std::string gameCenterId = "G:" + NewCustomId();

    const std::vector<BackendError> refused{
        Fail<LoginWithApple>(entry, {.CreateAccount = true, .IdentityToken = "forged"}),
        Fail<LoginWithGoogleAccount>(entry, {.CreateAccount = true, .ServerAuthCode = "forged"}),
        Fail<LinkSteamAccount>(client, {.SteamTicket = "forged"}),
    };
    Succeed<LoginWithApple>(entry,
                            {.CreateAccount = true, .IdentityToken = issue(IdentityProvider::Apple, "a")});
    Succeed<LoginWithGameCenter>(entry, {.CreateAccount = true,
                                         .PlayerId = gameCenterId,
                                         .PublicKeyUrl = "https://keys.example.test/gc.cer",
                                         .Salt = "c2FsdA==",
                                         .Signature = issue(IdentityProvider::GameCenter, gameCenterId),
                                         .Timestamp = "1700000000000"});
    Succeed<LoginWithGooglePlayGamesServices>(
        entry, {.CreateAccount = true, .ServerAuthCode = issue(IdentityProvider::GooglePlayGames, "p")});
    Succeed<LinkGoogleAccount>(client, {.ServerAuthCode = issue(IdentityProvider::Google, "g")});
    Succeed<LinkSteamAccount>(client,
                              {.ForceLink = true, .SteamTicket = issue(IdentityProvider::Steam, "s")});
    Succeed<UnlinkGoogleAccount>(client, {});
    Succeed<UnlinkSteamAccount>(client, {});
    const BackendError notLinked = Fail<UnlinkApple>(client, {});

    EXPECT_EQ(refused[0].ErrorName, "InvalidIdentityProviderId");
    EXPECT_EQ(refused[1].Error, BackendErrorCode::InvalidGoogleToken);
    EXPECT_EQ(refused[2].Error, BackendErrorCode::InvalidSteamTicket);
    EXPECT_EQ(notLinked.Error, BackendErrorCode::AccountNotLinked);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab
