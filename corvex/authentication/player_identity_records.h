#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::Authentication
{

/// The identity kind with which an account was first created.
enum class PlayerOrigination : int32_t
{
    Unknown = 0,
    Android = 1,
    AppleId = 2,
    CustomId = 3,
    GameCenter = 4,
    GoogleAccount = 5,
    GooglePlayGames = 6,
    IOS = 7,
};

/// Whether the Steam account linked to a player owns the title.
enum class SteamTitleOwnership : int32_t
{
    Unknown = 0,
    NotOwned = 1,
    Revoked = 2,
    Owned = 3,
};

// One immutable record per identity kind that can be linked to an account; an account holds none of a
// kind that is not linked. Absent texts are empty optionals.

/// The Android device linked to an account.
class PlayerAndroidDeviceInfo
{
public:
    explicit PlayerAndroidDeviceInfo(std::optional<std::string> deviceId) : _deviceId(std::move(deviceId)) {}
    const std::optional<std::string>& DeviceId() const { return _deviceId; }

private:
    std::optional<std::string> _deviceId;
};

/// The Apple ID linked to an account.
class PlayerAppleIdInfo
{
public:
    explicit PlayerAppleIdInfo(std::optional<std::string> subjectId) : _subjectId(std::move(subjectId)) {}
    const std::optional<std::string>& SubjectId() const { return _subjectId; }

private:
    std::optional<std::string> _subjectId;
};

/// The custom id linked to an account.
class PlayerCustomIdInfo
{
public:
    explicit PlayerCustomIdInfo(std::optional<std::string> customId) : _customId(std::move(customId)) {}
    const std::optional<std::string>& CustomId() const { return _customId; }

private:
    std::optional<std::string> _customId;
};

/// The Game Center account linked to an account.
class PlayerGameCenterInfo
{
public:
    explicit PlayerGameCenterInfo(std::optional<std::string> playerId) : _playerId(std::move(playerId)) {}
    const std::optional<std::string>& PlayerId() const { return _playerId; }

private:
    std::optional<std::string> _playerId;
};

/// The Google account linked to an account.
class PlayerGoogleAccountInfo
{
public:
    PlayerGoogleAccountInfo(std::optional<std::string> email, std::optional<std::string> gender,
                            std::optional<std::string> id, std::optional<std::string> locale,
                            std::optional<std::string> name)
        : _email(std::move(email)), _gender(std::move(gender)), _id(std::move(id)),
          _locale(std::move(locale)), _name(std::move(name))
    {
    }
    const std::optional<std::string>& Email() const { return _email; }
    const std::optional<std::string>& Gender() const { return _gender; }
    const std::optional<std::string>& Id() const { return _id; }
    const std::optional<std::string>& Locale() const { return _locale; }
    const std::optional<std::string>& Name() const { return _name; }

private:
    std::optional<std::string> _email;
    std::optional<std::string> _gender;
    std::optional<std::string> _id;
    std::optional<std::string> _locale;
    std::optional<std::string> _name;
};

/// The Google Play Games account linked to an account.
class PlayerGooglePlayGamesInfo
{
public:
    PlayerGooglePlayGamesInfo(std::optional<std::string> avatarImageUrl,
                              std::optional<std::string> displayName, std::optional<std::string> playerId)
        : _avatarImageUrl(std::move(avatarImageUrl)), _displayName(std::move(displayName)),
          _playerId(std::move(playerId))
    {
    }
    const std::optional<std::string>& AvatarImageUrl() const { return _avatarImageUrl; }
    const std::optional<std::string>& DisplayName() const { return _displayName; }
    const std::optional<std::string>& PlayerId() const { return _playerId; }

private:
    std::optional<std::string> _avatarImageUrl;
    std::optional<std::string> _displayName;
    std::optional<std::string> _playerId;
};

/// The iOS device linked to an account.
class PlayerIOSDeviceInfo
{
public:
    explicit PlayerIOSDeviceInfo(std::optional<std::string> deviceId) : _deviceId(std::move(deviceId)) {}
    const std::optional<std::string>& DeviceId() const { return _deviceId; }

private:
    std::optional<std::string> _deviceId;
};

/// The Steam account linked to an account.
class PlayerSteamInfo
{
public:
    PlayerSteamInfo(std::optional<std::string> displayName, SteamTitleOwnership titleOwnership,
                    std::optional<std::string> steamId)
        : _displayName(std::move(displayName)), _titleOwnership(titleOwnership), _steamId(std::move(steamId))
    {
    }
    const std::optional<std::string>& DisplayName() const { return _displayName; }
    SteamTitleOwnership TitleOwnership() const { return _titleOwnership; }
    const std::optional<std::string>& SteamId() const { return _steamId; }

private:
    std::optional<std::string> _displayName;
    SteamTitleOwnership _titleOwnership;
    std::optional<std::string> _steamId;
};

} // namespace Dunmarrow::Corvex::Authentication
