#include "corvex/environment/corvex_environment.h"

#include "corvex/core/string_compare.h"

#include <utility>

namespace Dunmarrow::Corvex
{

bool ICorvexEnvironment::IsEnvironment(const std::optional<std::string_view>& name) const
{
    const auto& current = EnvironmentName();
    if (!current.has_value() || !name.has_value())
    {
        return current.has_value() == name.has_value();
    }
    return EqualsOrdinalIgnoreCase(*current, *name);
}

DefaultEnvironment::DefaultEnvironment(std::optional<std::string> titleId,
                                       std::optional<std::string> contentRootPath,
                                       std::optional<std::string> environmentName, RuntimePlatform platform)
    : _titleId(std::move(titleId)), _contentRootPath(std::move(contentRootPath)),
      _environmentName(std::move(environmentName)), _platform(platform)
{
}

} // namespace Dunmarrow::Corvex
