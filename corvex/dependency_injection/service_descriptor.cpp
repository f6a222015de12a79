#include "corvex/dependency_injection/service_descriptor.h"

#include "runtime/errors.h"

#include <utility>

namespace Dunmarrow::Corvex
{

namespace
{

void ValidateServiceType(Runtime::Type serviceType)
{
    if (serviceType == nullptr)
    {
        throw Runtime::ArgumentNullException("serviceType");
    }
    if (serviceType->IsValueType())
    {
        throw Runtime::ArgumentException("The service type must be a reference type.", "serviceType");
    }
}

void ValidateInstance(Runtime::Type serviceType, const Runtime::ObjectPtr& instance)
{
    ValidateServiceType(serviceType);
    if (instance == nullptr)
    {
        throw Runtime::ArgumentNullException("instance");
    }
    if (Runtime::TypeOfInstance(*instance)->IsValueType())
    {
        throw Runtime::ArgumentException("The instance must be a reference type.", "instance");
    }
    if (!serviceType->IsInstanceOfType(instance.get()))
    {
        throw Runtime::ArgumentException("The instance is not compatible with the service type.", "instance");
    }
}

void ValidateFactory(Runtime::Type serviceType, const ServiceFactory& factory)
{
    ValidateServiceType(serviceType);
    if (!factory)
    {
        throw Runtime::ArgumentNullException("factory");
    }
}

void ValidateImplementationType(Runtime::Type serviceType, Runtime::Type implementationType)
{
    ValidateServiceType(serviceType);
    if (implementationType == nullptr)
    {
        throw Runtime::ArgumentNullException("implementationType");
    }
    if (implementationType->IsValueType())
    {
        throw Runtime::ArgumentException("The implementation type must be a reference type.",
                                         "implementationType");
    }
    if (!serviceType->IsAssignableFrom(implementationType))
    {
        throw Runtime::ArgumentException("The implementation type is not compatible with the service type.",
                                         "implementationType");
    }
}

} // namespace

ServiceDescriptor::ServiceDescriptor(Runtime::Type serviceType, Runtime::ObjectPtr instance)
    : ServiceDescriptor(serviceType, nullptr, std::move(instance))
{
}

ServiceDescriptor::ServiceDescriptor(Runtime::Type serviceType, ServiceFactory factory)
    : ServiceDescriptor(serviceType, nullptr, std::move(factory))
{
}

ServiceDescriptor::ServiceDescriptor(Runtime::Type serviceType, Runtime::Type implementationType)
    : ServiceDescriptor(serviceType, nullptr, implementationType)
{
}

ServiceDescriptor::ServiceDescriptor(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                                     Runtime::ObjectPtr instance)
{
    ValidateInstance(serviceType, instance);
    _instance = std::move(instance);
    _serviceKey = std::move(serviceKey);
    _serviceType = serviceType;
}

ServiceDescriptor::ServiceDescriptor(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                                     ServiceFactory factory)
{
    ValidateFactory(serviceType, factory);
    _factory = std::move(factory);
    _serviceKey = std::move(serviceKey);
    _serviceType = serviceType;
}

ServiceDescriptor::ServiceDescriptor(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                                     Runtime::Type implementationType)
{
    ValidateImplementationType(serviceType, implementationType);
    _implementationType = implementationType;
    _serviceKey = std::move(serviceKey);
    _serviceType = serviceType;
}

Runtime::Type ServiceDescriptor::GetImplementationType() const
{
    if (_instance != nullptr)
    {
        return Runtime::TypeOfInstance(*_instance);
    }
    if (_implementationType != nullptr)
    {
        return _implementationType;
    }
    return _factory.ResultType();
}

} // namespace Dunmarrow::Corvex
