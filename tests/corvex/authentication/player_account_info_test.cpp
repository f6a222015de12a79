#include "corvex/authentication/authentication_exception.h"
#include "corvex/authentication/authentication_service.h"
#include "corvex/authentication/player_account_info.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Dunmarrow::Corvex::Authentication
{
namespace
{

using Runtime::DateTimeOffset;

const DateTimeOffset CREATED = DateTimeOffset::FromCivil(2025, 3, 1, 12);
const DateTimeOffset FIRST_LOGIN = DateTimeOffset::FromCivil(2025, 3, 2, 8);
const DateTimeOffset NOW = DateTimeOffset::FromCivil(2025, 4, 1, 9, 30);

PlayerTitleInfo TitleInfo(std::optional<DateTimeOffset> firstLogin = std::nullopt)
{
    return {CREATED, "Ada", firstLogin, firstLogin, PlayerOrigination::CustomId, false};
}

PlayerAccountInfo Account(std::optional<PlayerIdentity> identity)
{
    return {std::move(identity), CREATED,      TitleInfo(),
            std::nullopt,        std::nullopt, PlayerCustomIdInfo("ada"),
            std::nullopt,        std::nullopt, std::nullopt,
            std::nullopt,        std::nullopt};
}

/// A service whose only state is the account it is given, to try the contract's own `IsAuthenticated`.
class AccountHolder final : public IAuthenticationService
{
public:
    explicit AccountHolder(std::shared_ptr<const PlayerAccountInfo> account) : _account(std::move(account)) {}
    std::shared_ptr<const PlayerAccountInfo> LoginAccount() const override { return _account; }

    Runtime::Task<ServiceStatus> CheckServiceAvailabilityAsync(Runtime::CancellationToken) override
    {
        return {};
    }
    bool IsApiSupported(std::string_view) override { return true; }
    Runtime::Task<LoginResult> LoginWithAppleIdAsync(const std::string&, bool,
                                                     Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<LoginResult> LoginWithCustomIdAsync(const std::string&, bool,
                                                      Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<LoginResult> LoginWithDeviceIdAsync(bool, Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<LoginResult> LoginWithGameCenterAsync(const std::string&, const std::string&,
                                                        const std::string&, const std::string&, uint64_t,
                                                        bool, Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<LoginResult> LoginWithGoogleAccountAsync(const std::string&, bool,
                                                           Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<LoginResult> LoginWithGooglePlayGameServicesAsync(const std::string&, bool,
                                                                    Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<LoginResult> LoginWithSteamAsync(const std::string&, const std::string&, bool, bool,
                                                   Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> LinkAppleIdAsync(const std::string&, bool, Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> LinkCustomIdAsync(const std::string&, bool, Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> LinkDeviceIdAsync(bool, Runtime::CancellationToken) override { return {}; }
    Runtime::Task<> LinkGameCenterAsync(const std::string&, const std::string&, const std::string&,
                                        const std::string&, uint64_t, bool,
                                        Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> LinkGoogleAccountAsync(const std::string&, bool, Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> LinkGooglePlayGameServicesAsync(const std::string&, bool,
                                                    Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> LinkSteamAsync(const std::string&, const std::string&, bool, bool,
                                   Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> UnlinkAppleIdAsync(Runtime::CancellationToken) override { return {}; }
    Runtime::Task<> UnlinkCustomIdAsync(const std::string&, Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> UnlinkDeviceIdAsync(const std::string&, Runtime::CancellationToken) override
    {
        return {};
    }
    Runtime::Task<> UnlinkGameCenterAsync(Runtime::CancellationToken) override { return {}; }
    Runtime::Task<> UnlinkGoogleAccountAsync(Runtime::CancellationToken) override { return {}; }
    Runtime::Task<> UnlinkGooglePlayGameServicesAsync(Runtime::CancellationToken) override { return {}; }
    Runtime::Task<> UnlinkSteamAsync(Runtime::CancellationToken) override { return {}; }
    Runtime::Task<> RemoveAllCredentialsAsync(Runtime::CancellationToken) override { return {}; }

private:
    std::shared_ptr<const PlayerAccountInfo> _account;
};

TEST(PlayerAccountInfoTest, OnlyAnAccountWithANonEmptyIdIsAuthenticated)
{
    struct Case
    {
        std::shared_ptr<const PlayerAccountInfo> account;
        bool authenticated;
    };
    const std::array<Case, 5> cases{{
        {nullptr, false},
        {std::make_shared<const PlayerAccountInfo>(Account(std::nullopt)), false},
        {std::make_shared<const PlayerAccountInfo>(Account(PlayerIdentity("", "T9"))), false},
        {std::make_shared<const PlayerAccountInfo>(Account(PlayerIdentity(std::nullopt, "T9"))), false},
        {std::make_shared<const PlayerAccountInfo>(Account(PlayerIdentity("A1", std::nullopt))), true},
    }};
    for (size_t index = 0; index < cases.size(); ++index)
    {
        EXPECT_EQ(AccountHolder(cases[index].account).IsAuthenticated(), cases[index].authenticated) << index;
    }
}

TEST(PlayerAccountInfoTest, AnIdentityPrintsTheIdsItHas)
{
    EXPECT_EQ(PlayerIdentity("A1", "T9").ToString(), "T9 #A1");
    EXPECT_EQ(PlayerIdentity("A1", std::nullopt).ToString(), "#A1");
    EXPECT_EQ(PlayerIdentity("A1", "").ToString(), "#A1");
    EXPECT_EQ(PlayerIdentity(std::nullopt, "T9").ToString(), "T9");
    EXPECT_EQ(PlayerIdentity("", "").ToString(), "empty");
    EXPECT_EQ(PlayerIdentity(std::nullopt, std::nullopt).ToString(), "empty");
}

TEST(PlayerAccountInfoTest, ALoginTimeSetsTheFirstLoginOnlyWhenThereWasNone)
{
    const PlayerTitleInfo fresh = TitleInfo().WithLoginTime(NOW);
    const PlayerTitleInfo returning = TitleInfo(FIRST_LOGIN).WithLoginTime(NOW);

    EXPECT_EQ(fresh.FirstLoginAt(), NOW);
    EXPECT_EQ(fresh.LastLoginAt(), NOW);
    EXPECT_EQ(returning.FirstLoginAt(), FIRST_LOGIN);
    EXPECT_EQ(returning.LastLoginAt(), NOW);
    EXPECT_EQ(returning.DisplayName(), "Ada");
    EXPECT_EQ(returning.CreatedAt(), CREATED);
    EXPECT_EQ(returning.Origination(), PlayerOrigination::CustomId);
}

TEST(PlayerAccountInfoTest, CopyMethodsReplaceOnePropertyAndLeaveTheOriginalAlone)
{
    const PlayerAccountInfo original = Account(PlayerIdentity("A1", "T9"));

    const PlayerAccountInfo steam =
        original.WithSteamInfo(PlayerSteamInfo("Ada", SteamTitleOwnership::Owned, "7656"));
    const PlayerAccountInfo unlinked = original.WithCustomIdInfo(std::nullopt);
    const PlayerAccountInfo later = original.WithTitleInfo(original.TitleInfo().WithLoginTime(NOW));

    EXPECT_FALSE(original.SteamInfo());
    ASSERT_TRUE(steam.SteamInfo());
    EXPECT_EQ(steam.SteamInfo()->DisplayName(), "Ada");
    EXPECT_EQ(steam.SteamInfo()->TitleOwnership(), SteamTitleOwnership::Owned);
    EXPECT_EQ(steam.CustomIdInfo()->CustomId(), "ada");
    EXPECT_EQ(steam.Identity()->Id(), "A1");
    EXPECT_TRUE(original.CustomIdInfo());
    EXPECT_FALSE(unlinked.CustomIdInfo());
    EXPECT_EQ(later.TitleInfo().LastLoginAt(), NOW);
    EXPECT_FALSE(original.TitleInfo().LastLoginAt());
}

TEST(AuthenticationExceptionTest, EachFactoryGivesItsCodeAndFixedMessage)
{
    struct Case
    {
        std::function<AuthenticationException(std::shared_ptr<ICorvex>)> factory;
        AuthenticationErrorCode code;
        const char* message;
    };
    const std::array<Case, 8> cases{{
        {&AuthenticationException::PlayerCountLimitExceeded,
         AuthenticationErrorCode::PlayerCountLimitExceeded,
         "Max player count limit exceeded, cannot create new account."},
        {&AuthenticationException::AccountBanned, AuthenticationErrorCode::AccountBanned,
         "Account is banned."},
        {&AuthenticationException::AccountNotFound, AuthenticationErrorCode::AccountNotFound,
         "Cannot find account with the provided credentials."},
        {&AuthenticationException::AccountDeleted, AuthenticationErrorCode::AccountDeleted,
         "Account has been deleted."},
        {&AuthenticationException::LinkingIdentityAlreadyClaimed,
         AuthenticationErrorCode::LinkingIdentityAlreadyClaimed,
         "Provided identity has already been claimed by another account."},
        {&AuthenticationException::UnlinkingIdentityNotLinked,
         AuthenticationErrorCode::UnlinkingIdentityNotLinked,
         "Provided identity is not linked to the account."},
        {&AuthenticationException::InvalidIdentityCredential,
         AuthenticationErrorCode::InvalidIdentityCredential, "Provided identity credential is invalid."},
        {&AuthenticationException::IdentityAlreadyLinked, AuthenticationErrorCode::IdentityAlreadyLinked,
         "Provided identity has already been linked to the account."},
    }};
    for (const Case& row : cases)
    {
        const AuthenticationException error = row.factory(nullptr);
        EXPECT_EQ(error.ErrorCode(), row.code);
        EXPECT_EQ(error.Message(), row.message);
    }
}

} // namespace
} // namespace Dunmarrow::Corvex::Authentication
