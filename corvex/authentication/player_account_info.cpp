#include "corvex/authentication/player_account_info.h"

#include <utility>

namespace Dunmarrow::Corvex::Authentication
{

PlayerAccountInfo::PlayerAccountInfo(
    std::optional<PlayerIdentity> identity, Runtime::DateTimeOffset createdAt, PlayerTitleInfo titleInfo,
    std::optional<PlayerAndroidDeviceInfo> androidDeviceInfo, std::optional<PlayerAppleIdInfo> appleIdInfo,
    std::optional<PlayerCustomIdInfo> customIdInfo, std::optional<PlayerGameCenterInfo> gameCenterInfo,
    std::optional<PlayerGoogleAccountInfo> googleAccountInfo,
    std::optional<PlayerGooglePlayGamesInfo> googlePlayGamesInfo,
    std::optional<PlayerIOSDeviceInfo> iOSDeviceInfo, std::optional<PlayerSteamInfo> steamInfo)
    : _identity(std::move(identity)), _createdAt(createdAt), _titleInfo(std::move(titleInfo)),
      _androidDeviceInfo(std::move(androidDeviceInfo)), _appleIdInfo(std::move(appleIdInfo)),
      _customIdInfo(std::move(customIdInfo)), _gameCenterInfo(std::move(gameCenterInfo)),
      _googleAccountInfo(std::move(googleAccountInfo)), _googlePlayGamesInfo(std::move(googlePlayGamesInfo)),
      _iOSDeviceInfo(std::move(iOSDeviceInfo)), _steamInfo(std::move(steamInfo))
{
}

} // namespace Dunmarrow::Corvex::Authentication
