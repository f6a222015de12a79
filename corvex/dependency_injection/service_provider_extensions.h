#pragma once

#include "corvex/dependency_injection/corvex_service_provider.h"
#include "corvex/dependency_injection/service_provider.h"
#include "runtime/type_info.h"

#include <memory>
#include <typeinfo>

namespace Dunmarrow::Corvex
{

/// The service for `T` when there is one and it is a `T`, else null.
template <typename T> std::shared_ptr<T> GetService(IServiceProvider& provider)
{
    // The framework's own provider answers an activated service without the cast from `Object`.
    if (typeid(provider) == typeid(CorvexServiceProvider))
    {
        if (std::shared_ptr<T> activated = static_cast<CorvexServiceProvider&>(provider).FindActivated<T>())
        {
            return activated;
        }
    }
    return Runtime::Detail::FromObject<T>(provider.GetService(Runtime::TypeOf<T>()));
}

/// The keyed service for `T` when there is one and it is a `T`, else null.
template <typename T>
std::shared_ptr<T> GetKeyedService(IKeyedServiceProvider& provider, const Runtime::ObjectPtr& key)
{
    return Runtime::Detail::FromObject<T>(provider.GetKeyedService(Runtime::TypeOf<T>(), key));
}

/// The service for `serviceType`; throws `InvalidOperationException` "Service not found: {type}" when
/// there is none.
Runtime::ObjectPtr GetRequiredService(IServiceProvider& provider, Runtime::Type serviceType);

/// The keyed service; throws `InvalidOperationException` "Service not found: {type}; Key: {key}" when
/// there is none.
Runtime::ObjectPtr GetRequiredKeyedService(IKeyedServiceProvider& provider, Runtime::Type serviceType,
                                           const Runtime::ObjectPtr& key);

namespace Detail
{
[[noreturn]] void ThrowNotConvertible(const Runtime::ObjectPtr& service, Runtime::Type target);

template <typename T> std::shared_ptr<T> ConvertRequired(const Runtime::ObjectPtr& service)
{
    std::shared_ptr<T> converted = Runtime::Detail::FromObject<T>(service);
    if (converted == nullptr)
    {
        ThrowNotConvertible(service, Runtime::TypeOf<T>());
    }
    return converted;
}
} // namespace Detail

/// As `GetRequiredService`, converted to `T`; a service that is not a `T` throws
/// `InvalidCastException`.
template <typename T> std::shared_ptr<T> GetRequiredService(IServiceProvider& provider)
{
    return Detail::ConvertRequired<T>(GetRequiredService(provider, Runtime::TypeOf<T>()));
}

template <typename T>
std::shared_ptr<T> GetRequiredKeyedService(IKeyedServiceProvider& provider, const Runtime::ObjectPtr& key)
{
    return Detail::ConvertRequired<T>(GetRequiredKeyedService(provider, Runtime::TypeOf<T>(), key));
}

} // namespace Dunmarrow::Corvex
