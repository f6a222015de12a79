#pragma once

#include "corvex-playfab/client/wire_json.h"

#include <optional>
#include <string>
#include <tuple>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// The backend's key of an entity (a title player, a title, ...): its id and type.
struct EntityKey
{
    std::string Id;
    std::optional<std::string> Type;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Id", &EntityKey::Id), Field("Type", &EntityKey::Type)};
    }
};

/// The entity token a login hands out, with the entity it speaks for and when it expires.
struct EntityTokenResponse
{
    std::optional<EntityKey> Entity;
    std::optional<std::string> EntityToken;
    std::optional<Runtime::DateTimeOffset> TokenExpiration;

    static constexpr auto Fields()
    {
        return std::tuple{Field("Entity", &EntityTokenResponse::Entity),
                          Field("EntityToken", &EntityTokenResponse::EntityToken),
                          Field("TokenExpiration", &EntityTokenResponse::TokenExpiration)};
    }
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
