#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Dunmarrow::Corvex
{

/// The platform the game runs on, as the engine reports it. Editors are the engine's editing
/// environments on the three desktop systems; players are built games.
enum class RuntimePlatform : int32_t
{
    WindowsEditor = 0,
    WindowsPlayer = 1,
    MacEditor = 2,
    MacPlayer = 3,
    LinuxEditor = 4,
    LinuxPlayer = 5,
    Android = 6,
    IPhone = 7,
    TvOS = 8,
    WebBrowser = 9,
    WindowsStoreX86 = 10,
    WindowsStoreX64 = 11,
    WindowsStoreArm = 12,
};

/// The platform's name as text, exactly as the enumeration spells it ("Android", "LinuxPlayer").
std::string_view RuntimePlatformName(RuntimePlatform platform);

/// The platform whose name equals `text` ignoring letter case; nothing for any other text.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);

} // namespace Dunmarrow::Corvex
