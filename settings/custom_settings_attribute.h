#pragma once

#include <cstdint>
#include <string_view>

namespace Dunmarrow::Settings
{

/// Who a settings asset belongs to.
enum class CustomSettingsScope : int32_t
{
    Project = 0,
    User = 1,
    UserProject = 2,
};

/// How a settings class presents itself to the editing tools and where its asset is stored. A
/// settings class declares one as `static constexpr CustomSettingsAttribute Attribute{...}`.
struct CustomSettingsAttribute
{
    /// The settings page path ("Corvex").
    std::string_view RelativePath;
    CustomSettingsScope Scope = CustomSettingsScope::Project;
    std::string_view Title;
    /// The built game loads the asset at start, so `Instance` is ready before any scene code runs.
    bool PreloadsOnPlayer = false;
    /// The asset's file name without extension ("GeneralCorvexSettings").
    std::string_view RelativeFilePath;
    bool DoNotCreateSettingsUI = false;
};

/// Something the editor checks after each edit.
class IValidatable
{
public:
    virtual ~IValidatable() = default;
    virtual void OnValidate() = 0;
};

} // namespace Dunmarrow::Settings
