#include "corvex/dependency_injection/corvex_service_provider.h"

#include "corvex/core/corvex_object.h"
#include "corvex/dependency_injection/activation_type.h"
#include "corvex/hosting/corvex_engine.h"
#include "runtime/boxed.h"
#include "runtime/errors.h"

#include <algorithm>
#include <array>

namespace Dunmarrow::Corvex
{

namespace
{

constexpr const char* PROVIDER_NAME = "CorvexServiceProvider";

/// Pops the type pushed for one activation, however the activation ends.
class CircularCheckScope
{
public:
    CircularCheckScope(std::vector<Runtime::Type>& stack, Runtime::Type type) : _stack(stack)
    {
        _stack.push_back(type);
    }
    ~CircularCheckScope() { _stack.pop_back(); }
    CircularCheckScope(const CircularCheckScope&) = delete;
    CircularCheckScope& operator=(const CircularCheckScope&) = delete;

private:
    std::vector<Runtime::Type>& _stack;
};

/// The checks both registrations make of the service itself, after their own.
void ValidateService(Runtime::Type serviceType, const Runtime::ObjectPtr& service)
{
    if (service == nullptr)
    {
        throw Runtime::ArgumentNullException("service");
    }
    if (!serviceType->IsInstanceOfType(service.get()))
    {
        throw Runtime::ArgumentException("The service does not implement the specified service type.",
                                         "service");
    }
    if (serviceType->IsValueType())
    {
        throw Runtime::ArgumentException("The service type cannot be a value type.", "serviceType");
    }
}

void LogToEngine(const std::exception_ptr& error)
{
    CorvexEngine::DefaultLogger()->LogException(error);
}

} // namespace

CorvexServiceProvider::CorvexServiceProvider(const std::shared_ptr<ICorvex>& corvex,
                                             std::shared_ptr<IServiceCollection> descriptors)
    : _corvex(Runtime::Detail::ToObject(corvex)), _descriptors(std::move(descriptors)),
      _corvexType(Runtime::TypeOf<ICorvex>())
{
}

Runtime::ObjectPtr CorvexServiceProvider::GetService(Runtime::Type serviceType)
{
    ThrowIfDisposed();
    if (serviceType == nullptr)
    {
        throw Runtime::ArgumentNullException("serviceType");
    }
    if (serviceType == _corvexType)
    {
        return _corvex.lock();
    }
    const uint32_t id = serviceType->Id();
    if (id < _serviceInstances.size() && _serviceInstances[id].instances != nullptr)
    {
        return _serviceInstances[id].firstInstance;
    }
    if (const TypeSlot* element = FindResolvedCollection(serviceType))
    {
        return element->instanceList;
    }
    return ActivateService(serviceType, nullptr);
}

Runtime::ObjectPtr CorvexServiceProvider::GetKeyedService(Runtime::Type serviceType,
                                                          const Runtime::ObjectPtr& serviceKey)
{
    ThrowIfDisposed();
    if (serviceType == nullptr)
    {
        throw Runtime::ArgumentNullException("serviceType");
    }
    if (serviceKey == nullptr)
    {
        return nullptr;
    }
    if (const Runtime::ObjectPtr* found = FindKeyed(serviceType, serviceKey))
    {
        return *found;
    }
    return ActivateService(serviceType, serviceKey);
}

bool CorvexServiceProvider::ContainsService(Runtime::Type serviceType) const
{
    ThrowIfDisposed();
    const TypeSlot* slot = FindSlot(serviceType);
    return slot != nullptr && slot->instances != nullptr;
}

bool CorvexServiceProvider::ContainsKeyedService(Runtime::Type serviceType,
                                                 const Runtime::ObjectPtr& serviceKey) const
{
    ThrowIfDisposed();
    if (serviceType == nullptr || serviceKey == nullptr)
    {
        return false;
    }
    return FindKeyed(serviceType, serviceKey) != nullptr;
}

void CorvexServiceProvider::RegisterService(Runtime::Type serviceType, Runtime::ObjectPtr service)
{
    ThrowIfDisposed();
    if (serviceType == nullptr)
    {
        throw Runtime::ArgumentNullException("serviceType");
    }
    if (serviceType == _corvexType)
    {
        throw Runtime::ArgumentException("Cannot register ICorvex as a service type.", "serviceType");
    }
    ValidateService(serviceType, service);
    TypeSlot& slot = Slot(serviceType);
    if (slot.instances == nullptr)
    {
        slot.instances = serviceType->CreateObjectList();
        slot.instanceList = Runtime::Detail::ToObject(slot.instances);
        slot.firstInstance = service;
        _serviceInstanceOrder.push_back(serviceType);
    }
    slot.instances->Append(service);
}

void CorvexServiceProvider::RegisterKeyedService(Runtime::Type serviceType, Runtime::ObjectPtr serviceKey,
                                                 Runtime::ObjectPtr service)
{
    ThrowIfDisposed();
    if (serviceType == nullptr)
    {
        throw Runtime::ArgumentNullException("serviceType");
    }
    if (serviceKey == nullptr)
    {
        throw Runtime::ArgumentNullException("serviceKey");
    }
    ValidateService(serviceType, service);
    if (FindKeyed(serviceType, serviceKey) != nullptr)
    {
        throw Runtime::InvalidOperationException("The service type '" + serviceType->FullName() +
                                                 "' with key '" + Runtime::ObjectToString(serviceKey) +
                                                 "' is already registered.");
    }
    Slot(serviceType).keyedPositions.push_back(_keyedServiceInstances.size());
    _keyedServiceInstances.emplace_back(
        ServiceKey{serviceType, Runtime::EquatableObject(std::move(serviceKey))}, std::move(service));
}

void CorvexServiceProvider::Dispose()
{
    if (_disposed)
    {
        return;
    }
    _disposed = true;
    for (const Runtime::Type type : _serviceInstanceOrder)
    {
        // A copy: a disposal may not change the lists, but it must not be able to invalidate the walk.
        const std::vector<Runtime::ObjectPtr> instances = Slot(type).instances->Objects();
        for (const Runtime::ObjectPtr& instance : instances)
        {
            DisposeInstance(instance);
        }
    }
    for (const auto& [key, instance] : _keyedServiceInstances)
    {
        DisposeInstance(instance);
    }
}

void CorvexServiceProvider::DisposeInstance(const Runtime::ObjectPtr& instance)
{
    auto* disposable = dynamic_cast<Runtime::IDisposable*>(instance.get());
    if (disposable == nullptr)
    {
        return;
    }
    try
    {
        disposable->Dispose();
    }
    catch (...)
    {
        LogToEngine(std::current_exception());
    }
}

void CorvexServiceProvider::ThrowIfDisposed() const
{
    if (_disposed)
    {
        throw Runtime::ObjectDisposedException(PROVIDER_NAME);
    }
}

const Runtime::ObjectPtr* CorvexServiceProvider::FindKeyed(Runtime::Type serviceType,
                                                           const Runtime::ObjectPtr& serviceKey) const
{
    const TypeSlot* slot = FindSlot(serviceType);
    if (slot == nullptr)
    {
        return nullptr;
    }
    for (const size_t position : slot->keyedPositions)
    {
        const auto& [key, instance] = _keyedServiceInstances[position];
        if (key.Key.Equals(serviceKey))
        {
            return &instance;
        }
    }
    return nullptr;
}

const CorvexServiceProvider::TypeSlot*
CorvexServiceProvider::FindResolvedCollection(Runtime::Type collectionType) const
{
    // The element's slot when a collection request has run before and nothing could change its
    // answer: no descriptor registers the collection type itself, none was appended since, and no
    // activation is under way.
    if (collectionType->Shape() == Runtime::CollectionShape::None)
    {
        return nullptr;
    }
    const TypeSlot* element = FindSlot(collectionType->ElementType());
    const TypeSlot* collection = FindSlot(collectionType);
    if (element == nullptr || !element->enumerableActivated || !_circularActivationCheckStack.empty() ||
        (collection != nullptr && !collection->descriptorPositions.empty()) ||
        _indexedDescriptorCount != _descriptors->Count())
    {
        return nullptr;
    }
    return element;
}

CorvexServiceProvider::TypeSlot& CorvexServiceProvider::Slot(Runtime::Type type)
{
    const uint32_t id = type->Id();
    if (id >= _serviceInstances.size())
    {
        _serviceInstances.resize(id + 1);
    }
    return _serviceInstances[id];
}

const CorvexServiceProvider::TypeSlot* CorvexServiceProvider::FindSlot(Runtime::Type type) const
{
    if (type == nullptr || type->Id() >= _serviceInstances.size())
    {
        return nullptr;
    }
    return &_serviceInstances[type->Id()];
}

void CorvexServiceProvider::IndexNewDescriptors()
{
    // The collection only grows, so descriptors are indexed by service type as they appear.
    const size_t count = _descriptors->Count();
    for (; _indexedDescriptorCount < count; ++_indexedDescriptorCount)
    {
        Slot(_descriptors->At(_indexedDescriptorCount)->ServiceType())
            .descriptorPositions.push_back(_indexedDescriptorCount);
    }
}

CorvexServiceProvider::Activation
CorvexServiceProvider::TryActivateSerivce(const ServiceDescriptor& descriptor)
{
    if (descriptor.Instance() != nullptr)
    {
        return {true, descriptor.Instance()};
    }
    Runtime::ObjectPtr instance;
    try
    {
        instance = descriptor.Factory() ? descriptor.Factory()(*this)
                                        : ConstructImplementation(descriptor.ImplementationType());
    }
    catch (...)
    {
        LogToEngine(std::current_exception());
        return {};
    }
    return {instance != nullptr, std::move(instance)};
}

Runtime::ObjectPtr CorvexServiceProvider::ConstructImplementation(Runtime::Type implementationType)
{
    const ActivationPlan plan = GetActivationType(implementationType, true);
    switch (plan.type)
    {
    case ActivationType::None:
        CorvexEngine::DefaultLogger()->LogError("The implementation type '" + implementationType->FullName() +
                                                "' does not have a suitable constructor.");
        return nullptr;
    case ActivationType::DefaultConstructor:
        return plan.constructor->invoke({});
    case ActivationType::CustomConstructor:
        return ActivateServiceWithCustomConstructor(*plan.constructor);
    case ActivationType::ServiceProviderConstructor:
    case ActivationType::KeyedServiceProviderConstructor:
        break;
    }
    const std::array<Runtime::ObjectPtr, 1> arguments{weak_from_this().lock()};
    return plan.constructor->invoke(arguments);
}

Runtime::ObjectPtr
CorvexServiceProvider::ActivateServiceWithCustomConstructor(const Runtime::ConstructorInfo& constructor)
{
    const Runtime::Type providerType = Runtime::TypeOf<IServiceProvider>();
    const Runtime::Type keyedProviderType = Runtime::TypeOf<IKeyedServiceProvider>();
    std::vector<Runtime::ObjectPtr> arguments;
    arguments.reserve(constructor.parameterTypes.size());
    for (const Runtime::Type parameterType : constructor.parameterTypes)
    {
        // This provider always offers keyed lookup, so both provider contracts are answered by it.
        if (parameterType == providerType || parameterType == keyedProviderType)
        {
            arguments.push_back(weak_from_this().lock());
        }
        else
        {
            arguments.push_back(GetService(parameterType));
        }
    }
    return constructor.invoke(arguments);
}

Runtime::ObjectPtr CorvexServiceProvider::ActivateService(Runtime::Type serviceType,
                                                          const Runtime::ObjectPtr& serviceKey)
{
    if (std::find(_circularActivationCheckStack.begin(), _circularActivationCheckStack.end(), serviceType) !=
        _circularActivationCheckStack.end())
    {
        throw Runtime::InvalidOperationException("A circular dependency was detected for service type '" +
                                                 serviceType->FullName() + "'.");
    }
    const CircularCheckScope scope(_circularActivationCheckStack, serviceType);
    // Indexed access throughout: activations may append descriptors and grow the slot table.
    for (size_t n = 0;; ++n)
    {
        IndexNewDescriptors();
        const auto& positions = Slot(serviceType).descriptorPositions;
        if (n >= positions.size())
        {
            break;
        }
        const ServiceDescriptorPtr descriptor = _descriptors->At(positions[n]);
        if (!Runtime::ObjectEquals(descriptor->ServiceKey(), serviceKey))
        {
            continue;
        }
        Activation activation = TryActivateSerivce(*descriptor);
        if (!activation.succeeded)
        {
            continue;
        }
        _activatedDescriptors.insert(descriptor.get());
        if (descriptor->IsKeyedService())
        {
            RegisterKeyedService(serviceType, descriptor->ServiceKey(), activation.instance);
        }
        else
        {
            RegisterService(serviceType, activation.instance);
        }
        return activation.instance;
    }
    if (serviceKey != nullptr || serviceType->Shape() == Runtime::CollectionShape::None)
    {
        return nullptr;
    }
    return ActivateEnumerable(serviceType->ElementType());
}

Runtime::ObjectPtr CorvexServiceProvider::ActivateEnumerable(Runtime::Type elementType)
{
    if (Slot(elementType).enumerableActivated)
    {
        return Slot(elementType).instanceList;
    }
    const CircularCheckScope scope(_circularActivationCheckStack, elementType);
    for (size_t n = 0;; ++n)
    {
        IndexNewDescriptors();
        const auto& positions = Slot(elementType).descriptorPositions;
        if (n >= positions.size())
        {
            break;
        }
        const ServiceDescriptorPtr descriptor = _descriptors->At(positions[n]);
        if (descriptor->IsKeyedService() || _activatedDescriptors.contains(descriptor.get()))
        {
            continue;
        }
        // A failure here was logged by the activation; the descriptor is simply left out.
        Activation activation = TryActivateSerivce(*descriptor);
        if (activation.succeeded)
        {
            _activatedDescriptors.insert(descriptor.get());
            RegisterService(elementType, activation.instance);
        }
    }
    Slot(elementType).enumerableActivated = true;
    return Slot(elementType).instanceList;
}

} // namespace Dunmarrow::Corvex
