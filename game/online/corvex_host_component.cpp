#include "game/online/corvex_host_component.h"

#include "runtime/errors.h"

#include <utility>

namespace ProjectTarn::Corvex
{

CorvexHostComponent::CorvexHostComponent(HostFactory hostFactory)
    : _hostFactory(std::move(hostFactory)), _host(MakeHost(_hostFactory))
{
    // Our scene set-up stands in for the editor, which resets a component when it is added.
    _host->Reset();
}

CorvexHostComponent::CorvexHostComponent(const CorvexHostComponent& other)
    : ComponentBase(other), _hostFactory(other._hostFactory), _host(MakeHost(_hostFactory))
{
    _host->SetName(other._host->Name());
}

CorvexHostComponent::~CorvexHostComponent() = default;

void CorvexHostComponent::Awake()
{
    _host->Awake();
}

void CorvexHostComponent::OnDestroy()
{
    _host->OnDestroy();
}

std::unique_ptr<Dunmarrow::Corvex::CorvexHostBase>
CorvexHostComponent::MakeHost(const HostFactory& hostFactory)
{
    if (!hostFactory)
    {
        throw Runtime::ArgumentNullException("hostFactory");
    }
    std::unique_ptr<Dunmarrow::Corvex::CorvexHostBase> host = hostFactory();
    if (host == nullptr)
    {
        throw Runtime::InvalidOperationException("The host factory made no host.");
    }
    return host;
}

} // namespace ProjectTarn::Corvex
