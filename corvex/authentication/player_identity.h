#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::Authentication
{

/// Who a player is on the backend: the account id and the id of the player's title-level entity. Immutable;
/// either id may be absent.
class PlayerIdentity
{
public:
    PlayerIdentity(std::optional<std::string> id, std::optional<std::string> titlePlayerId)
        : _id(std::move(id)), _titlePlayerId(std::move(titlePlayerId))
    {
    }

    /// The backend's player account id.
    const std::optional<std::string>& Id() const { return _id; }
    /// The id of the player's title-level entity.
    const std::optional<std::string>& TitlePlayerId() const { return _titlePlayerId; }

    /// "T9 #A1" with both ids, "#A1" with only the account id, "T9" with only the title player id, "empty"
    /// with neither (an empty id counts as absent).
    std::string ToString() const;

private:
    std::optional<std::string> _id;
    std::optional<std::string> _titlePlayerId;
};

} // namespace Dunmarrow::Corvex::Authentication
