#include "corvex/builder/corvex_builder_context.h"

#include <utility>

namespace Dunmarrow::Corvex
{

CorvexBuilderContext::CorvexBuilderContext(std::shared_ptr<Configuration::IConfiguration> configuration,
                                           std::shared_ptr<ICorvexEnvironment> environment)
    : _configuration(std::move(configuration)), _environment(std::move(environment))
{
}

CorvexBuilderContext::CorvexBuilderContext(std::shared_ptr<Configuration::IConfiguration> configuration,
                                           std::shared_ptr<ICorvexEnvironment> environment,
                                           PropertyMap properties)
    : _configuration(std::move(configuration)), _environment(std::move(environment)),
      _properties(std::make_unique<PropertyMap>(std::move(properties)))
{
}

CorvexBuilderContext::PropertyMap& CorvexBuilderContext::Properties()
{
    if (_properties == nullptr)
    {
        _properties = std::make_unique<PropertyMap>();
    }
    return *_properties;
}

} // namespace Dunmarrow::Corvex
