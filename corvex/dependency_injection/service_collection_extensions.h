#pragma once

#include "corvex/configuration/option.h"
#include "corvex/dependency_injection/service_collection.h"

#include <functional>
#include <memory>
#include <utility>

namespace Dunmarrow::Corvex
{

/// Appends a singleton of `TService` with a ready instance.
template <typename TService, typename T>
void AddSingleton(IServiceCollection& services, const std::shared_ptr<T>& instance)
{
    services.Add(ServiceDescriptor::Singleton<TService>(instance));
}

/// Appends a singleton of `TService` made by `factory` (provider → `std::shared_ptr`).
template <typename TService, typename F>
requires std::invocable<F&, IServiceProvider&>
void AddSingleton(IServiceCollection& services, F factory)
{
    services.Add(ServiceDescriptor::Singleton<TService>(std::move(factory)));
}

/// Appends a singleton of `TService` constructed as `TImplementation`.
template <typename TService, typename TImplementation> void AddSingleton(IServiceCollection& services)
{
    services.Add(ServiceDescriptor::Singleton<TService, TImplementation>());
}

/// The try-add forms register only when `TService` has no registration yet.
template <typename TService, typename T>
void TryAddSingleton(IServiceCollection& services, const std::shared_ptr<T>& instance)
{
    services.TryAdd(ServiceDescriptor::Singleton<TService>(instance));
}

template <typename TService, typename F>
requires std::invocable<F&, IServiceProvider&>
void TryAddSingleton(IServiceCollection& services, F factory)
{
    services.TryAdd(ServiceDescriptor::Singleton<TService>(std::move(factory)));
}

template <typename TService, typename TImplementation = TService>
void TryAddSingleton(IServiceCollection& services)
{
    services.TryAdd(ServiceDescriptor::Singleton<TService, TImplementation>());
}

/// Registers `IOption<TOption>` (as a try-add, so only the first call for an option type counts): on
/// first request a fresh `TOption` is passed to `configure` and wrapped in an `Option<TOption>`.
template <typename TOption>
void Configure(IServiceCollection& services, std::function<void(TOption&)> configure)
{
    TryAddSingleton<Configuration::IOption<TOption>>(
        services,
        [configure = std::move(configure)](IServiceProvider&)
        {
            TOption option{};
            configure(option);
            return std::make_shared<Configuration::Option<TOption>>(std::move(option));
        });
}

} // namespace Dunmarrow::Corvex
