#pragma once

#include "corvex/authentication/player_account_info.h"
#include "runtime/date_time_offset.h"

#include <memory>
#include <optional>
#include <utility>

namespace Dunmarrow::Corvex::Authentication
{

/// What a login yields: the account now logged in, whether the login created it, and the player's
/// previous login (absent when the backend reports none).
class LoginResult
{
public:
    LoginResult(std::shared_ptr<const PlayerAccountInfo> playerAccount, bool isNewUser,
                std::optional<Runtime::DateTimeOffset> lastLoginTime)
        : _playerAccount(std::move(playerAccount)), _isNewUser(isNewUser), _lastLoginTime(lastLoginTime)
    {
    }

    const std::shared_ptr<const PlayerAccountInfo>& PlayerAccount() const { return _playerAccount; }
    bool IsNewUser() const { return _isNewUser; }
    const std::optional<Runtime::DateTimeOffset>& LastLoginTime() const { return _lastLoginTime; }

private:
    std::shared_ptr<const PlayerAccountInfo> _playerAccount;
    bool _isNewUser;
    std::optional<Runtime::DateTimeOffset> _lastLoginTime;
};

} // namespace Dunmarrow::Corvex::Authentication
