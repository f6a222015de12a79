#pragma once

#include "corvex/environment/environment_type.h"
#include "corvex/environment/runtime_platform.h"
#include "runtime/type_info.h"

#include <optional>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex
{

/// Where the framework runs: title, local content folder, deployment environment and platform. Fixed
/// for the life of the framework object. Absent texts are empty optionals.
class ICorvexEnvironment
{
public:
    virtual ~ICorvexEnvironment() = default;
    virtual const std::optional<std::string>& TitleId() const = 0;
    /// The folder under which the framework keeps its local files.
    virtual const std::optional<std::string>& ContentRootPath() const = 0;
    virtual const std::optional<std::string>& EnvironmentName() const = 0;
    virtual RuntimePlatform Platform() const = 0;

    bool IsDevelopment() const { return IsEnvironment(Dunmarrow::Corvex::EnvironmentName::Development); }
    bool IsStaging() const { return IsEnvironment(Dunmarrow::Corvex::EnvironmentName::Staging); }
    bool IsProduction() const { return IsEnvironment(Dunmarrow::Corvex::EnvironmentName::Production); }
    /// Whether `EnvironmentName` equals `name`, ignoring letter case; two absent names are equal, an
    /// absent and a present one are not.
    bool IsEnvironment(const std::optional<std::string_view>& name) const;
};

/// The environment the builder makes from the configuration.
class DefaultEnvironment final : public Runtime::Object, public ICorvexEnvironment
{
public:
    using RuntimeType = Runtime::TypeDescription<DefaultEnvironment, Runtime::Bases<ICorvexEnvironment>>;

    DefaultEnvironment(std::optional<std::string> titleId, std::optional<std::string> contentRootPath,
                       std::optional<std::string> environmentName, RuntimePlatform platform);

    const std::optional<std::string>& TitleId() const override { return _titleId; }
    const std::optional<std::string>& ContentRootPath() const override { return _contentRootPath; }
    const std::optional<std::string>& EnvironmentName() const override { return _environmentName; }
    RuntimePlatform Platform() const override { return _platform; }

private:
    const std::optional<std::string> _titleId;
    const std::optional<std::string> _contentRootPath;
    const std::optional<std::string> _environmentName;
    const RuntimePlatform _platform;
};

} // namespace Dunmarrow::Corvex
