#pragma once

#include "corvex/hosting/corvex_host_base.h"
#include "engine/core/component.h"

#include <functional>
#include <memory>

namespace ProjectTarn::Corvex
{

/// Carries a framework host into a scene: the component's `Awake` runs the host's start-up, its
/// `OnDestroy` the host's tear-down, and the host dies with the component. The concrete host comes from
/// a factory, so that a copy of the component (a template copy) gets a fresh host of the same kind.
class CorvexHostComponent final : public Engine::ComponentBase<CorvexHostComponent>
{
public:
    using HostFactory = std::function<std::unique_ptr<Dunmarrow::Corvex::CorvexHostBase>()>;

    /// A factory of default-constructed `THost`s.
    template <typename THost> static HostFactory FactoryOf()
    {
        return [] { return std::make_unique<THost>(); };
    }

    /// Makes the host at once and resets it, so that it has its default name; the scene can rename it
    /// and listen to it before `Awake`. An empty factory fails with an argument-null error naming
    /// `hostFactory`, one that makes no host with an invalid-operation error.
    explicit CorvexHostComponent(HostFactory hostFactory);
    /// A fresh host from the same factory with the same `Name`. Listeners of the original's
    /// `OnInitialized` stay with the original: they are bound to its receivers.
    CorvexHostComponent(const CorvexHostComponent& other);
    CorvexHostComponent& operator=(const CorvexHostComponent&) = delete;
    ~CorvexHostComponent() override;

    Dunmarrow::Corvex::CorvexHostBase& Host() const { return *_host; }
    /// The host as the subclass the factory makes, or null when it is another one.
    template <typename THost> THost* HostAs() const { return dynamic_cast<THost*>(_host.get()); }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::unique_ptr<Dunmarrow::Corvex::CorvexHostBase> MakeHost(const HostFactory& hostFactory);

    HostFactory _hostFactory;
    std::unique_ptr<Dunmarrow::Corvex::CorvexHostBase> _host;
};

} // namespace ProjectTarn::Corvex
