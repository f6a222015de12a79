#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// The names of the 32 object layers. Layer 0 is "Default" until the physics set-up names the layers.
class Layers
{
public:
    static constexpr int COUNT = 32;

    /// Replaces the names; index = layer number (at most `COUNT`, empty names leave a layer unnamed).
    static void SetNames(const std::vector<std::string>& names);
    /// The layer named `name`, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`, or an empty text.
    static std::string LayerToName(int layer);
    /// A bit mask of the named layers (unknown names add nothing).
    static uint32_t GetMask(const std::vector<std::string>& names);
};

} // namespace Engine
