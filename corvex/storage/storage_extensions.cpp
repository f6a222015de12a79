#include "corvex/storage/storage_extensions.h"

#include "corvex/builder/corvex_builder_context.h"
#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/dependency_injection/service_provider_extensions.h"
#include "corvex/storage/local_file_storage.h"

namespace Dunmarrow::Corvex::Storage
{
namespace
{

auto Factory(bool useEncryption)
{
    return [useEncryption](IServiceProvider& provider)
    {
        return std::make_shared<LocalFileStorage>(GetService<ICorvexEnvironment>(provider),
                                                  GetService<Logging::ILoggerFactory>(provider),
                                                  useEncryption);
    };
}

} // namespace

ICorvexBuilder& UseLocalFileStorage(ICorvexBuilder& builder)
{
    return builder.ConfigureServices(
        [](CorvexBuilderContext& context, IServiceCollection& services)
        { AddLocalFileStorage(services, context.Environment()->IsProduction()); });
}

void AddLocalFileStorage(IServiceCollection& services, bool useEncryption)
{
    AddSingleton<ILocalStorage>(services, Factory(useEncryption));
}

void TryAddLocalFileStorage(IServiceCollection& services, bool useEncryption)
{
    TryAddSingleton<ILocalStorage>(services, Factory(useEncryption));
}

} // namespace Dunmarrow::Corvex::Storage
