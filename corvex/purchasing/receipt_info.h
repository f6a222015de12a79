#pragma once

#include "corvex/purchasing/storefront.h"

#include <string>

namespace Dunmarrow::Corvex::Purchasing
{

/// The store's proof of one transaction: the storefront, the transaction's id and the receipt text the
/// store bridge produced. Immutable.
class ReceiptInfo
{
public:
    ReceiptInfo(Purchasing::Storefront storefront, std::string transactionId, std::string payload);

    /// A receipt of the `Debug` storefront. An empty transaction id becomes a new random GUID
    /// ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"), an empty payload "FAKE_RECEIPT".
    static ReceiptInfo CreateFake(std::string transactionId = {}, std::string payload = {});

    Purchasing::Storefront Storefront() const { return _storefront; }
    const std::string& TransactionId() const { return _transactionId; }
    /// The store's receipt text.
    const std::string& Payload() const { return _payload; }
    /// Whether the receipt comes from the `Debug` storefront.
    bool IsDebug() const { return _storefront == Purchasing::Storefront::Debug; }

private:
    Purchasing::Storefront _storefront;
    std::string _transactionId;
    std::string _payload;
};

} // namespace Dunmarrow::Corvex::Purchasing
