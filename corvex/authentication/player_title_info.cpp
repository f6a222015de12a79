#include "corvex/authentication/player_title_info.h"

#include <utility>

namespace Dunmarrow::Corvex::Authentication
{

PlayerTitleInfo::PlayerTitleInfo(Runtime::DateTimeOffset createdAt, std::optional<std::string> displayName,
                                 std::optional<Runtime::DateTimeOffset> firstLoginAt,
                                 std::optional<Runtime::DateTimeOffset> lastLoginAt,
                                 PlayerOrigination origination, bool isBanned)
    : _createdAt(createdAt), _displayName(std::move(displayName)), _firstLoginAt(firstLoginAt),
      _lastLoginAt(lastLoginAt), _origination(origination), _isBanned(isBanned)
{
}

PlayerTitleInfo PlayerTitleInfo::WithLoginTime(const Runtime::DateTimeOffset& loginTime) const
{
    return {_createdAt, _displayName, _firstLoginAt.value_or(loginTime), loginTime, _origination, _isBanned};
}

} // namespace Dunmarrow::Corvex::Authentication
