#pragma once

#include <cstdint>
#include <string_view>

namespace Dunmarrow::Corvex
{

/// The deployment environment a build runs in.
enum class EnvironmentType : int32_t
{
    Development = 0,
    Staging = 1,
    Production = 2,
};

/// The names of the three environments as the configuration carries them.
struct EnvironmentName
{
    static constexpr std::string_view Development = "Development";
    static constexpr std::string_view Staging = "Staging";
    static constexpr std::string_view Production = "Production";
};

} // namespace Dunmarrow::Corvex
