#pragma once

#include "runtime/errors.h"

#include <exception>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex::Configuration
{

class IConfiguration;

/// The configuration lacks what a caller needs, or holds something it cannot use.
class ConfigurationException : public Runtime::Exception
{
public:
    explicit ConfigurationException(std::shared_ptr<const IConfiguration> configuration);
    ConfigurationException(std::shared_ptr<const IConfiguration> configuration, std::string message,
                           std::exception_ptr innerException = nullptr);

    /// The configuration concerned; may be absent.
    const std::shared_ptr<const IConfiguration>& Configuration() const noexcept { return _configuration; }
    const std::exception_ptr& InnerException() const noexcept { return _innerException; }
    std::string_view TypeName() const noexcept override { return "ConfigurationException"; }

private:
    std::shared_ptr<const IConfiguration> _configuration;
    std::exception_ptr _innerException;
};

} // namespace Dunmarrow::Corvex::Configuration
