#include "tests/tools/playfab-local/backend_fixture.h"

#include <string>

namespace PlayFabLocal::Testing
{
namespace
{

/// One outside provider as its logins, links, unlinks and account info speak of it.
struct ProviderCase
{
    const char* name;
    IdentityProvider provider;
    const char* login;
    const char* link;
    const char* unlink;
    const char* credentialField; ///< where the credential travels
    const char* idField;         ///< where the identity itself travels as well (Game Center); empty: nowhere
    const char* linkIdField;
    const char* origination;
    const char* infoPart;
    const char* infoIdField;
    const char* invalidError;
    int invalidCode;
};

class ProviderIdentityTest : public BackendTest, public ::testing::WithParamInterface<ProviderCase>
{
protected:
    /// The fields that present `credential` for `subject` in a login (or a link).
    static nlohmann::json Presenting(const std::string& credential, const std::string& subject, bool link)
    {
        const ProviderCase& provider = GetParam();
        nlohmann::json fields{{provider.credentialField, credential}};
        if (*provider.idField != '\0')
        {
            fields[link ? provider.linkIdField : provider.idField] = subject;
            fields["PublicKeyUrl"] = "https://keys.example.test/gc.cer";
            fields["Salt"] = "c2FsdA==";
            fields["Timestamp"] = "1700000000000";
        }
        return fields;
    }

    Answer LogIn(const std::string& credential, const std::string& subject, bool createAccount)
    {
        nlohmann::json body = Presenting(credential, subject, false);
        body["TitleId"] = "T35T";
        body["CreateAccount"] = createAccount;
        body["InfoRequestParameters"] = AllInfoFlags(true);
        return Post(std::string("/Client/") + GetParam().login, body);
    }

    Answer Link(const Session& session, const std::string& credential, const std::string& subject, bool force)
    {
        nlohmann::json body = Presenting(credential, subject, true);
        body["ForceLink"] = force;
        return PostAs(session, std::string("/Client/") + GetParam().link, body);
    }

