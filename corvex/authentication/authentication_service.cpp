#include "corvex/authentication/authentication_service.h"

namespace Dunmarrow::Corvex::Authentication
{

bool IAuthenticationService::IsAuthenticated() const
{
    const std::shared_ptr<const PlayerAccountInfo> account = LoginAccount();
    return account != nullptr && account->Identity() && !account->Identity()->Id().value_or("").empty();
}

} // namespace Dunmarrow::Corvex::Authentication
