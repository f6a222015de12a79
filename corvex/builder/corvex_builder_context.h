#pragma once

#include "corvex/configuration/configuration.h"
#include "corvex/environment/corvex_environment.h"
#include "runtime/boxed.h"

#include <memory>
#include <unordered_map>

namespace Dunmarrow::Corvex
{

/// What every services step of the builder is handed: the built configuration and environment, and a
/// scratch map for the steps.
class CorvexBuilderContext
{
public:
    struct KeyHash
    {
        size_t operator()(const Runtime::ObjectPtr& key) const { return Runtime::ObjectHash(key); }
    };
    struct KeyEqual
    {
        bool operator()(const Runtime::ObjectPtr& left, const Runtime::ObjectPtr& right) const
        {
            return Runtime::ObjectEquals(left, right);
        }
    };
    using PropertyMap = std::unordered_map<Runtime::ObjectPtr, Runtime::ObjectPtr, KeyHash, KeyEqual>;

    CorvexBuilderContext(std::shared_ptr<Configuration::IConfiguration> configuration,
                         std::shared_ptr<ICorvexEnvironment> environment);
    CorvexBuilderContext(std::shared_ptr<Configuration::IConfiguration> configuration,
                         std::shared_ptr<ICorvexEnvironment> environment, PropertyMap properties);

    const std::shared_ptr<Configuration::IConfiguration>& Configuration() const { return _configuration; }
    const std::shared_ptr<ICorvexEnvironment>& Environment() const { return _environment; }
    /// Created empty on first read unless the constructor was given a map.
    PropertyMap& Properties();

private:
    std::shared_ptr<Configuration::IConfiguration> _configuration;
    std::shared_ptr<ICorvexEnvironment> _environment;
    std::unique_ptr<PropertyMap> _properties;
};

} // namespace Dunmarrow::Corvex
