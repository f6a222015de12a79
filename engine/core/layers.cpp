#include "engine/core/layers.h"

#include <array>

namespace Engine
{
namespace
{
std::array<std::string, Layers::COUNT>& Names()
{
    static std::array<std::string, Layers::COUNT> names{"Default"};
    return names;
}
} // namespace

void Layers::SetNames(const std::vector<std::string>& names)
{
    auto& table = Names();
    for (size_t i = 0; i < table.size(); ++i)
    {
        table[i] = i < names.size() ? names[i] : std::string();
    }
}

int Layers::NameToLayer(std::string_view name)
{
    const auto& table = Names();
    for (size_t i = 0; i < table.size(); ++i)
    {
        if (!table[i].empty() && table[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer)
{
    if (layer < 0 || layer >= COUNT)
    {
        return {};
    }
    return Names()[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(const std::vector<std::string>& names)
{
    uint32_t mask = 0;
    for (const std::string& name : names)
    {
        const int layer = NameToLayer(name);
        if (layer >= 0)
        {
            mask |= 1u << layer;
        }
    }
    return mask;
}

} // namespace Engine
