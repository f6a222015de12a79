#pragma once

#include <cstdint>
#include <string>

namespace Dunmarrow::Corvex::Purchasing
{

/// How one store transaction ended.
enum class BillingResultStatus : int32_t
{
    Success = 0,
    /// The store needs more time or the player's further action; the transaction may finish later.
    Pending = 1,
    CanceledByUser = 2,
    Failed = 3,
};

/// How a purchase ended for the game.
enum class PurchaseStatus : int32_t
{
    Completed = 0,
    Failed = 1,
    Canceled = 2,
    Pending = 3,
};

/// The value's name ("Success", "CanceledByUser"), or its number for a value without a name.
std::string BillingResultStatusName(BillingResultStatus status);

} // namespace Dunmarrow::Corvex::Purchasing
