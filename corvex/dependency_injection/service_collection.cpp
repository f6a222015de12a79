#include "corvex/dependency_injection/service_collection.h"

#include "runtime/boxed.h"
#include "runtime/errors.h"

#include <utility>

namespace Dunmarrow::Corvex
{

bool IServiceCollection::ContainsService(Runtime::Type serviceType) const
{
    if (serviceType == nullptr)
    {
        return false;
    }
    for (const ServiceDescriptorPtr& descriptor : *this)
    {
        if (descriptor->ServiceType() == serviceType)
        {
            return true;
        }
    }
    return false;
}

void IServiceCollection::TryAdd(ServiceDescriptorPtr descriptor)
{
    if (descriptor == nullptr)
    {
        throw Runtime::ArgumentNullException("descriptor");
    }
    if (!ContainsService(descriptor->ServiceType()))
    {
        Add(std::move(descriptor));
    }
}

void IServiceCollection::TryAddEnumerable(ServiceDescriptorPtr descriptor)
{
    if (descriptor == nullptr)
    {
        throw Runtime::ArgumentNullException("descriptor");
    }
    const Runtime::Type implementationType = descriptor->GetImplementationType();
    if (implementationType == Runtime::TypeOf<Runtime::Object>() ||
        implementationType == descriptor->ServiceType())
    {
        throw Runtime::ArgumentException("Trying to add indistinguishable type " +
                                             implementationType->FullName() + " for service " +
                                             descriptor->ServiceType()->FullName() + " to enumerable.",
                                         "descriptor");
    }
    for (const ServiceDescriptorPtr& existing : *this)
    {
        if (existing->ServiceType() == descriptor->ServiceType() &&
            existing->GetImplementationType() == implementationType &&
            Runtime::ObjectEquals(existing->ServiceKey(), descriptor->ServiceKey()))
        {
            return;
        }
    }
    Add(std::move(descriptor));
}

void ServiceCollection::Add(ServiceDescriptorPtr descriptor)
{
    if (descriptor == nullptr)
    {
        throw Runtime::ArgumentNullException("descriptor");
    }
    _descriptors.push_back(std::move(descriptor));
}

} // namespace Dunmarrow::Corvex
