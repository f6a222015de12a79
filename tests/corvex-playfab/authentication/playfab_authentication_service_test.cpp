#include "tests/corvex-playfab/authentication/playfab_authentication_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::AuthenticationServiceTests
{
namespace
{

using Authentication::AuthenticationErrorCode;
using Authentication::AuthenticationException;
using Authentication::LoginResult;
using Authentication::PlayerAccountInfo;
using Authentication::PlayerOrigination;
using PlayFabLocal::IdentityProvider;
using Testing::Await;
using Testing::FailureOf;
using Testing::PlayFabAuthenticationFixture;

class IdentityKindTest;

/// One identity kind as a test drives it through the service: a subject names the identity (the device's id
/// for the device kinds, for which the test's device facts are switched to it).
struct IdentityKind
{
    const char* name;
    RuntimePlatform platform;
    const char* loginOperation;
    const char* linkOperation;
    const char* unlinkOperation;
    PlayerOrigination origination;
    std::function<Runtime::Task<LoginResult>(IdentityKindTest&, const std::string& subject,
                                             bool createNewUser)>
        login;
    std::function<Runtime::Task<>(IdentityKindTest&, const std::string& subject, bool forceLink)> link;
    std::function<Runtime::Task<>(IdentityKindTest&, const std::string& subject)> unlink;
    /// The identity of this kind that an account shows, if any.
    std::function<std::optional<std::string>(const PlayerAccountInfo&)> linked;
};

class IdentityKindTest : public PlayFabAuthenticationFixture,
                         public ::testing::WithParamInterface<IdentityKind>
{
public:
    static constexpr const char* PUBLIC_KEY_URL = "https://keys.example.test/gc.cer";
    static constexpr const char* SALT = "c2FsdA==";
    static constexpr uint64_t TIMESTAMP = 1700000000000;

    void SetUp() override
    {
        PlayFabAuthenticationFixture::SetUp();
        service = MakeService(GetParam().platform);
    }

    /// Logs in a new player by another kind than the one under test.
    LoginResult LogInSomeoneElse()
    {
        if (std::string(GetParam().name) == "CustomId")
        {
            return Await(service->LoginWithAppleIdAsync(Issue(IdentityProvider::Apple, NewCustomId()), true));
        }
        return Await(service->LoginWithCustomIdAsync(NewCustomId(), true));
    }

    /// The exception code of `task`, checking that `LoginAccount` stayed as it was.
    template <typename T> AuthenticationErrorCode CodeOf(const Runtime::Task<T>& task, std::string& message)
    {
        const auto before = service->LoginAccount();
        const AuthenticationException error = FailureOf<AuthenticationException>(task);
        EXPECT_EQ(service->LoginAccount(), before);
        EXPECT_EQ(error.Corvex(), corvex);
        message = error.Message();
        return error.ErrorCode();
    }

    /// Switches the device facts to `id` for the device kinds.
    std::string DeviceNamed(const std::string& id)
    {
        device->id = id;
        return id;
    }
};

TEST_P(IdentityKindTest, ALoginCreatesTheAccountThatLinksAndUnlinksThenChange)
{
    const IdentityKind& kind = GetParam();
    const std::string subject = "first-" + NewCustomId();

    const LoginResult created = Await(kind.login(*this, subject, true));
    const LoginResult again = Await(kind.login(*this, subject, false));

    EXPECT_TRUE(created.IsNewUser());
    EXPECT_FALSE(created.LastLoginTime());
    ASSERT_NE(created.PlayerAccount(), nullptr);
    EXPECT_EQ(created.PlayerAccount()->TitleInfo().Origination(), kind.origination);
    EXPECT_EQ(kind.linked(*created.PlayerAccount()), subject);
    EXPECT_FALSE(again.IsNewUser());
    EXPECT_TRUE(again.LastLoginTime());
    EXPECT_EQ(again.PlayerAccount()->Identity()->Id(), created.PlayerAccount()->Identity()->Id());
    EXPECT_EQ(service->LoginAccount(), again.PlayerAccount());
    EXPECT_TRUE(service->IsAuthenticated());
    EXPECT_EQ(logs.Count(Logging::LogType::Log, "Logged in with PlayFab account: '" +
                                                    *created.PlayerAccount()->Identity()->Id() +
                                                    "'; Is new user: True; Last login time: "),
              1);
    const nlohmann::json login = LastBodyOf(kind.loginOperation);
    EXPECT_EQ(login["CreateAccount"], false);
    EXPECT_EQ(login["InfoRequestParameters"], (nlohmann::json{{"GetCharacterInventories", false},
                                                              {"GetCharacterList", false},
                                                              {"GetPlayerProfile", false},
                                                              {"GetPlayerStatistics", false},
                                                              {"GetTitleData", false},
                                                              {"GetUserAccountInfo", true},
                                                              {"GetUserData", false},
                                                              {"GetUserInventory", false},
                                                              {"GetUserReadOnlyData", false},
                                                              {"GetUserVirtualCurrency", false}}));

    LogInSomeoneElse();
    const std::string second = "second-" + NewCustomId();
    Await(kind.link(*this, second, false));
    EXPECT_EQ(kind.linked(*service->LoginAccount()), second);
    Await(kind.unlink(*this, second));
    EXPECT_FALSE(kind.linked(*service->LoginAccount()));
}

TEST_P(IdentityKindTest, AnotherAccountsIdentityIsTakenOverOnlyByAForcedLink)
{
    const IdentityKind& kind = GetParam();
    const std::string subject = "owned-" + NewCustomId();
    Await(kind.login(*this, subject, true));
    const LoginResult taker = LogInSomeoneElse();
    std::string message;

    EXPECT_EQ(CodeOf(kind.link(*this, subject, false), message),
              AuthenticationErrorCode::LinkingIdentityAlreadyClaimed);
    EXPECT_EQ(CodeOf(kind.unlink(*this, "absent-" + NewCustomId()), message),
              AuthenticationErrorCode::UnlinkingIdentityNotLinked);
    Await(kind.link(*this, subject, true));

    EXPECT_EQ(kind.linked(*service->LoginAccount()), subject);
    EXPECT_EQ(Await(kind.login(*this, subject, false)).PlayerAccount()->Identity()->Id(),
              taker.PlayerAccount()->Identity()->Id());
}

TEST_P(IdentityKindTest, BackendErrorsMapByTheKindOfCall)
{
    struct Mapping
    {
        const char* error;
        AuthenticationErrorCode code;
    };
    using enum AuthenticationErrorCode;
    const std::vector<Mapping> loginErrors{
        {"AccountNotFound", AccountNotFound},
        {"AccountBanned", AccountBanned},
        {"InvalidSteamTicket", InvalidIdentityCredential},
        {"InvalidGoogleToken", InvalidIdentityCredential},
        {"InvalidGameCenterAuthRequest", InvalidIdentityCredential},
        {"SteamUserNotFound", InvalidIdentityCredential},
        {"InvalidGooglePlayGamesServerAuthCode", InvalidIdentityCredential},
        {"InvalidGameCenterId", InvalidIdentityCredential},
        {"EvaluationModePlayerCountExceeded", PlayerCountLimitExceeded},
        {"InvalidIdentityProviderId", Unknown},
        {"AccountAlreadyLinked", Unknown},
    };
    const std::vector<Mapping> linkErrors{
        {"AccountNotFound", AccountNotFound},
        {"AccountBanned", AccountBanned},
        {"InvalidSteamTicket", InvalidIdentityCredential},
        {"InvalidGoogleToken", InvalidIdentityCredential},
        {"InvalidIdentityProviderId", InvalidIdentityCredential},
        {"InvalidGameCenterAuthRequest", InvalidIdentityCredential},
        {"SteamUserNotFound", InvalidIdentityCredential},
        {"InvalidGooglePlayGamesServerAuthCode", InvalidIdentityCredential},
        {"AccountAlreadyLinked", IdentityAlreadyLinked},
        {"LinkedAccountAlreadyClaimed", LinkingIdentityAlreadyClaimed},
        {"LinkedDeviceAlreadyClaimed", LinkingIdentityAlreadyClaimed},
        {"LinkedIdentifierAlreadyClaimed", LinkingIdentityAlreadyClaimed},
        {"InvalidGameCenterId", Unknown},
        {"EvaluationModePlayerCountExceeded", Unknown},
    };
    const std::vector<Mapping> unlinkErrors{
        {"AccountNotFound", AccountNotFound},
        {"AccountBanned", AccountBanned},
        {"AccountNotLinked", UnlinkingIdentityNotLinked},
        {"DeviceNotLinked", UnlinkingIdentityNotLinked},
        {"CustomIdNotLinked", UnlinkingIdentityNotLinked},
        {"InvalidSteamTicket", Unknown},
    };
    const IdentityKind& kind = GetParam();
    const std::string subject = "mapped-" + NewCustomId();
    Await(kind.login(*this, subject, true));

    const auto check = [&](const char* operation, const std::vector<Mapping>& mappings, const auto& call)
    {
        for (const Mapping& mapping : mappings)
        {
            Backend().SetFault(
                operation,
                {.kind = PlayFabLocal::FaultKind::ErrorCode, .errorName = mapping.error, .times = 1});
            std::string message;
            EXPECT_EQ(CodeOf(call(), message), mapping.code) << operation << " " << mapping.error;
            if (mapping.code == Unknown)
            {
                EXPECT_EQ(message, std::string("Injected fault: ") + mapping.error);
            }
        }
    };
    check(kind.loginOperation, loginErrors, [&] { return kind.login(*this, subject, false); });
    check(kind.linkOperation, linkErrors, [&] { return kind.link(*this, subject, false); });
    check(kind.unlinkOperation, unlinkErrors, [&] { return kind.unlink(*this, subject); });
    EXPECT_EQ(RequestsOf(kind.loginOperation), 1 + static_cast<int>(loginErrors.size()));
    EXPECT_EQ(logs.Count(Logging::LogType::Warning, "Injected fault"),
              static_cast<int>(loginErrors.size() + linkErrors.size() + unlinkErrors.size()));
}

std::optional<std::string> Linked(const auto& record, const auto& id)
{
    return record ? id(*record) : std::nullopt;
}

/// A device kind: the subject becomes this device's identifier before each call; the unlink names the
/// device when `unlinkByName`, else it leaves the name empty to mean this device.
IdentityKind DeviceKind(const char* name, RuntimePlatform platform, const char* login, const char* link,
                        const char* unlink, PlayerOrigination origination, bool unlinkByName,
                        std::function<std::optional<std::string>(const PlayerAccountInfo&)> linked)
{
    return {name,
            platform,
            login,
            link,
            unlink,
            origination,
            [](IdentityKindTest& test, const std::string& subject, bool create)
            {
                test.DeviceNamed(subject);
                return test.service->LoginWithDeviceIdAsync(create);
            },
            [](IdentityKindTest& test, const std::string& subject, bool force)
            {
                test.DeviceNamed(subject);
                return test.service->LinkDeviceIdAsync(force);
            },
            [unlinkByName](IdentityKindTest& test, const std::string& subject)
            {
                test.DeviceNamed(subject);
                return test.service->UnlinkDeviceIdAsync(unlinkByName ? subject : "");
            },
            std::move(linked)};
}

INSTANTIATE_TEST_SUITE_P(
    EverySupportedKind, IdentityKindTest,
    ::testing::Values(
        IdentityKind{
            "AppleId", RuntimePlatform::LinuxPlayer, "LoginWithApple", "LinkApple", "UnlinkApple",
            PlayerOrigination::AppleId,
            [](IdentityKindTest& test, const std::string& subject, bool create) {
                return test.service->LoginWithAppleIdAsync(test.Issue(IdentityProvider::Apple, subject),
                                                           create);
            },
            [](IdentityKindTest& test, const std::string& subject, bool force)
            { return test.service->LinkAppleIdAsync(test.Issue(IdentityProvider::Apple, subject), force); },
            [](IdentityKindTest& test, const std::string&) { return test.service->UnlinkAppleIdAsync(); },
            [](const PlayerAccountInfo& account)
            { return Linked(account.AppleIdInfo(), [](const auto& info) { return info.SubjectId(); }); }},
        IdentityKind{"CustomId", RuntimePlatform::LinuxPlayer, "LoginWithCustomID", "LinkCustomID",
                     "UnlinkCustomID", PlayerOrigination::CustomId,
                     [](IdentityKindTest& test, const std::string& subject, bool create)
                     { return test.service->LoginWithCustomIdAsync(subject, create); },
                     [](IdentityKindTest& test, const std::string& subject, bool force)
                     { return test.service->LinkCustomIdAsync(subject, force); },
                     [](IdentityKindTest& test, const std::string& subject)
                     { return test.service->UnlinkCustomIdAsync(subject); },
                     [](const PlayerAccountInfo& account) {
                         return Linked(account.CustomIdInfo(),
                                       [](const auto& info) { return info.CustomId(); });
                     }},
        DeviceKind("AndroidDevice", RuntimePlatform::Android, "LoginWithAndroidDeviceID",
                   "LinkAndroidDeviceID", "UnlinkAndroidDeviceID", PlayerOrigination::Android, false,
                   [](const PlayerAccountInfo& account) {
                       return Linked(account.AndroidDeviceInfo(),
                                     [](const auto& info) { return info.DeviceId(); });
                   }),
        DeviceKind("IOSDevice", RuntimePlatform::IPhone, "LoginWithIOSDeviceID", "LinkIOSDeviceID",
                   "UnlinkIOSDeviceID", PlayerOrigination::IOS, true,
                   [](const PlayerAccountInfo& account) {
                       return Linked(account.IOSDeviceInfo(),
                                     [](const auto& info) { return info.DeviceId(); });
                   }),
        IdentityKind{
            "GameCenter", RuntimePlatform::LinuxPlayer, "LoginWithGameCenter", "LinkGameCenterAccount",
            "UnlinkGameCenterAccount", PlayerOrigination::GameCenter,
            [](IdentityKindTest& test, const std::string& subject, bool create)
            {
                return test.service->LoginWithGameCenterAsync(
                    subject, test.Issue(IdentityProvider::GameCenter, subject),
                    IdentityKindTest::PUBLIC_KEY_URL, IdentityKindTest::SALT, IdentityKindTest::TIMESTAMP,
                    create);
            },
            [](IdentityKindTest& test, const std::string& subject, bool force)
            {
                return test.service->LinkGameCenterAsync(
                    subject, test.Issue(IdentityProvider::GameCenter, subject),
                    IdentityKindTest::PUBLIC_KEY_URL, IdentityKindTest::SALT, IdentityKindTest::TIMESTAMP,
                    force);
            },
            [](IdentityKindTest& test, const std::string&) { return test.service->UnlinkGameCenterAsync(); },
            [](const PlayerAccountInfo& account)
            { return Linked(account.GameCenterInfo(), [](const auto& info) { return info.PlayerId(); }); }},
        IdentityKind{"GoogleAccount", RuntimePlatform::LinuxPlayer, "LoginWithGoogleAccount",
                     "LinkGoogleAccount", "UnlinkGoogleAccount", PlayerOrigination::GoogleAccount,
                     [](IdentityKindTest& test, const std::string& subject, bool create) {
                         return test.service->LoginWithGoogleAccountAsync(
                             test.Issue(IdentityProvider::Google, subject), create);
                     },
                     [](IdentityKindTest& test, const std::string& subject, bool force) {
                         return test.service->LinkGoogleAccountAsync(
                             test.Issue(IdentityProvider::Google, subject), force);
                     },
                     [](IdentityKindTest& test, const std::string&)
                     { return test.service->UnlinkGoogleAccountAsync(); },
                     [](const PlayerAccountInfo& account) {
                         return Linked(account.GoogleAccountInfo(),
                                       [](const auto& info) { return info.Id(); });
                     }},
        IdentityKind{"GooglePlayGames", RuntimePlatform::LinuxPlayer, "LoginWithGooglePlayGamesServices",
                     "LinkGooglePlayGamesServicesAccount", "UnlinkGooglePlayGamesServicesAccount",
                     PlayerOrigination::GooglePlayGames,
                     [](IdentityKindTest& test, const std::string& subject, bool create)
                     {
                         return test.service->LoginWithGooglePlayGameServicesAsync(
                             test.Issue(IdentityProvider::GooglePlayGames, subject), create);
                     },
                     [](IdentityKindTest& test, const std::string& subject, bool force)
                     {
                         return test.service->LinkGooglePlayGameServicesAsync(
                             test.Issue(IdentityProvider::GooglePlayGames, subject), force);
                     },
                     [](IdentityKindTest& test, const std::string&)
                     { return test.service->UnlinkGooglePlayGameServicesAsync(); },
                     [](const PlayerAccountInfo& account) {
                         return Linked(account.GooglePlayGamesInfo(),
                                       [](const auto& info) { return info.PlayerId(); });
                     }},
        IdentityKind{"Steam", RuntimePlatform::LinuxPlayer, "LoginWithSteam", "LinkSteamAccount",
                     "UnlinkSteamAccount", PlayerOrigination::Unknown,
                     [](IdentityKindTest& test, const std::string& subject, bool create)
                     {
                         return test.service->LoginWithSteamAsync(
                             test.Issue(IdentityProvider::Steam, subject), "steam-identity", true, create);
                     },
                     [](IdentityKindTest& test, const std::string& subject, bool force)
                     {
                         return test.service->LinkSteamAsync(test.Issue(IdentityProvider::Steam, subject),
                                                             "steam-identity", false, force);
                     },
                     [](IdentityKindTest& test, const std::string&)
                     { return test.service->UnlinkSteamAsync(); },
                     [](const PlayerAccountInfo& account) {
                         return Linked(account.SteamInfo(), [](const auto& info) { return info.SteamId(); });
                     }}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::AuthenticationServiceTests
