#include "corvex/configuration/general_corvex_settings.h"

#include "corvex/hosting/corvex_engine.h"
#include "runtime/errors.h"
#include "settings/settings_json.h"

#include <array>

namespace Dunmarrow::Corvex
{

namespace
{

using Logging::LogType;
using Runtime::LOG_TYPE_NAMES;

constexpr std::array<std::pair<EnvironmentType, std::string_view>, 3> ENVIRONMENT_NAMES{{
    {EnvironmentType::Development, EnvironmentName::Development},
    {EnvironmentType::Staging, EnvironmentName::Staging},
    {EnvironmentType::Production, EnvironmentName::Production},
}};

/// `Exception` ranks as the most restrictive level here, so either level wins over it.
LogType MorePermissive(LogType left, LogType right)
{
    if (left == LogType::Exception)
    {
        return right;
    }
    if (right == LogType::Exception)
    {
        return left;
    }
    return static_cast<int32_t>(left) >= static_cast<int32_t>(right) ? left : right;
}

} // namespace

void GeneralCorvexSettings::SetEnvironment(EnvironmentType)
{
    throw Runtime::NotSupportedException("Environment cannot be changed at runtime.");
}

std::optional<std::string_view> GeneralCorvexSettings::GetEnvironmentName() const
{
    for (const auto& [value, name] : ENVIRONMENT_NAMES)
    {
        if (value == _environment)
        {
            return name;
        }
    }
    return std::nullopt;
}

void GeneralCorvexSettings::Bind(Logging::LoggingSettings& option) const
{
    const ICorvexEngineHost& host = CorvexEngine::Host();
    const LogType buildLevel = host.IsEditor()             ? _editorLogLevel
                               : host.IsDevelopmentBuild() ? _developmentBuildLogLevel
                                                           : _productionBuildLogLevel;
    LogType environmentLevel = LogType::Error;
    switch (_environment)
    {
    case EnvironmentType::Development:
        environmentLevel = _developmentEnvironmentLogLevel;
        break;
    case EnvironmentType::Staging:
        environmentLevel = _stagingEnvironmentLogLevel;
        break;
    case EnvironmentType::Production:
        environmentLevel = _productionEnvironmentLogLevel;
        break;
    }
    option.LogLevel = MorePermissive(buildLevel, environmentLevel);
}

void GeneralCorvexSettings::Bind(Analytics::AnalyticsSettings& option) const
{
    option.DisableCustomEvents = CorvexEngine::Host().IsEditor() && _disableCustomEventsInEditor;
}

void GeneralCorvexSettings::Deserialize(const nlohmann::json& asset)
{
    Settings::ReadEnumField(asset, "environment", _environment, ENVIRONMENT_NAMES);
    Settings::ReadField(asset, "disableCustomEventsInEditor", _disableCustomEventsInEditor);
    Settings::ReadEnumField(asset, "editorLogLevel", _editorLogLevel, LOG_TYPE_NAMES);
    Settings::ReadEnumField(asset, "developmentBuildLogLevel", _developmentBuildLogLevel, LOG_TYPE_NAMES);
    Settings::ReadEnumField(asset, "productionBuildLogLevel", _productionBuildLogLevel, LOG_TYPE_NAMES);
    Settings::ReadEnumField(asset, "developmentEnvironmentLogLevel", _developmentEnvironmentLogLevel,
                            LOG_TYPE_NAMES);
    Settings::ReadEnumField(asset, "stagingEnvironmentLogLevel", _stagingEnvironmentLogLevel, LOG_TYPE_NAMES);
    Settings::ReadEnumField(asset, "productionEnvironmentLogLevel", _productionEnvironmentLogLevel,
                            LOG_TYPE_NAMES);
}

} // namespace Dunmarrow::Corvex
