#pragma once

#include "corvex/builder/corvex_builder.h"

#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex
{

/// The builder of `Corvex::CreateDefaultBuilder`.
class DefaultCorvexBuilder final : public Runtime::Object, public ICorvexBuilder
{
public:
    using RuntimeType = Runtime::TypeDescription<DefaultCorvexBuilder, Runtime::Bases<ICorvexBuilder>>;

    DefaultCorvexBuilder();

    /// Builds the configuration, then the environment from it (throws `ConfigurationException` for a
    /// platform text that names no platform), runs the services steps, adds the environment as a
    /// service unless one is registered, and returns a `DefaultCorvex` over the collection. A second
    /// `Build` runs every step again on the same collection.
    std::shared_ptr<ICorvex> Build() override;
    ICorvexBuilder& ConfigureCorvexConfiguration(ConfigurationStep step) override;
    ICorvexBuilder& ConfigureServices(ServicesStep step) override;
    std::string ToString() const override;

private:
    std::shared_ptr<ServiceCollection> _services;
    std::vector<ConfigurationStep> _configurationConfigureDelegates;
    std::vector<ServicesStep> _serviceConfigureDelegates;
};

} // namespace Dunmarrow::Corvex
