#include "corvex/configuration/configuration_exception.h"

#include <utility>

namespace Dunmarrow::Corvex::Configuration
{

ConfigurationException::ConfigurationException(std::shared_ptr<const IConfiguration> configuration)
    : ConfigurationException(
          std::move(configuration),
          "Exception of type 'Dunmarrow.Corvex.Configuration.ConfigurationException' was thrown.")
{
}

ConfigurationException::ConfigurationException(std::shared_ptr<const IConfiguration> configuration,
                                               std::string message, std::exception_ptr innerException)
    : Runtime::Exception(std::move(message)), _configuration(std::move(configuration)),
      _innerException(std::move(innerException))
{
}

} // namespace Dunmarrow::Corvex::Configuration
