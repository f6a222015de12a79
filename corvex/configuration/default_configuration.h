#pragma once

#include "corvex/configuration/configuration.h"

#include <string>
#include <unordered_map>

namespace Dunmarrow::Corvex::Configuration
{

/// A configuration over its own copy of a key/value map (ordinal, case-sensitive keys).
class DefaultConfiguration final : public Runtime::Object, public IConfiguration
{
public:
    using RuntimeType = Runtime::TypeDescription<DefaultConfiguration, Runtime::Bases<IConfiguration>>;
    using ValueMap = std::unordered_map<std::string, Runtime::ObjectPtr>;

    DefaultConfiguration() = default;
    explicit DefaultConfiguration(ValueMap values) : _values(std::move(values)) {}

    using IConfiguration::GetValue;
    Runtime::ObjectPtr GetValue(const std::string& key) const override;
    /// Adds or replaces the value under `key`.
    void SetValue(const std::string& key, Runtime::ObjectPtr value);

private:
    ValueMap _values;
};

} // namespace Dunmarrow::Corvex::Configuration