    std::string Issue(const std::string& subject, nlohmann::json profile = nlohmann::json::object())
    {
        return backend->IssueProviderToken(GetParam().provider, {subject, std::move(profile)});
    }
};

TEST_P(ProviderIdentityTest, AnIssuedCredentialLogsInAndNamesThePlayerInAccountInfo)
{
    const ProviderCase& provider = GetParam();
    const std::string credential = Issue("subject-1", {{"Nickname", "Ada"}});

    const Answer unknown = LogIn(credential, "subject-1", false);
    const Answer created = LogIn(credential, "subject-1", true);
    const Answer again = LogIn(credential, "subject-1", false);

    EXPECT_EQ(unknown.body["error"], "AccountNotFound");
    ASSERT_EQ(created.status, 200) << created.text;
    EXPECT_EQ(created.body["data"]["NewlyCreated"], true);
    const auto& info = created.body["data"]["InfoResultPayload"]["AccountInfo"];
    EXPECT_EQ(info["TitleInfo"]["Origination"], provider.origination);
    EXPECT_EQ(info[provider.infoPart][provider.infoIdField], "subject-1");
    EXPECT_EQ(info[provider.infoPart]["Nickname"], "Ada");
    EXPECT_EQ(again.body["data"]["PlayFabId"], created.body["data"]["PlayFabId"]);
    EXPECT_EQ(again.body["data"]["NewlyCreated"], false);
}

TEST_P(ProviderIdentityTest, ACredentialTheBackendDidNotIssueIsRefusedWithTheProvidersError)
{
    const ProviderCase& provider = GetParam();
    const Session session = Login("player");
    const std::string otherProviders = backend->IssueProviderToken(
        provider.provider == IdentityProvider::Steam ? IdentityProvider::Apple : IdentityProvider::Steam,
        {"subject-1"});

    const Answer forged = LogIn("forged", "subject-1", true);
    const Answer foreign = LogIn(otherProviders, "subject-1", true);
    const Answer link = Link(session, "forged", "subject-1", false);

    for (const Answer& answer : {forged, foreign, link})
    {
        EXPECT_EQ(answer.body["error"], provider.invalidError) << answer.text;
        EXPECT_EQ(answer.body["errorCode"], provider.invalidCode);
    }
}

TEST_P(ProviderIdentityTest, LinkingTakesAnIdentityFromAnotherAccountOnlyWhenForced)
{
    const std::string credential = Issue("shared");
    const Answer owner = LogIn(credential, "shared", true);
    const Session taker = Login("taker");

    const Answer refused = Link(taker, credential, "shared", false);
    const Answer forced = Link(taker, credential, "shared", true);
    const Answer login = LogIn(credential, "shared", false);

    EXPECT_EQ(refused.body["error"], "LinkedAccountAlreadyClaimed");
    EXPECT_EQ(refused.body["errorCode"], 1012);
    EXPECT_EQ(forced.status, 200) << forced.text;
    EXPECT_EQ(login.body["data"]["PlayFabId"], taker.playFabId);
    EXPECT_NE(login.body["data"]["PlayFabId"], owner.body["data"]["PlayFabId"]);
}

TEST_P(ProviderIdentityTest, AnAccountHoldsOneIdentityOfTheProviderUntilItIsUnlinked)
{
    const ProviderCase& provider = GetParam();
    const Session session = Login("player");
    const std::string unlinkPath = std::string("/Client/") + provider.unlink;

    const Answer first = Link(session, Issue("first"), "first", false);
    const Answer second = Link(session, Issue("second"), "second", false);
    const Answer unlinked = PostAs(session, unlinkPath, nlohmann::json::object());
    const Answer again = PostAs(session, unlinkPath, nlohmann::json::object());
    const Answer info = PostAs(session, "/Client/GetAccountInfo", nlohmann::json::object());

    EXPECT_EQ(first.status, 200) << first.text;
    EXPECT_EQ(second.body["error"], "AccountAlreadyLinked");
    EXPECT_EQ(unlinked.status, 200) << unlinked.text;
    EXPECT_EQ(again.body["error"], "AccountNotLinked");
    EXPECT_EQ(again.body["errorCode"], 1014);
    EXPECT_FALSE(info.body["data"]["AccountInfo"].contains(provider.infoPart));
}

INSTANTIATE_TEST_SUITE_P(
    OutsideProviders, ProviderIdentityTest,
    ::testing::Values(ProviderCase{"Apple", IdentityProvider::Apple, "LoginWithApple", "LinkApple",
                                   "UnlinkApple", "IdentityToken", "", "", "Apple", "AppleAccountInfo",
                                   "AppleSubjectId", "InvalidIdentityProviderId", 1263},
                      ProviderCase{"GameCenter", IdentityProvider::GameCenter, "LoginWithGameCenter",
                                   "LinkGameCenterAccount", "UnlinkGameCenterAccount", "Signature",
                                   "PlayerId", "GameCenterId", "GameCenter", "GameCenterInfo", "GameCenterId",
                                   "InvalidGameCenterAuthRequest", 1428},
                      ProviderCase{"Google", IdentityProvider::Google, "LoginWithGoogleAccount",
                                   "LinkGoogleAccount", "UnlinkGoogleAccount", "ServerAuthCode", "", "",
                                   "Google", "GoogleInfo", "GoogleId", "InvalidGoogleToken", 1026},
                      ProviderCase{"GooglePlayGames", IdentityProvider::GooglePlayGames,
                                   "LoginWithGooglePlayGamesServices", "LinkGooglePlayGamesServicesAccount",
                                   "UnlinkGooglePlayGamesServicesAccount", "ServerAuthCode", "", "",
                                   "GooglePlayGames", "GooglePlayGamesInfo", "GooglePlayGamesPlayerId",
                                   "InvalidGooglePlayGamesServerAuthCode", 1545},
                      ProviderCase{"Steam", IdentityProvider::Steam, "LoginWithSteam", "LinkSteamAccount",
                                   "UnlinkSteamAccount", "SteamTicket", "", "", "Steam", "SteamInfo",
                                   "SteamId", "InvalidSteamTicket", 1010}),
    [](const auto& info) { return info.param.name; });

TEST_F(BackendTest, AGameCenterSignatureProvesOnlyThePlayerItWasIssuedFor)
{
    const std::string signature = backend->IssueProviderToken(IdentityProvider::GameCenter, {"G:1"});

    const Answer answer =
        Post("/Client/LoginWithGameCenter",
             {{"TitleId", "T35T"}, {"PlayerId", "G:2"}, {"Signature", signature}, {"CreateAccount", true}});

    EXPECT_EQ(answer.body["error"], "InvalidGameCenterAuthRequest");
}

TEST_F(BackendTest, ProviderProfilesOutliveARestartAndTheirCredentialsDoNot)
{
    backend->Stop();
    LocalBackendOptions options = Options();
    options.statePath = folder.File("state.db");
    StartBackend(options);
    const std::string code =
        backend->IssueProviderToken(IdentityProvider::Google, {"g-1", {{"GoogleName", "Ada"}}});
    const Answer login = Post("/Client/LoginWithGoogleAccount",
                              {{"TitleId", "T35T"}, {"ServerAuthCode", code}, {"CreateAccount", true}});
    PostAs({.ticket = login.body["data"].value("SessionTicket", "")}, "/Client/LinkCustomID",
           {{"CustomId", "ada"}});

    backend->Stop();
    StartBackend(options);
    const Session session = Login("ada");
    const Answer info = PostAs(session, "/Client/GetAccountInfo", nlohmann::json::object());
    const Answer refused =
        Post("/Client/LoginWithGoogleAccount", {{"TitleId", "T35T"}, {"ServerAuthCode", code}});

    EXPECT_EQ(session.playFabId, login.body["data"]["PlayFabId"]);
    EXPECT_EQ(info.body["data"]["AccountInfo"]["GoogleInfo"]["GoogleName"], "Ada");
    EXPECT_EQ(info.body["data"]["AccountInfo"]["GoogleInfo"]["GoogleId"], "g-1");
    EXPECT_EQ(refused.body["error"], "InvalidGoogleToken");
}

} // namespace
} // namespace PlayFabLocal::Testing
