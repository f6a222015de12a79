#pragma once

#include "corvex/configuration/configuration.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Dunmarrow::Corvex::Configuration
{

/// Collects configuration values; `Build` takes a copy, so later changes do not reach a configuration
/// already built.
class IConfigurationBuilder
{
public:
    using PropertyMap = std::unordered_map<std::string, Runtime::ObjectPtr>;

    virtual ~IConfigurationBuilder() = default;
    /// Scratch values for the configuration steps; created empty on first read and not copied into
    /// the configuration.
    virtual PropertyMap& Properties() = 0;
    /// Adds or replaces the value under `key`, so the last step that sets a key wins.
    virtual IConfigurationBuilder& Set(const std::string& key, Runtime::ObjectPtr value) = 0;
    virtual std::shared_ptr<IConfiguration> Build() = 0;

    /// Sets a text value; an absent text stores an absent value, which reads as a missing key.
    IConfigurationBuilder& Set(const std::string& key, const std::optional<std::string>& text)
    {
        return Set(key, text.has_value() ? Runtime::Box(*text) : nullptr);
    }
    IConfigurationBuilder& Set(const std::string& key, const char* text)
    {
        return Set(key, Runtime::Box(text));
    }
};

/// The builder the framework's `Build` starts from.
class DefaultConfigurationBuilder final : public IConfigurationBuilder
{
public:
    using IConfigurationBuilder::Set;
    PropertyMap& Properties() override;
    IConfigurationBuilder& Set(const std::string& key, Runtime::ObjectPtr value) override;
    std::shared_ptr<IConfiguration> Build() override;

private:
    std::unordered_map<std::string, Runtime::ObjectPtr> _values;
    std::unique_ptr<PropertyMap> _properties;
};

} // namespace Dunmarrow::Corvex::Configuration
