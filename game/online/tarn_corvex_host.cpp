#include "game/online/tarn_corvex_host.h"

#include "corvex-playfab/client/backend_static_client.h"
#include "corvex-playfab/client/curl_multi_transport.h"
#include "game/online/tarn_framework_host.h"

#include <utility>

namespace ProjectTarn::Corvex
{

TarnCorvexHost::TarnCorvexHost() : _host(std::make_unique<FrameworkHost>())
{
    // Our scene set-up stands in for the editor, which resets a component when it is added.
    _host->Reset();
}

TarnCorvexHost::TarnCorvexHost(const TarnCorvexHost& other)
    : ComponentBase(other), _host(std::make_unique<FrameworkHost>())
{
    _host->SetName(other.Name());
    _host->OnLoginCompleted() = other._host->OnLoginCompleted();
}

TarnCorvexHost::~TarnCorvexHost() = default;

const std::string& TarnCorvexHost::Name() const
{
    return _host->Name();
}

void TarnCorvexHost::SetName(std::string name)
{
    _host->SetName(std::move(name));
}

Runtime::Event<bool>& TarnCorvexHost::OnLoginCompleted()
{
    return _host->OnLoginCompleted();
}

void TarnCorvexHost::Awake()
{
    _host->Awake();
}

void TarnCorvexHost::OnDestroy()
{
    _host->OnDestroy();
}

void TarnCorvexHost::OnApplicationFocus(bool focus)
{
    FrameworkHost::OnApplicationFocus(focus);
}

void TarnCorvexHost::ReportAdActivity(AdPlacement placement, AdActivity activity)
{
    FrameworkHost::ReportAdActivity(placement, activity);
}

void TarnCorvexHost::LogCustomEvent(const std::string& eventName,
                                    const std::map<std::string, CustomEventValue>& parameters)
{
    FrameworkHost::LogCustomEvent(eventName, parameters);
}

const std::string& TarnCorvexHost::PlayerId()
{
    return FrameworkHost::PlayerId();
}

bool TarnCorvexHost::IsLoggedIn()
{
    return !PlayerId().empty();
}

bool TarnCorvexHost::IsDevTestBuild()
{
    return FrameworkHost::IsDevTestBuild();
}

void TarnCorvexHost::SetIsDevTestBuild(bool isDevTestBuild)
{
    FrameworkHost::SetIsDevTestBuild(isDevTestBuild);
}

void TarnCorvexHost::UseBackend(const std::string& endpoint, const std::string& titleId)
{
    auto& settings = Dunmarrow::Corvex::PlayFab::BackendStaticClient::Settings();
    settings.Endpoint = endpoint;
    settings.TitleId = titleId;
}

size_t TarnCorvexHost::BackendRequestsInFlight()
{
    return Dunmarrow::Corvex::PlayFab::CurlMultiTransport::Shared().ActiveCount();
}

} // namespace ProjectTarn::Corvex
