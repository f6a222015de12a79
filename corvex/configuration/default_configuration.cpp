#include "corvex/configuration/default_configuration.h"

#include <utility>

namespace Dunmarrow::Corvex::Configuration
{

void IConfiguration::ThrowInvalidCast(const Runtime::ObjectPtr& value, Runtime::Type target)
{
    throw Runtime::InvalidCastException(Runtime::CastFailureMessage(*value, target));
}

Runtime::ObjectPtr DefaultConfiguration::GetValue(const std::string& key) const
{
    const auto found = _values.find(key);
    return found != _values.end() ? found->second : nullptr;
}

void DefaultConfiguration::SetValue(const std::string& key, Runtime::ObjectPtr value)
{
    _values[key] = std::move(value);
}

} // namespace Dunmarrow::Corvex::Configuration
