#include "tests/tools/playfab-local/backend_fixture.h"

namespace PlayFabLocal::Testing
{
namespace
{

nlohmann::json CustomIdLogin(const std::string& customId, bool createAccount)
{
    return {{"TitleId", "T35T"}, {"CustomId", customId}, {"CreateAccount", createAccount}};
}

TEST_F(BackendTest, LoginWithoutCreateAccountFindsNoUnknownPlayer)
{
    const Answer answer = Post("/Client/LoginWithCustomID", CustomIdLogin("stranger", false));

    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.body["error"], "AccountNotFound");
    EXPECT_EQ(answer.body["errorCode"], 1001);
}

TEST_F(BackendTest, LoginCreatesAnAccountOnceAndReportsThePreviousLogin)
{
    const Answer first = Post("/Client/LoginWithCustomID", CustomIdLogin("player", true));
    clock.Advance(std::chrono::minutes{5});
    const Answer second = Post("/Client/LoginWithCustomID", CustomIdLogin("player", false));

    EXPECT_EQ(first.body["data"]["NewlyCreated"], true);
    EXPECT_FALSE(first.body["data"].contains("LastLoginTime"));
    EXPECT_EQ(second.body["data"]["NewlyCreated"], false);
    EXPECT_EQ(second.body["data"]["PlayFabId"], first.body["data"]["PlayFabId"]);
    EXPECT_EQ(second.body["data"]["LastLoginTime"], "2025-03-01T12:00:00.000Z");
    EXPECT_NE(second.body["data"]["SessionTicket"], first.body["data"]["SessionTicket"]);
    EXPECT_EQ(second.body["data"]["EntityToken"]["Entity"]["Type"], "title_player_account");
}

TEST_F(BackendTest, LoginWithAnotherTitleIdIsRefused)
{
    nlohmann::json login = CustomIdLogin("player", true);
    login["TitleId"] = "0THER";

    const Answer answer = Post("/Client/LoginWithCustomID", login);

    EXPECT_EQ(answer.body["error"], "InvalidTitleId");
}

TEST_F(BackendTest, LoginAnswersTheAccountInfoItWasAskedFor)
{
    nlohmann::json login = CustomIdLogin("player", true);
    login["InfoRequestParameters"] = AllInfoFlags(true);

    const Answer answer = Post("/Client/LoginWithCustomID", login);

    const auto& info = answer.body["data"]["InfoResultPayload"]["AccountInfo"];
    EXPECT_EQ(info["PlayFabId"], answer.body["data"]["PlayFabId"]);
    EXPECT_EQ(info["CustomIdInfo"]["CustomId"], "player");
    EXPECT_EQ(info["TitleInfo"]["Origination"], "CustomId");
    EXPECT_EQ(info["TitleInfo"]["TitlePlayerAccount"]["Id"],
              answer.body["data"]["EntityToken"]["Entity"]["Id"]);
    EXPECT_EQ(info["TitleInfo"]["FirstLogin"], "2025-03-01T12:00:00.000Z");
}

TEST_F(BackendTest, DeviceLoginsCreateAccountsOfTheirOrigination)
{
    const Answer android =
        Post("/Client/LoginWithAndroidDeviceID", {{"TitleId", "T35T"},
                                                  {"AndroidDeviceId", "droid"},
                                                  {"CreateAccount", true},
                                                  {"InfoRequestParameters", AllInfoFlags(true)}});
    const Answer ios = Post("/Client/LoginWithIOSDeviceID", {{"TitleId", "T35T"},
                                                             {"DeviceId", "phone"},
                                                             {"CreateAccount", true},
                                                             {"InfoRequestParameters", AllInfoFlags(true)}});

    const auto& androidInfo = android.body["data"]["InfoResultPayload"]["AccountInfo"];
    const auto& iosInfo = ios.body["data"]["InfoResultPayload"]["AccountInfo"];
    EXPECT_EQ(androidInfo["TitleInfo"]["Origination"], "Android");
    EXPECT_EQ(androidInfo["AndroidDeviceInfo"]["AndroidDeviceId"], "droid");
    EXPECT_EQ(iosInfo["TitleInfo"]["Origination"], "IOS");
    EXPECT_EQ(iosInfo["IosDeviceInfo"]["IosDeviceId"], "phone");
}

struct CredentialCase
{
    const char* name;
    const char* path;
    const char* header;
    const char* value;
    int status;
    const char* error;
};

class CredentialTest : public BackendTest, public ::testing::WithParamInterface<CredentialCase>
{
};

TEST_P(CredentialTest, OperationsRefuseCallsWithoutAValidCredential)
{
    httplib::Headers headers;
    if (*GetParam().header != '\0')
    {
        headers.emplace(GetParam().header, GetParam().value);
    }

    const Answer answer = Post(GetParam().path, nlohmann::json::object(), headers);

    EXPECT_EQ(answer.status, GetParam().status);
    EXPECT_EQ(answer.body["code"], GetParam().status);
    EXPECT_EQ(answer.body["error"], GetParam().error) << answer.text;
}

INSTANTIATE_TEST_SUITE_P(
    TicketsAndTokens, CredentialTest,
    ::testing::Values(
        CredentialCase{"ClientCallWithoutTicket", "/Client/GetTime", "", "", 401, "NotAuthenticated"},
        CredentialCase{"ClientCallWithUnknownTicket", "/Client/GetTime", "X-Authorization", "forged", 401,
                       "InvalidSessionTicket"},
        CredentialCase{"ClientCallWithEntityTokenOnly", "/Client/GetTitleData", "X-EntityToken", "forged",
                       401, "NotAuthenticated"},
        CredentialCase{"EntityCallWithoutToken", "/Object/GetObjects", "", "", 401, "NotAuthenticated"},
        CredentialCase{"EntityCallWithUnknownToken", "/File/GetFiles", "X-EntityToken", "forged", 401,
                       "EntityTokenInvalid"},
        CredentialCase{"EntityCallWithTicketOnly", "/Object/SetObjects", "X-Authorization", "forged", 401,
                       "NotAuthenticated"},
        CredentialCase{"EntityTokenWithoutAnyCredential", "/Authentication/GetEntityToken", "", "", 401,
                       "NotAuthenticated"}),
    [](const auto& info) { return info.param.name; });

TEST_F(BackendTest, CredentialsLapseAfterTheirLifetime)
{
    const Session session = Login("player");
    clock.Advance(std::chrono::hours{24});

    const Answer ticketCall = PostAs(session, "/Client/GetTime", nlohmann::json::object());
    const Answer tokenCall = PostAs(session, "/File/GetFiles", {{"Entity", EntityOf(session)}});

    EXPECT_EQ(ticketCall.body["error"], "InvalidSessionTicket");
    EXPECT_EQ(tokenCall.body["error"], "EntityTokenExpired");
}

TEST_F(BackendTest, GetEntityTokenIssuesANewTokenForTheTicketsPlayer)
{
    const Session session = Login("player");

    const Answer answer = Post("/Authentication/GetEntityToken", nlohmann::json::object(),
                               {{"X-Authorization", session.ticket}});
    const std::string token = answer.body["data"]["EntityToken"];
    const Answer objects =
        Post("/Object/GetObjects", {{"Entity", EntityOf(session)}}, {{"X-EntityToken", token}});

    EXPECT_EQ(answer.body["data"]["Entity"]["Id"], session.entityId);
    EXPECT_NE(token, session.entityToken);
    EXPECT_EQ(answer.body["data"]["TokenExpiration"], "2025-03-02T12:00:00.000Z");
    EXPECT_EQ(objects.status, 200);
}

TEST_F(BackendTest, GetEntityTokenRefusesAnotherPlayersEntity)
{
    const Session session = Login("player");
    const Session other = Login("other");

    const Answer answer = Post("/Authentication/GetEntityToken", {{"Entity", EntityOf(other)}},
                               {{"X-EntityToken", session.entityToken}});

    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.body["error"], "NotAuthorized");
}

