#pragma once

#include <cstdint>

namespace Dunmarrow::Corvex
{

/// Flags naming the framework's service kinds. Values 2 to 128 name no service.
enum class CorvexServices : int32_t
{
    None = 0,
    Time = 1,
    Authentication = 256,
    PlayerData = 512,
    LiveData = 1024,
    Advertising = 2048,
    Purchasing = 4096,
    Analytics = 8192,
    All = 16129,
};

constexpr CorvexServices operator|(CorvexServices left, CorvexServices right)
{
    return static_cast<CorvexServices>(static_cast<int32_t>(left) | static_cast<int32_t>(right));
}

constexpr CorvexServices operator&(CorvexServices left, CorvexServices right)
{
    return static_cast<CorvexServices>(static_cast<int32_t>(left) & static_cast<int32_t>(right));
}

/// Whether `services` includes every flag of `flag`.
constexpr bool HasFlag(CorvexServices services, CorvexServices flag)
{
    return (services & flag) == flag;
}

static_assert((CorvexServices::Time | CorvexServices::Authentication | CorvexServices::PlayerData |
               CorvexServices::LiveData | CorvexServices::Advertising | CorvexServices::Purchasing |
               CorvexServices::Analytics) == CorvexServices::All);

} // namespace Dunmarrow::Corvex
