#include "corvex/core/corvex.h"

#include "corvex/builder/corvex_builder_extensions.h"
#include "corvex/builder/default_corvex_builder.h"
#include "corvex/hosting/corvex_engine.h"
#include "corvex/storage/storage_extensions.h"
#include "runtime/errors.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex
{

namespace
{

struct Registry
{
    std::unordered_map<std::string, std::shared_ptr<ICorvex>> byName;
    std::vector<std::pair<std::string, const ICorvex*>> inOrder;
};

Registry& TheRegistry()
{
    // Never destroyed: framework objects live for the life of the process, and disposing them during
    // static destruction would run services after the engine is gone.
    static auto* s_registry = new Registry();
    return *s_registry;
}

} // namespace

std::shared_ptr<ICorvexBuilder> Corvex::CreateDefaultBuilder(bool createEmpty)
{
    auto builder = std::make_shared<DefaultCorvexBuilder>();
    if (createEmpty)
    {
        return builder;
    }
    UseDefaultSettings(*builder);
    UseTitleId(*builder, GetApplicationTitleId());
    UsePersistentDataContentRoot(*builder);
    Storage::UseLocalFileStorage(*builder);
    UseApplicationPlatform(*builder);
    return builder;
}

std::shared_ptr<ICorvex> Corvex::Get(const std::string& name)
{
    const auto& byName = TheRegistry().byName;
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

bool Corvex::TryGet(const std::string& name, std::shared_ptr<ICorvex>& corvex)
{
    corvex = Get(name);
    return corvex != nullptr;
}

bool Corvex::Register(const std::string& name, std::shared_ptr<ICorvex> corvex)
{
    if (corvex == nullptr)
    {
        throw Runtime::ArgumentNullException("corvex");
    }
    Registry& registry = TheRegistry();
    if (registry.byName.contains(name))
    {
        CorvexEngine::DefaultLogger()->LogError("Corvex with name '" + name + "' already registered.");
        return false;
    }
    registry.inOrder.emplace_back(name, corvex.get());
    registry.byName.emplace(name, std::move(corvex));
    return true;
}

std::optional<std::string> Corvex::GetName(const ICorvex* corvex)
{
    if (corvex == nullptr)
    {
        return std::nullopt;
    }
    for (const auto& [name, registered] : TheRegistry().inOrder)
    {
        if (registered == corvex)
        {
            return name;
        }
    }
    return std::nullopt;
}

} // namespace Dunmarrow::Corvex
