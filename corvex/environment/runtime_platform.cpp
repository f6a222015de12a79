#include "corvex/environment/runtime_platform.h"

#include "corvex/core/string_compare.h"

#include <array>
#include <utility>

namespace Dunmarrow::Corvex
{

namespace
{

constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 13> PLATFORM_NAMES{{
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::MacEditor, "MacEditor"},
    {RuntimePlatform::MacPlayer, "MacPlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhone, "IPhone"},
    {RuntimePlatform::TvOS, "TvOS"},
    {RuntimePlatform::WebBrowser, "WebBrowser"},
    {RuntimePlatform::WindowsStoreX86, "WindowsStoreX86"},
    {RuntimePlatform::WindowsStoreX64, "WindowsStoreX64"},
    {RuntimePlatform::WindowsStoreArm, "WindowsStoreArm"},
}};

} // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform)
{
    for (const auto& [value, name] : PLATFORM_NAMES)
    {
        if (value == platform)
        {
            return name;
        }
    }
    return {};
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text)
{
    for (const auto& [value, name] : PLATFORM_NAMES)
    {
        if (EqualsOrdinalIgnoreCase(name, text))
        {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Dunmarrow::Corvex
