#include "corvex/dependency_injection/service_provider_extensions.h"

#include "runtime/boxed.h"
#include "runtime/errors.h"

namespace Dunmarrow::Corvex
{

Runtime::ObjectPtr GetRequiredService(IServiceProvider& provider, Runtime::Type serviceType)
{
    Runtime::ObjectPtr service = provider.GetService(serviceType);
    if (service == nullptr)
    {
        throw Runtime::InvalidOperationException("Service not found: " + serviceType->FullName());
    }
    return service;
}

Runtime::ObjectPtr GetRequiredKeyedService(IKeyedServiceProvider& provider, Runtime::Type serviceType,
                                           const Runtime::ObjectPtr& key)
{
    Runtime::ObjectPtr service = provider.GetKeyedService(serviceType, key);
    if (service == nullptr)
    {
        throw Runtime::InvalidOperationException("Service not found: " + serviceType->FullName() +
                                                 "; Key: " + Runtime::ObjectToString(key));
    }
    return service;
}

namespace Detail
{
void ThrowNotConvertible(const Runtime::ObjectPtr& service, Runtime::Type target)
{
    throw Runtime::InvalidCastException(Runtime::CastFailureMessage(*service, target));
}
} // namespace Detail

} // namespace Dunmarrow::Corvex
