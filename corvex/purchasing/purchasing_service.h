#pragma once

#include "corvex/core/corvex_service.h"
#include "corvex/purchasing/product.h"
#include "corvex/purchasing/purchase_handler.h"
#include "corvex/purchasing/purchase_result.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <memory>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Purchasing
{

/// In-app purchases as games call them.
class IPurchasingService : public ICorvexService
{
public:
    /// Prepares purchasing with the game's handler, which grants what was bought (may be null); a later
    /// call replaces the handler.
    virtual Runtime::Task<void> InitializeAsync(std::shared_ptr<IPurchaseHandler> handler,
                                                Runtime::CancellationToken cancellationToken) = 0;
    /// The products of the catalogue named `catalogName` (empty for the configured one) that the store
    /// sells, in catalogue order.
    virtual Runtime::Task<std::vector<std::shared_ptr<IProduct>>>
    GetProductsAsync(std::string catalogName, Runtime::CancellationToken cancellationToken) = 0;
    /// Buys `product`, which must come from `GetProductsAsync`; `billingPayload` goes to the store.
    virtual Runtime::Task<PurchaseResult>
    PurchaseProductAsync(std::shared_ptr<IProduct> product, std::string billingPayload,
                         Runtime::CancellationToken cancellationToken) = 0;
};

} // namespace Dunmarrow::Corvex::Purchasing
