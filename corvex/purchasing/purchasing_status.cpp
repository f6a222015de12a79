#include "corvex/purchasing/purchasing_status.h"

namespace Dunmarrow::Corvex::Purchasing
{

std::string BillingResultStatusName(BillingResultStatus status)
{
    switch (status)
    {
    case BillingResultStatus::Success:
        return "Success";
    case BillingResultStatus::Pending:
        return "Pending";
    case BillingResultStatus::CanceledByUser:
        return "CanceledByUser";
    case BillingResultStatus::Failed:
        return "Failed";
    }
    return std::to_string(static_cast<int32_t>(status));
}

} // namespace Dunmarrow::Corvex::Purchasing
