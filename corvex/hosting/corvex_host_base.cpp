#include "corvex/hosting/corvex_host_base.h"

#include "corvex/builder/corvex_builder_extensions.h"
#include "corvex/core/corvex.h"
#include "corvex/core/corvex_extensions.h"
#include "corvex/hosting/corvex_engine.h"
#include "runtime/fire_and_forget.h"

namespace Dunmarrow::Corvex
{

namespace
{
// Inside the host, `Corvex` names its framework object; the registry goes by another name.
using CorvexRegistry = Corvex;
} // namespace

CorvexHostBase::CorvexHostBase() : _alive(std::make_shared<bool>(true)) {}

CorvexHostBase::~CorvexHostBase() = default;

CorvexHostBase::InitializedEvent& CorvexHostBase::OnInitialized()
{
    if (_onInitialized == nullptr)
    {
        _onInitialized = std::make_unique<InitializedEvent>();
    }
    return *_onInitialized;
}

void CorvexHostBase::Awake()
{
    Runtime::Forget(StartAsync(), "Corvex host start-up");
}

void CorvexHostBase::OnDestroy()
{
    if (_destroyCts.has_value())
    {
        _destroyCts->Cancel();
        _destroyCts->Dispose();
    }
}

void CorvexHostBase::Reset()
{
    SetName(GetDefaultName());
}

std::shared_ptr<ICorvexBuilder> CorvexHostBase::CreateCorvexBuilder()
{
    return CorvexRegistry::CreateDefaultBuilder();
}

void CorvexHostBase::ConfigureCorvexConfiguration(Configuration::IConfigurationBuilder&) {}

Runtime::Task<> CorvexHostBase::OnHostInitializedAsync(std::string, std::shared_ptr<ICorvex>, bool)
{
    return Runtime::Task<>::CompletedTask();
}

Runtime::CancellationToken CorvexHostBase::DestroyToken()
{
    if (!_destroyCts.has_value())
    {
        _destroyCts.emplace();
    }
    return _destroyCts->Token();
}

Runtime::Task<> CorvexHostBase::StartAsync()
{
    const std::weak_ptr<bool> alive = _alive;
    const std::string name = Name();
    bool isFirstInitialization = false;
    std::shared_ptr<ICorvex> corvex;
    if (!CorvexRegistry::TryGet(name, corvex))
    {
        const std::shared_ptr<ICorvexBuilder> builder = CreateCorvexBuilder();
        if (builder == nullptr)
        {
            CorvexEngine::DefaultLogger()->LogError("Corvex builder for '" + name + "' is null.");
            co_return;
        }
        ConfigureCorvexBuilder(*builder);
        corvex = TryUseDefaultServices(*builder).Build();
        if (corvex == nullptr)
        {
            CorvexEngine::DefaultLogger()->LogError("Corvex built with " + builder->ToString() + " is null.");
            co_return;
        }
        CorvexRegistry::Register(name, corvex);
        co_await InitializeAsync(corvex, DestroyToken());
        if (alive.expired())
        {
            co_return;
        }
        isFirstInitialization = true;
    }
    _corvex = corvex;
    co_await OnHostInitializedAsync(name, corvex, isFirstInitialization);
    if (alive.expired())
    {
        co_return;
    }
    if (_onInitialized != nullptr)
    {
        _onInitialized->Invoke(HostInitializationEventArgs(name, corvex, isFirstInitialization));
    }
}

} // namespace Dunmarrow::Corvex