TEST_F(BackendTest, LinkingAnIdentityOfAnotherAccountNeedsForceLink)
{
    const Session owner = Login("owner");
    const Session taker = Login("taker");
    Post("/Client/LoginWithIOSDeviceID",
         {{"TitleId", "T35T"}, {"DeviceId", "shared"}, {"CreateAccount", true}});

    const Answer refused = PostAs(taker, "/Client/LinkIOSDeviceID", {{"DeviceId", "shared"}});
    const Answer forced =
        PostAs(taker, "/Client/LinkIOSDeviceID", {{"DeviceId", "shared"}, {"ForceLink", true}});
    const Answer login = Post("/Client/LoginWithIOSDeviceID", {{"TitleId", "T35T"}, {"DeviceId", "shared"}});

    EXPECT_EQ(refused.body["error"], "LinkedDeviceAlreadyClaimed");
    EXPECT_EQ(refused.body["errorCode"], 1118);
    EXPECT_EQ(forced.status, 200);
    EXPECT_EQ(login.body["data"]["PlayFabId"], taker.playFabId);
    EXPECT_NE(login.body["data"]["PlayFabId"], owner.playFabId);
}

TEST_F(BackendTest, AnAccountHoldsOneCustomId)
{
    const Session session = Login("first");
    Login("second");

    const Answer own = PostAs(session, "/Client/LinkCustomID", {{"CustomId", "third"}});
    const Answer claimed = PostAs(session, "/Client/LinkCustomID", {{"CustomId", "second"}});
    const Answer again = PostAs(session, "/Client/LinkCustomID", {{"CustomId", "first"}});

    EXPECT_EQ(own.body["error"], "AccountAlreadyLinked");
    EXPECT_EQ(claimed.body["error"], "LinkedIdentifierAlreadyClaimed");
    EXPECT_EQ(claimed.body["errorCode"], 1184);
    EXPECT_EQ(again.status, 200);
}

