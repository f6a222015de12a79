#include "corvex/configuration/configuration_builder.h"

#include "corvex/configuration/default_configuration.h"

#include <utility>

namespace Dunmarrow::Corvex::Configuration
{

IConfigurationBuilder::PropertyMap& DefaultConfigurationBuilder::Properties()
{
    if (_properties == nullptr)
    {
        _properties = std::make_unique<PropertyMap>();
    }
    return *_properties;
}

IConfigurationBuilder& DefaultConfigurationBuilder::Set(const std::string& key, Runtime::ObjectPtr value)
{
    _values[key] = std::move(value);
    return *this;
}

std::shared_ptr<IConfiguration> DefaultConfigurationBuilder::Build()
{
    return std::make_shared<DefaultConfiguration>(_values);
}

} // namespace Dunmarrow::Corvex::Configuration
