#pragma once

#include "corvex-playfab/playfab_defaults.h"
#include "corvex/configuration/configuration.h"
#include "corvex/dependency_injection/service_collection_extensions.h"

#include <memory>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

/// Registers option `T` (first registration wins), bound from the package's key ("playfab") of
/// `configuration` when the option is first built. A key without a provider for `T` then throws
/// `ConfigurationException`.
template <typename T>
void ConfigurePlayFabOption(IServiceCollection& services,
                            std::shared_ptr<Configuration::IConfiguration> configuration)
{
    Configure<T>(services, [configuration = std::move(configuration)](T& option)
                 { configuration->Bind(std::string(PlayFabDefaults::SettingsKey), option); });
}

} // namespace Dunmarrow::Corvex::PlayFab
