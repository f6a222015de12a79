#pragma once

#include "corvex/authentication/player_identity.h"
#include "corvex/authentication/player_identity_records.h"
#include "corvex/authentication/player_title_info.h"
#include "runtime/date_time_offset.h"

#include <optional>
#include <utility>

namespace Dunmarrow::Corvex::Authentication
{

/// The logged-in account: who the player is, title facts, and one record per linked identity kind (empty
/// for a kind that is not linked). Immutable: the copy methods return a new account with one property
/// replaced and leave this one untouched.
class PlayerAccountInfo
{
public:
    PlayerAccountInfo(std::optional<PlayerIdentity> identity, Runtime::DateTimeOffset createdAt,
                      PlayerTitleInfo titleInfo, std::optional<PlayerAndroidDeviceInfo> androidDeviceInfo,
                      std::optional<PlayerAppleIdInfo> appleIdInfo,
                      std::optional<PlayerCustomIdInfo> customIdInfo,
                      std::optional<PlayerGameCenterInfo> gameCenterInfo,
                      std::optional<PlayerGoogleAccountInfo> googleAccountInfo,
                      std::optional<PlayerGooglePlayGamesInfo> googlePlayGamesInfo,
                      std::optional<PlayerIOSDeviceInfo> iOSDeviceInfo,
                      std::optional<PlayerSteamInfo> steamInfo);

    const std::optional<PlayerIdentity>& Identity() const { return _identity; }
    const std::optional<PlayerAndroidDeviceInfo>& AndroidDeviceInfo() const { return _androidDeviceInfo; }
    const std::optional<PlayerAppleIdInfo>& AppleIdInfo() const { return _appleIdInfo; }
    /// When the account was created.
    const Runtime::DateTimeOffset& CreatedAt() const { return _createdAt; }
    const std::optional<PlayerCustomIdInfo>& CustomIdInfo() const { return _customIdInfo; }
    const std::optional<PlayerGameCenterInfo>& GameCenterInfo() const { return _gameCenterInfo; }
    const std::optional<PlayerGoogleAccountInfo>& GoogleAccountInfo() const { return _googleAccountInfo; }
    const std::optional<PlayerGooglePlayGamesInfo>& GooglePlayGamesInfo() const
    {
        return _googlePlayGamesInfo;
    }
    const std::optional<PlayerIOSDeviceInfo>& IOSDeviceInfo() const { return _iOSDeviceInfo; }
    const std::optional<PlayerSteamInfo>& SteamInfo() const { return _steamInfo; }
    const PlayerTitleInfo& TitleInfo() const { return _titleInfo; }

    PlayerAccountInfo WithTitleInfo(PlayerTitleInfo titleInfo) const
    {
        return With<&PlayerAccountInfo::_titleInfo>(std::move(titleInfo));
    }
    PlayerAccountInfo WithAndroidDeviceInfo(std::optional<PlayerAndroidDeviceInfo> androidDeviceInfo) const
    {
        return With<&PlayerAccountInfo::_androidDeviceInfo>(std::move(androidDeviceInfo));
    }
    PlayerAccountInfo WithAppleIdInfo(std::optional<PlayerAppleIdInfo> appleIdInfo) const
    {
        return With<&PlayerAccountInfo::_appleIdInfo>(std::move(appleIdInfo));
    }
    PlayerAccountInfo WithCustomIdInfo(std::optional<PlayerCustomIdInfo> customIdInfo) const
    {
        return With<&PlayerAccountInfo::_customIdInfo>(std::move(customIdInfo));
    }
    PlayerAccountInfo WithGameCenterInfo(std::optional<PlayerGameCenterInfo> gameCenterInfo) const
    {
        return With<&PlayerAccountInfo::_gameCenterInfo>(std::move(gameCenterInfo));
    }
    PlayerAccountInfo WithGoogleAccountInfo(std::optional<PlayerGoogleAccountInfo> googleAccountInfo) const
    {
        return With<&PlayerAccountInfo::_googleAccountInfo>(std::move(googleAccountInfo));
    }
    PlayerAccountInfo
    WithGooglePlayGamesInfo(std::optional<PlayerGooglePlayGamesInfo> googlePlayGamesInfo) const
    {
        return With<&PlayerAccountInfo::_googlePlayGamesInfo>(std::move(googlePlayGamesInfo));
    }
    PlayerAccountInfo WithIOSDeviceInfo(std::optional<PlayerIOSDeviceInfo> iOSDeviceInfo) const
    {
        return With<&PlayerAccountInfo::_iOSDeviceInfo>(std::move(iOSDeviceInfo));
    }
    PlayerAccountInfo WithSteamInfo(std::optional<PlayerSteamInfo> steamInfo) const
    {
        return With<&PlayerAccountInfo::_steamInfo>(std::move(steamInfo));
    }

private:
    template <auto MEMBER, typename T> PlayerAccountInfo With(T value) const
    {
        PlayerAccountInfo copy = *this;
        copy.*MEMBER = std::move(value);
        return copy;
    }

    std::optional<PlayerIdentity> _identity;
    Runtime::DateTimeOffset _createdAt;
    PlayerTitleInfo _titleInfo;
    std::optional<PlayerAndroidDeviceInfo> _androidDeviceInfo;
    std::optional<PlayerAppleIdInfo> _appleIdInfo;
    std::optional<PlayerCustomIdInfo> _customIdInfo;
    std::optional<PlayerGameCenterInfo> _gameCenterInfo;
    std::optional<PlayerGoogleAccountInfo> _googleAccountInfo;
    std::optional<PlayerGooglePlayGamesInfo> _googlePlayGamesInfo;
    std::optional<PlayerIOSDeviceInfo> _iOSDeviceInfo;
    std::optional<PlayerSteamInfo> _steamInfo;
};

} // namespace Dunmarrow::Corvex::Authentication
