#pragma once

#include "corvex/authentication/player_identity_records.h"
#include "runtime/date_time_offset.h"

#include <optional>
#include <string>

namespace Dunmarrow::Corvex::Authentication
{

/// Facts about the player within this title. Immutable.
class PlayerTitleInfo
{
public:
    PlayerTitleInfo(Runtime::DateTimeOffset createdAt, std::optional<std::string> displayName,
                    std::optional<Runtime::DateTimeOffset> firstLoginAt,
                    std::optional<Runtime::DateTimeOffset> lastLoginAt, PlayerOrigination origination,
                    bool isBanned);

    /// When the player first appeared in the title.
    const Runtime::DateTimeOffset& CreatedAt() const { return _createdAt; }
    const std::optional<std::string>& DisplayName() const { return _displayName; }
    const std::optional<Runtime::DateTimeOffset>& FirstLoginAt() const { return _firstLoginAt; }
    const std::optional<Runtime::DateTimeOffset>& LastLoginAt() const { return _lastLoginAt; }
    /// The identity kind that created the account.
    PlayerOrigination Origination() const { return _origination; }
    bool IsBanned() const { return _isBanned; }

    /// The same facts with `loginTime` as the last login, and as the first login too when there was none.
    PlayerTitleInfo WithLoginTime(const Runtime::DateTimeOffset& loginTime) const;

private:
    Runtime::DateTimeOffset _createdAt;
    std::optional<std::string> _displayName;
    std::optional<Runtime::DateTimeOffset> _firstLoginAt;
    std::optional<Runtime::DateTimeOffset> _lastLoginAt;
    PlayerOrigination _origination;
    bool _isBanned;
};

} // namespace Dunmarrow::Corvex::Authentication
