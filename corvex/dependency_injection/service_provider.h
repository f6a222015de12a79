#pragma once

#include "runtime/type_info.h"

namespace Dunmarrow::Corvex
{

/// The basic provider contract: finds a service by its type.
class IServiceProvider
{
public:
    virtual ~IServiceProvider() = default;
    /// The service for `serviceType`, or null when there is none.
    virtual Runtime::ObjectPtr GetService(Runtime::Type serviceType) = 0;
};

/// A provider that also finds services registered under a key.
class IKeyedServiceProvider : public IServiceProvider
{
public:
    /// The service registered for `serviceType` under a key equal to `serviceKey`, or null.
    virtual Runtime::ObjectPtr GetKeyedService(Runtime::Type serviceType,
                                               const Runtime::ObjectPtr& serviceKey) = 0;
};

} // namespace Dunmarrow::Corvex
