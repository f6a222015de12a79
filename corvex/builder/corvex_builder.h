#pragma once

#include "corvex/builder/corvex_builder_context.h"
#include "corvex/configuration/configuration_builder.h"
#include "corvex/core/corvex_object.h"
#include "corvex/dependency_injection/service_collection.h"

#include <functional>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex
{

/// Collects configuration steps and services steps and turns them into a framework object.
class ICorvexBuilder
{
public:
    using ConfigurationStep = std::function<void(Configuration::IConfigurationBuilder&)>;
    using ServicesStep = std::function<void(CorvexBuilderContext&, IServiceCollection&)>;

    virtual ~ICorvexBuilder() = default;
    /// Runs every step in the order added and returns the framework object; a failing step's error
    /// propagates.
    virtual std::shared_ptr<ICorvex> Build() = 0;
    virtual ICorvexBuilder& ConfigureCorvexConfiguration(ConfigurationStep step) = 0;
    virtual ICorvexBuilder& ConfigureServices(ServicesStep step) = 0;
    /// The builder's text form, for messages.
    virtual std::string ToString() const = 0;
};

} // namespace Dunmarrow::Corvex
