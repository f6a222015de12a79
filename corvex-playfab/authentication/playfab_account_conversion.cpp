#include "corvex-playfab/authentication/playfab_account_conversion.h"

#include "corvex-playfab/playfab_utils.h"
#include "runtime/errors.h"

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

/// The record of one identity part, or none when the answer lacks that part.
template <typename TRecord, typename TPart, typename TConvert>
std::optional<TRecord> AccountRecordOf(const std::optional<TPart>& part, TConvert convert)
{
    if (!part)
    {
        return std::nullopt;
    }
    return convert(*part);
}

} // namespace

Authentication::PlayerAccountInfo
PlayFabAccountConversion::ToPlayerAccountInfo(const Backend::UserAccountInfo& info)
{
    if (!info.PlayFabId || info.PlayFabId->empty())
    {
        throw Runtime::FormatException("The backend's account info names no player.");
    }
    if (!info.TitleInfo)
    {
        throw Runtime::FormatException("The backend's account info holds no title info.");
    }
    const Backend::UserTitleInfo& title = *info.TitleInfo;
    Authentication::PlayerIdentity identity(info.PlayFabId, title.TitlePlayerAccount
                                                                ? std::optional(title.TitlePlayerAccount->Id)
                                                                : std::nullopt);
    Authentication::PlayerTitleInfo titleInfo(
        PlayFabUtils::ToDateTimeOffset(title.Created), title.DisplayName,
        PlayFabUtils::ToDateTimeOffset(title.FirstLogin), PlayFabUtils::ToDateTimeOffset(title.LastLogin),
        ToPlayerOrigination(title.Origination), title.isBanned.value_or(false));
    return Authentication::PlayerAccountInfo(
        std::move(identity), info.Created, std::move(titleInfo),
        AccountRecordOf<Authentication::PlayerAndroidDeviceInfo>(
            info.AndroidDeviceInfo, [](const Backend::UserAndroidDeviceInfo& part)
            { return Authentication::PlayerAndroidDeviceInfo(part.AndroidDeviceId); }),
        AccountRecordOf<Authentication::PlayerAppleIdInfo>(
            info.AppleAccountInfo, [](const Backend::UserAppleIdInfo& part)
            { return Authentication::PlayerAppleIdInfo(part.AppleSubjectId); }),
        AccountRecordOf<Authentication::PlayerCustomIdInfo>(
            info.CustomIdInfo, [](const Backend::UserCustomIdInfo& part)
            { return Authentication::PlayerCustomIdInfo(part.CustomId); }),
        AccountRecordOf<Authentication::PlayerGameCenterInfo>(
            info.GameCenterInfo, [](const Backend::UserGameCenterInfo& part)
            { return Authentication::PlayerGameCenterInfo(part.GameCenterId); }),
        AccountRecordOf<Authentication::PlayerGoogleAccountInfo>(
            info.GoogleInfo,
            [](const Backend::UserGoogleInfo& part)
            {
                return Authentication::PlayerGoogleAccountInfo(
                    part.GoogleEmail, part.GoogleGender, part.GoogleId, part.GoogleLocale, part.GoogleName);
            }),
        AccountRecordOf<Authentication::PlayerGooglePlayGamesInfo>(
            info.GooglePlayGamesInfo,
            [](const Backend::UserGooglePlayGamesInfo& part)
            {
                return Authentication::PlayerGooglePlayGamesInfo(part.GooglePlayGamesPlayerAvatarImageUrl,
                                                                 part.GooglePlayGamesPlayerDisplayName,
                                                                 part.GooglePlayGamesPlayerId);
            }),
        AccountRecordOf<Authentication::PlayerIOSDeviceInfo>(
            info.IosDeviceInfo, [](const Backend::UserIosDeviceInfo& part)
            { return Authentication::PlayerIOSDeviceInfo(part.IosDeviceId); }),
        AccountRecordOf<Authentication::PlayerSteamInfo>(
            info.SteamInfo,
            [](const Backend::UserSteamInfo& part)
            {
                return Authentication::PlayerSteamInfo(
                    part.SteamName, ToSteamTitleOwnership(part.SteamActivationStatus), part.SteamId);
            }));
}

Authentication::PlayerOrigination
PlayFabAccountConversion::ToPlayerOrigination(std::optional<Backend::UserOrigination> origination)
{
    if (!origination)
    {
        return Authentication::PlayerOrigination::Unknown;
    }
    switch (*origination)
    {
    case Backend::UserOrigination::Google:
        return Authentication::PlayerOrigination::GoogleAccount;
    case Backend::UserOrigination::IOS:
        return Authentication::PlayerOrigination::IOS;
    case Backend::UserOrigination::Android:
        return Authentication::PlayerOrigination::Android;
    case Backend::UserOrigination::GameCenter:
        return Authentication::PlayerOrigination::GameCenter;
    case Backend::UserOrigination::CustomId:
        return Authentication::PlayerOrigination::CustomId;
    case Backend::UserOrigination::Apple:
        return Authentication::PlayerOrigination::AppleId;
    case Backend::UserOrigination::GooglePlayGames:
        return Authentication::PlayerOrigination::GooglePlayGames;
    default:
        return Authentication::PlayerOrigination::Unknown;
    }
}

Authentication::SteamTitleOwnership
PlayFabAccountConversion::ToSteamTitleOwnership(std::optional<Backend::TitleActivationStatus> status)
{
    if (!status)
    {
        return Authentication::SteamTitleOwnership::Unknown;
    }
    switch (*status)
    {
    case Backend::TitleActivationStatus::ActivatedTitleKey:
    case Backend::TitleActivationStatus::ActivatedSteam:
        return Authentication::SteamTitleOwnership::Owned;
    case Backend::TitleActivationStatus::RevokedSteam:
        return Authentication::SteamTitleOwnership::Revoked;
    case Backend::TitleActivationStatus::None:
    case Backend::TitleActivationStatus::PendingSteam:
        break;
    }
    return Authentication::SteamTitleOwnership::NotOwned;
}

} // namespace Dunmarrow::Corvex::PlayFab
