#include "corvex-playfab/authentication/playfab_account_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::AccountConversionTests
{
namespace
{

using Authentication::PlayerOrigination;
using Authentication::SteamTitleOwnership;
using Backend::TitleActivationStatus;
using Backend::UserOrigination;

Backend::UserAccountInfo AccountInfo()
{
    Backend::UserAccountInfo info;
    info.PlayFabId = "A1";
    info.Created = Runtime::DateTimeOffset::FromCivil(2025, 3, 1, 12);
    info.TitleInfo = Backend::UserTitleInfo{.Created = Runtime::DateTimeOffset::FromCivil(2025, 3, 1, 13),
                                            .DisplayName = "Ada",
                                            .TitlePlayerAccount = Backend::EntityKey{.Id = "T9"}};
    return info;
}

TEST(PlayFabAccountConversionTest, OriginationsMapToTheirKindsAndEverythingElseIsUnknown)
{
    const std::vector<std::pair<std::optional<UserOrigination>, PlayerOrigination>> cases{
        {UserOrigination::Google, PlayerOrigination::GoogleAccount},
        {UserOrigination::IOS, PlayerOrigination::IOS},
        {UserOrigination::Android, PlayerOrigination::Android},
        {UserOrigination::GameCenter, PlayerOrigination::GameCenter},
        {UserOrigination::CustomId, PlayerOrigination::CustomId},
        {UserOrigination::Apple, PlayerOrigination::AppleId},
        {UserOrigination::GooglePlayGames, PlayerOrigination::GooglePlayGames},
        {UserOrigination::Amazon, PlayerOrigination::Unknown},
        {UserOrigination::Steam, PlayerOrigination::Unknown},
        {UserOrigination::Organic, PlayerOrigination::Unknown},
        {std::nullopt, PlayerOrigination::Unknown},
    };
    for (const auto& [origination, expected] : cases)
    {
        EXPECT_EQ(PlayFabAccountConversion::ToPlayerOrigination(origination), expected);
    }
}

TEST(PlayFabAccountConversionTest, SteamActivationsMapToOwnership)
{
    const std::vector<std::pair<std::optional<TitleActivationStatus>, SteamTitleOwnership>> cases{
        {TitleActivationStatus::None, SteamTitleOwnership::NotOwned},
        {TitleActivationStatus::ActivatedTitleKey, SteamTitleOwnership::Owned},
        {TitleActivationStatus::PendingSteam, SteamTitleOwnership::NotOwned},
        {TitleActivationStatus::ActivatedSteam, SteamTitleOwnership::Owned},
        {TitleActivationStatus::RevokedSteam, SteamTitleOwnership::Revoked},
        {std::nullopt, SteamTitleOwnership::Unknown},
    };
    for (const auto& [status, expected] : cases)
    {
        EXPECT_EQ(PlayFabAccountConversion::ToSteamTitleOwnership(status), expected);
    }
}

TEST(PlayFabAccountConversionTest, TheAccountCarriesTheIdentityTitleFactsAndEachPartThatIsThere)
{
    Backend::UserAccountInfo info = AccountInfo();
    info.GoogleInfo = Backend::UserGoogleInfo{.GoogleEmail = "ada@example.test",
                                              .GoogleGender = "female",
                                              .GoogleId = "g-1",
                                              .GoogleLocale = "en",
                                              .GoogleName = "Ada"};
    info.GooglePlayGamesInfo =
        Backend::UserGooglePlayGamesInfo{.GooglePlayGamesPlayerAvatarImageUrl = "https://a",
                                         .GooglePlayGamesPlayerDisplayName = "Ada P",
                                         .GooglePlayGamesPlayerId = "p-1"};
    info.SteamInfo = Backend::UserSteamInfo{
        .SteamActivationStatus = TitleActivationStatus::RevokedSteam, .SteamId = "7656", .SteamName = "Rook"};

    const Authentication::PlayerAccountInfo account = PlayFabAccountConversion::ToPlayerAccountInfo(info);

    EXPECT_EQ(account.Identity()->ToString(), "T9 #A1");
    EXPECT_EQ(account.CreatedAt(), info.Created);
    EXPECT_EQ(account.CreatedAt().Offset(), info.Created.Offset());
    EXPECT_EQ(account.TitleInfo().CreatedAt(), info.TitleInfo->Created);
    EXPECT_EQ(account.TitleInfo().CreatedAt().Offset(), Runtime::DateTimeOffset::Now().Offset());
    EXPECT_EQ(account.TitleInfo().DisplayName(), "Ada");
    EXPECT_FALSE(account.TitleInfo().IsBanned());
    EXPECT_FALSE(account.TitleInfo().FirstLoginAt());
    EXPECT_FALSE(account.CustomIdInfo() || account.AppleIdInfo() || account.IOSDeviceInfo());
    EXPECT_EQ(account.GoogleAccountInfo()->Email(), "ada@example.test");
    EXPECT_EQ(account.GoogleAccountInfo()->Gender(), "female");
    EXPECT_EQ(account.GoogleAccountInfo()->Id(), "g-1");
    EXPECT_EQ(account.GoogleAccountInfo()->Locale(), "en");
    EXPECT_EQ(account.GoogleAccountInfo()->Name(), "Ada");
    EXPECT_EQ(account.GooglePlayGamesInfo()->AvatarImageUrl(), "https://a");
    EXPECT_EQ(account.GooglePlayGamesInfo()->DisplayName(), "Ada P");
    EXPECT_EQ(account.GooglePlayGamesInfo()->PlayerId(), "p-1");
    EXPECT_EQ(account.SteamInfo()->TitleOwnership(), SteamTitleOwnership::Revoked);
    EXPECT_EQ(account.SteamInfo()->DisplayName(), "Rook");
}

TEST(PlayFabAccountConversionTest, AnAccountWithoutPlayerOrTitleFactsCannotBeNamed)
{
    Backend::UserAccountInfo noPlayer = AccountInfo();
    noPlayer.PlayFabId.reset();
    Backend::UserAccountInfo noTitle = AccountInfo();
    noTitle.TitleInfo.reset();

    EXPECT_THROW(PlayFabAccountConversion::ToPlayerAccountInfo(noPlayer), Runtime::FormatException);
    EXPECT_THROW(PlayFabAccountConversion::ToPlayerAccountInfo(noTitle), Runtime::FormatException);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::AccountConversionTests
