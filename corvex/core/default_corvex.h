#pragma once

#include "corvex/core/corvex_object.h"
#include "corvex/dependency_injection/corvex_service_provider.h"

#include <memory>

namespace Dunmarrow::Corvex
{

/// The framework object the builder makes: one `CorvexServiceProvider` over the builder's collection,
/// answering `ICorvex` requests with this object. Disposing it disposes the provider.
class DefaultCorvex final : public Runtime::Object, public ICorvex
{
public:
    using RuntimeType =
        Runtime::TypeDescription<DefaultCorvex, Runtime::Bases<ICorvex, Runtime::IDisposable>>;

    /// A new framework object whose provider shares `services`.
    static std::shared_ptr<DefaultCorvex> Create(std::shared_ptr<IServiceCollection> services);

    IKeyedServiceProvider& Services() override { return *_serviceProvider; }
    void Dispose() override { _serviceProvider->Dispose(); }

private:
    struct CreationToken
    {
    };

public:
    explicit DefaultCorvex(CreationToken) {}

private:
    std::shared_ptr<CorvexServiceProvider> _serviceProvider;
};

} // namespace Dunmarrow::Corvex
