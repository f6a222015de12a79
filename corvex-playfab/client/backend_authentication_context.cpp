#include "corvex-playfab/client/backend_authentication_context.h"

#include "corvex-playfab/client/models/login_models.h"

namespace Dunmarrow::Corvex::PlayFab
{

void BackendAuthenticationContext::StoreLogin(const Backend::LoginResult& login)
{
    ForgetAllCredentials();
    ClientSessionTicket = login.SessionTicket.value_or("");
    PlayFabId = login.PlayFabId.value_or("");
    if (!login.EntityToken)
    {
        return;
    }
    EntityToken = login.EntityToken->EntityToken.value_or("");
    if (login.EntityToken->Entity)
    {
        EntityId = login.EntityToken->Entity->Id;
        EntityType = login.EntityToken->Entity->Type.value_or("");
    }
}

void BackendAuthenticationContext::ForgetAllCredentials()
{
    *this = BackendAuthenticationContext();
}

} // namespace Dunmarrow::Corvex::PlayFab
