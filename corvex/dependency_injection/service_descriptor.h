#pragma once

#include "corvex/dependency_injection/service_factory.h"
#include "runtime/type_info.h"

#include <memory>

namespace Dunmarrow::Corvex
{

class ServiceDescriptor;
using ServiceDescriptorPtr = std::shared_ptr<const ServiceDescriptor>;

/// One registration: a service type, optionally a key, and exactly one of a ready instance, a
/// factory and an implementation type. Immutable; every constructor validates its arguments and
/// throws `ArgumentNullException` or `ArgumentException` for unusable ones.
class ServiceDescriptor
{
public:
    ServiceDescriptor(Runtime::Type serviceType, Runtime::ObjectPtr instance);
    ServiceDescriptor(Runtime::Type serviceType, ServiceFactory factory);
    ServiceDescriptor(Runtime::Type serviceType, Runtime::Type implementationType);
    ServiceDescriptor(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey, Runtime::ObjectPtr instance);
    ServiceDescriptor(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey, ServiceFactory factory);
    ServiceDescriptor(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                      Runtime::Type implementationType);

    const ServiceFactory& Factory() const { return _factory; }
    Runtime::Type ImplementationType() const { return _implementationType; }
    const Runtime::ObjectPtr& Instance() const { return _instance; }
    const Runtime::ObjectPtr& ServiceKey() const { return _serviceKey; }
    Runtime::Type ServiceType() const { return _serviceType; }
    bool IsKeyedService() const { return _serviceKey != nullptr; }

    /// The class the registration stands for: the instance's own type, the implementation type, or
    /// the factory's declared result type.
    Runtime::Type GetImplementationType() const;

    static ServiceDescriptorPtr Singleton(Runtime::Type serviceType, Runtime::ObjectPtr instance)
    {
        return std::make_shared<ServiceDescriptor>(serviceType, std::move(instance));
    }
    static ServiceDescriptorPtr Singleton(Runtime::Type serviceType, ServiceFactory factory)
    {
        return std::make_shared<ServiceDescriptor>(serviceType, std::move(factory));
    }
    static ServiceDescriptorPtr Singleton(Runtime::Type serviceType, Runtime::Type implementationType)
    {
        return std::make_shared<ServiceDescriptor>(serviceType, implementationType);
    }
    template <typename TService, typename T>
    static ServiceDescriptorPtr Singleton(const std::shared_ptr<T>& instance)
    {
        return Singleton(Runtime::TypeOf<TService>(), Runtime::Detail::ToObject(instance));
    }
    template <typename TService, typename F>
    requires std::invocable<F&, IServiceProvider&>
    static ServiceDescriptorPtr Singleton(F factory)
    {
        return Singleton(Runtime::TypeOf<TService>(), ServiceFactory(std::move(factory)));
    }
    template <typename TService, typename TImplementation> static ServiceDescriptorPtr Singleton()
    {
        static_assert(Runtime::DeclaresBase<TImplementation, TService>(),
                      "the implementation's RuntimeType must declare the service type among its bases");
        return Singleton(Runtime::TypeOf<TService>(), Runtime::TypeOf<TImplementation>());
    }

    static ServiceDescriptorPtr KeyedSingleton(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                                               Runtime::ObjectPtr instance)
    {
        return std::make_shared<ServiceDescriptor>(serviceType, std::move(serviceKey), std::move(instance));
    }
    static ServiceDescriptorPtr KeyedSingleton(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                                               ServiceFactory factory)
    {
        return std::make_shared<ServiceDescriptor>(serviceType, std::move(serviceKey), std::move(factory));
    }
    static ServiceDescriptorPtr KeyedSingleton(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                                               Runtime::Type implementationType)
    {
        return std::make_shared<ServiceDescriptor>(serviceType, std::move(serviceKey), implementationType);
    }
    template <typename TService, typename T>
    static ServiceDescriptorPtr KeyedSingleton(Runtime::ObjectPtr serviceKey,
                                               const std::shared_ptr<T>& instance)
    {
        return KeyedSingleton(Runtime::TypeOf<TService>(), std::move(serviceKey),
                              Runtime::Detail::ToObject(instance));
    }
    template <typename TService, typename F>
    requires std::invocable<F&, IServiceProvider&>
    static ServiceDescriptorPtr KeyedSingleton(Runtime::ObjectPtr serviceKey, F factory)
    {
        return KeyedSingleton(Runtime::TypeOf<TService>(), std::move(serviceKey),
                              ServiceFactory(std::move(factory)));
    }
    template <typename TService, typename TImplementation>
    static ServiceDescriptorPtr KeyedSingleton(Runtime::ObjectPtr serviceKey)
    {
        static_assert(Runtime::DeclaresBase<TImplementation, TService>(),
                      "the implementation's RuntimeType must declare the service type among its bases");
        return KeyedSingleton(Runtime::TypeOf<TService>(), std::move(serviceKey),
                              Runtime::TypeOf<TImplementation>());
    }

private:
    ServiceFactory _factory;
    Runtime::Type _implementationType = nullptr;
    Runtime::ObjectPtr _instance;
    Runtime::ObjectPtr _serviceKey;
    Runtime::Type _serviceType = nullptr;
};

} // namespace Dunmarrow::Corvex
