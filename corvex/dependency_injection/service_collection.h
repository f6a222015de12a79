#pragma once

#include "corvex/dependency_injection/service_descriptor.h"

#include <cstddef>
#include <vector>

namespace Dunmarrow::Corvex
{

/// The ordered list of registrations. Order matters: the first descriptor that activates wins a
/// single-service request, and collection requests follow list order. Descriptors are only ever
/// appended.
class IServiceCollection
{
public:
    using const_iterator = std::vector<ServiceDescriptorPtr>::const_iterator;

    virtual ~IServiceCollection() = default;
    virtual size_t Count() const = 0;
    virtual const ServiceDescriptorPtr& At(size_t index) const = 0;
    /// Appends `descriptor`; an absent one throws `ArgumentNullException`.
    virtual void Add(ServiceDescriptorPtr descriptor) = 0;
    virtual const_iterator begin() const = 0;
    virtual const_iterator end() const = 0;

    /// Whether any descriptor, keyed or not, has `serviceType`; false for an absent type.
    bool ContainsService(Runtime::Type serviceType) const;
    /// Appends `descriptor` unless its service type already has a registration.
    void TryAdd(ServiceDescriptorPtr descriptor);
    /// Appends `descriptor` unless one with the same service type, implementation type and key is
    /// there. Throws `ArgumentException` when its implementation type is the root object type or the
    /// service type itself, since such entries could not be told apart.
    void TryAddEnumerable(ServiceDescriptorPtr descriptor);
};

/// The plain list of registrations.
class ServiceCollection final : public Runtime::Object, public IServiceCollection
{
public:
    using RuntimeType = Runtime::TypeDescription<ServiceCollection, Runtime::Bases<IServiceCollection>>;

    size_t Count() const override { return _descriptors.size(); }
    const ServiceDescriptorPtr& At(size_t index) const override { return _descriptors.at(index); }
    void Add(ServiceDescriptorPtr descriptor) override;
    const_iterator begin() const override { return _descriptors.begin(); }
    const_iterator end() const override { return _descriptors.end(); }

private:
    std::vector<ServiceDescriptorPtr> _descriptors;
};

} // namespace Dunmarrow::Corvex
