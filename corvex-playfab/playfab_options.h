#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

/// Where player objects are stored.
enum class PlayerDataBackend : int32_t
{
    /// The entity object store, versioned by the player's profile version.
    Entities = 0,
    /// The per-player key-value user data, versioned by its data version.
    UserData = 1,
};

/// General option of the backend package.
struct PlayFabGeneralSettings
{
    /// A successful login also copies its authentication context into the backend client's static
    /// context, and removing all credentials clears that context too.
    bool OverrideStaticAuthenticationContext = false;
};

/// Option of the player data service.
struct PlayFabPlayerDataSettings
{
    /// The store for player objects.
    PlayerDataBackend ObjectsBackend = PlayerDataBackend::Entities;
};

/// Option of the purchasing service.
struct PlayFabPurchasingSettings
{
    /// The catalogue purchasing reads; absent or empty means the title's primary catalogue.
    std::optional<std::string> CatalogVersion;
};

} // namespace Dunmarrow::Corvex::PlayFab
