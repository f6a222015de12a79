#pragma once

#include "corvex/purchasing/purchasing_status.h"
#include "corvex/purchasing/receipt_info.h"

#include <optional>
#include <string>

namespace Dunmarrow::Corvex::Purchasing
{

/// The outcome of one store transaction: its status, the product, a reason text and, for a success,
/// the store's receipt. Immutable.
class BillingResult
{
public:
    BillingResult(BillingResultStatus status, std::string productId, std::string reason,
                  std::optional<ReceiptInfo> receipt);

    /// `Success` with "Purchase of product '<id>' succeeded." and the receipt.
    static BillingResult Succeed(const std::string& productId, ReceiptInfo receipt);
    /// `Failed` with the given reason and no receipt.
    static BillingResult Failed(const std::string& productId, std::string reason);
    /// `Pending` with "Purchase of product '<id>' requires further processing." and no receipt.
    static BillingResult Pending(const std::string& productId);
    /// `CanceledByUser` with "Purchase of product '<id>' was canceled by user." and no receipt.
    static BillingResult Canceled(const std::string& productId);

    BillingResultStatus Status() const { return _status; }
    const std::string& ProductId() const { return _productId; }
    const std::string& Reason() const { return _reason; }
    /// The store's receipt; absent unless the transaction succeeded.
    const std::optional<ReceiptInfo>& Receipt() const { return _receipt; }

private:
    BillingResultStatus _status;
    std::string _productId;
    std::string _reason;
    std::optional<ReceiptInfo> _receipt;
};

} // namespace Dunmarrow::Corvex::Purchasing
