#pragma once

#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

namespace Backend
{
struct LoginResult;
}

/// Who is logged in: the credentials of a login. `BackendClient` owns one and `BackendDataClient` shares
/// it, so both act as the same player. The ticket and token are secrets: nothing here logs them.
struct BackendAuthenticationContext
{
    /// Travels as "X-Authorization" with Client operations.
    std::string ClientSessionTicket;
    /// The player's account id.
    std::string PlayFabId;
    /// Travels as "X-EntityToken" with entity data operations.
    std::string EntityToken;
    /// The player's title entity, which entity data operations name.
    std::string EntityId;
    std::string EntityType;

    bool IsClientLoggedIn() const { return !ClientSessionTicket.empty(); }
    bool IsEntityLoggedIn() const { return !EntityToken.empty(); }

    /// Takes the credentials of a successful login; parts the answer lacks become empty.
    void StoreLogin(const Backend::LoginResult& login);
    void ForgetAllCredentials();
    void CopyFrom(const BackendAuthenticationContext& other) { *this = other; }
};

} // namespace Dunmarrow::Corvex::PlayFab
