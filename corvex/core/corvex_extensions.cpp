#include "corvex/core/corvex_extensions.h"

#include "corvex/core/corvex.h"
#include "corvex/core/corvex_lifetime.h"
#include "corvex/hosting/corvex_engine.h"

namespace Dunmarrow::Corvex
{

std::string GetCorvexNameOrDefault(const ICorvex& corvex, const std::string& defaultName)
{
    return Corvex::GetName(&corvex).value_or(defaultName);
}

Runtime::Task<> InitializeAsync(std::shared_ptr<ICorvex> corvex, Runtime::CancellationToken cancellationToken)
{
    const std::shared_ptr<ICorvexLifetime> lifetime = GetService<ICorvexLifetime>(*corvex);
    if (lifetime != nullptr && lifetime->IsInitialized())
    {
        co_return;
    }
    if (lifetime == nullptr)
    {
        CorvexEngine::DefaultLogger()->LogWarning("Corvex '" +
                                                  GetCorvexNameOrDefault(*corvex, "<unregistered>") +
                                                  "' does not have a lifetime service. Services may be "
                                                  "initialized multiple times.");
        co_return;
    }
    co_await lifetime->WaitForInitializationAsync(cancellationToken);
}

Runtime::Task<> ShutdownAsync(std::shared_ptr<ICorvex> corvex, Runtime::CancellationToken cancellationToken)
{
    const std::shared_ptr<ICorvexLifetime> lifetime = GetService<ICorvexLifetime>(*corvex);
    if (lifetime != nullptr && lifetime->IsInitialized())
    {
        co_await lifetime->WaitForShutdownAsync(cancellationToken);
    }
    corvex->Dispose();
}

} // namespace Dunmarrow::Corvex
