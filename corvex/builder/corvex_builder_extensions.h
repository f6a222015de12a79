#pragma once

#include "corvex/builder/corvex_builder.h"
#include "corvex/core/corvex_lifetime.h"
#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/environment/runtime_platform.h"

#include <string>

namespace Dunmarrow::Corvex
{

/// Services step: the framework's lifetime service is `TLifetime`.
template <typename TLifetime> ICorvexBuilder& ConfigureLifetime(ICorvexBuilder& builder)
{
    return builder.ConfigureServices([](CorvexBuilderContext&, IServiceCollection& services)
                                     { AddSingleton<ICorvexLifetime, TLifetime>(services); });
}

/// `UseTitleId` with the application's title id.
ICorvexBuilder& UseApplicationTitleId(ICorvexBuilder& builder);
/// Configuration step: the content root is the engine's persistent data folder.
ICorvexBuilder& UsePersistentDataContentRoot(ICorvexBuilder& builder);
/// Configuration step: the platform's name.
ICorvexBuilder& UsePlatform(ICorvexBuilder& builder, RuntimePlatform platform);
/// `UsePlatform` with the engine's current platform.
ICorvexBuilder& UseApplicationPlatform(ICorvexBuilder& builder);
ICorvexBuilder& UseTitleId(ICorvexBuilder& builder, std::string titleId);
ICorvexBuilder& UseEnvironment(ICorvexBuilder& builder, std::string environment);
/// `UseEnvironment` with "Development" in a development build, else "Production".
ICorvexBuilder& UseDevModeAsEnvironment(ICorvexBuilder& builder);
ICorvexBuilder& UseContentRoot(ICorvexBuilder& builder, std::string contentRootPath);
/// `ConfigureLifetime` with `EngineLifetime`.
ICorvexBuilder& UseEngineLifetime(ICorvexBuilder& builder);
/// Configuration step: "corvex" holds the shared general settings asset, and the environment is the
/// asset's environment name.
ICorvexBuilder& UseGeneralProjectSettings(ICorvexBuilder& builder);
/// Configuration step: "purchasing" holds the shared purchasing settings asset.
ICorvexBuilder& UsePurchasingProjectSettings(ICorvexBuilder& builder);
/// The default settings: general project settings, purchasing project settings, then a services step
/// that configures the options bound from them.
ICorvexBuilder& UseDefaultSettings(ICorvexBuilder& builder);
/// Services step: the default services, each only where nothing is registered yet.
ICorvexBuilder& TryUseDefaultServices(ICorvexBuilder& builder);

/// Configures the purchasing option from the settings under "purchasing", then the logging and analytics
/// options from the settings under "corvex".
void ConfigureDefaultSettings(CorvexBuilderContext& context, IServiceCollection& services);
/// Try-adds the lifetime, the local clock, the engine's log output as handler provider, the default
/// logger, the default logger factory and the local file storage (encrypted in production).
void TryConfigureDefaultServices(CorvexBuilderContext& context, IServiceCollection& services);

/// The application's title id: the 128-bit hash of its bundle identifier (on the platforms that have
/// one) or of its product name, as 32 hexadecimal digits. Stable for one installed application.
std::string GetApplicationTitleId();

} // namespace Dunmarrow::Corvex