TEST_F(BackendTest, UnlinkingRemovesTheIdentityFromTheAccount)
{
    const Session session = Login("player");
    PostAs(session, "/Client/LinkAndroidDeviceID", {{"AndroidDeviceId", "droid"}});

    const Answer unlinked = PostAs(session, "/Client/UnlinkAndroidDeviceID", nlohmann::json::object());
    const Answer again = PostAs(session, "/Client/UnlinkAndroidDeviceID", {{"AndroidDeviceId", "droid"}});
    const Answer customId = PostAs(session, "/Client/UnlinkCustomID", {{"CustomId", "someone-else"}});
    const Answer info = PostAs(session, "/Client/GetAccountInfo", nlohmann::json::object());

    EXPECT_EQ(unlinked.status, 200);
    EXPECT_EQ(again.body["error"], "DeviceNotLinked");
    EXPECT_EQ(customId.body["error"], "CustomIdNotLinked");
    EXPECT_FALSE(info.body["data"]["AccountInfo"].contains("AndroidDeviceInfo"));
    EXPECT_EQ(info.body["data"]["AccountInfo"]["CustomIdInfo"]["CustomId"], "player");
}

TEST_F(BackendTest, AccountInfoOfAnotherPlayerLeavesOutTheirIdentities)
{
    const Session session = Login("player");
    const Session other = Login("other");

    const Answer answer = PostAs(session, "/Client/GetAccountInfo", {{"PlayFabId", other.playFabId}});
    const Answer missing = PostAs(session, "/Client/GetAccountInfo", {{"PlayFabId", "0000000000000000"}});

    EXPECT_EQ(answer.body["data"]["AccountInfo"]["PlayFabId"], other.playFabId);
    EXPECT_FALSE(answer.body["data"]["AccountInfo"].contains("CustomIdInfo"));
    EXPECT_EQ(missing.body["error"], "AccountNotFound");
}

TEST_F(BackendTest, TheTitlePublicKeyProbeRejectsEverySharedSecret)
{
    const Answer answer =
        Post("/Client/GetTitlePublicKey", {{"TitleId", "T35T"}, {"TitleSharedSecret", "-"}});

    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.body["error"], "InvalidSharedSecretKey");
}

} // namespace
} // namespace PlayFabLocal::Testing
