#include "corvex/authentication/player_identity.h"

namespace Dunmarrow::Corvex::Authentication
{

std::string PlayerIdentity::ToString() const
{
    const std::string id = _id.value_or("");
    const std::string titlePlayerId = _titlePlayerId.value_or("");
    if (id.empty())
    {
        return titlePlayerId.empty() ? "empty" : titlePlayerId;
    }
    return titlePlayerId.empty() ? "#" + id : titlePlayerId + " #" + id;
}

} // namespace Dunmarrow::Corvex::Authentication
