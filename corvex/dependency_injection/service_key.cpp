#include "corvex/dependency_injection/service_key.h"

namespace Dunmarrow::Corvex
{

std::string ServiceKey::ToString() const
{
    return (ServiceType != nullptr ? ServiceType->FullName() : std::string()) + " - " +
           Runtime::ObjectToString(Key.Get());
}

} // namespace Dunmarrow::Corvex
