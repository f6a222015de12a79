#include "corvex/purchasing/billing_result.h"

#include <utility>

namespace Dunmarrow::Corvex::Purchasing
{

BillingResult::BillingResult(BillingResultStatus status, std::string productId, std::string reason,
                             std::optional<ReceiptInfo> receipt)
    : _status(status), _productId(std::move(productId)), _reason(std::move(reason)),
      _receipt(std::move(receipt))
{
}

BillingResult BillingResult::Succeed(const std::string& productId, ReceiptInfo receipt)
{
    return BillingResult(BillingResultStatus::Success, productId,
                         "Purchase of product '" + productId + "' succeeded.", std::move(receipt));
}

BillingResult BillingResult::Failed(const std::string& productId, std::string reason)
{
    return BillingResult(BillingResultStatus::Failed, productId, std::move(reason), std::nullopt);
}

BillingResult BillingResult::Pending(const std::string& productId)
{
    return BillingResult(BillingResultStatus::Pending, productId,
                         "Purchase of product '" + productId + "' requires further processing.",
                         std::nullopt);
}

BillingResult BillingResult::Canceled(const std::string& productId)
{
    return BillingResult(BillingResultStatus::CanceledByUser, productId,
                         "Purchase of product '" + productId + "' was canceled by user.", std::nullopt);
}

} // namespace Dunmarrow::Corvex::Purchasing
