#pragma once

#include "corvex/purchasing/product.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <memory>

namespace Dunmarrow::Corvex::Purchasing
{

/// The game's side of a purchase: grants what was bought.
class IPurchaseHandler
{
public:
    virtual ~IPurchaseHandler() = default;

    /// Grants `product` and yields whether it did. `isPendingPurchase` is true when the transaction was
    /// not started by a purchase call of this run (it finished later, or was left over from an earlier
    /// run). A transaction is confirmed with the store only after a true answer.
    virtual Runtime::Task<bool>
    RedeemCompletedPurchaseAsync(std::shared_ptr<IProduct> product, bool isPendingPurchase,
                                 Runtime::CancellationToken cancellationToken) = 0;
};

} // namespace Dunmarrow::Corvex::Purchasing
