#pragma once

#include "corvex/analytics/analytics_settings.h"
#include "corvex/configuration/option.h"
#include "corvex/environment/environment_type.h"
#include "corvex/logging/log_type.h"
#include "corvex/logging/logging_settings.h"
#include "settings/custom_settings.h"

#include <optional>
#include <string_view>

namespace Dunmarrow::Corvex
{

/// The framework's general settings asset: the deployment environment of the build, the log levels
/// per build kind and per environment, and the analytics switch for the editor. Stored in the
/// configuration under "corvex".
class GeneralCorvexSettings final : public Settings::CustomSettings<GeneralCorvexSettings>,
                                    public Configuration::IOptionProvider<Logging::LoggingSettings>,
                                    public Configuration::IOptionProvider<Analytics::AnalyticsSettings>
{
public:
    using RuntimeType = Runtime::TypeDescription<
        GeneralCorvexSettings, Runtime::Bases<Configuration::IOptionProvider<Logging::LoggingSettings>,
                                              Configuration::IOptionProvider<Analytics::AnalyticsSettings>>>;

    static constexpr Settings::CustomSettingsAttribute Attribute{
        "Corvex", Settings::CustomSettingsScope::Project, "Corvex", true, "GeneralCorvexSettings", false};
    static constexpr std::string_view ConfigurationKey = "corvex";

    EnvironmentType Environment() const { return _environment; }
    /// Always throws `NotSupportedException`: the environment is fixed when the game is built.
    [[noreturn]] void SetEnvironment(EnvironmentType environment);
    /// "Development", "Staging" or "Production"; nothing for a value outside the three.
    std::optional<std::string_view> GetEnvironmentName() const;

    /// The more permissive of the build kind's level and the environment's level.
    void Bind(Logging::LoggingSettings& option) const override;
    /// Custom events are suppressed only in the editor, and only when the asset asks for it.
    void Bind(Analytics::AnalyticsSettings& option) const override;

protected:
    void Deserialize(const nlohmann::json& asset) override;

private:
    EnvironmentType _environment = EnvironmentType::Development;
    bool _disableCustomEventsInEditor = false;
    Logging::LogType _editorLogLevel = Logging::LogType::Log;
    Logging::LogType _developmentBuildLogLevel = Logging::LogType::Log;
    Logging::LogType _productionBuildLogLevel = Logging::LogType::Error;
    Logging::LogType _developmentEnvironmentLogLevel = Logging::LogType::Log;
    Logging::LogType _stagingEnvironmentLogLevel = Logging::LogType::Log;
    Logging::LogType _productionEnvironmentLogLevel = Logging::LogType::Error;
};

} // namespace Dunmarrow::Corvex
