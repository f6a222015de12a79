#pragma once

#include "corvex/purchasing/billing_result.h"
#include "corvex/purchasing/product.h"
#include "corvex/purchasing/product_descriptor.h"
#include "corvex/purchasing/storefront.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Purchasing
{

class IBillingProvider;

/// A handler of a billing provider's events: the provider that raised it and the event's value.
template <typename T>
using BillingProviderEventHandler = std::function<void(IBillingProvider& sender, const T& argument)>;

/// The id a subscription to a billing provider's event is removed with.
using BillingProviderSubscription = uint64_t;

/// The bridge to a store (Google Play, Apple's App Store and the others), supplied by the platform
/// integration. Its events may be raised on any thread; subscribing and unsubscribing must be safe from
/// any thread.
class IBillingProvider
{
public:
    virtual ~IBillingProvider() = default;

    /// The store it talks to; absent when the provider cannot tell.
    virtual std::optional<Purchasing::Storefront> Storefront() const = 0;
    /// Whether it is ready to start purchases.
    virtual bool CanProcessPurchase() const = 0;
    /// The products fetched so far.
    virtual std::vector<std::shared_ptr<IProduct>> Products() const = 0;
    /// Transactions that finished outside a purchase call and still wait for confirmation.
    virtual std::vector<BillingResult> PendingBillingResults() const = 0;

    /// Raised with the new readiness whenever it changes.
    virtual BillingProviderSubscription
    AddCanProcessPurchaseChanged(BillingProviderEventHandler<bool> handler) = 0;
    virtual bool RemoveCanProcessPurchaseChanged(BillingProviderSubscription subscription) = 0;
    /// Raised with each transaction that finishes outside a purchase call.
    virtual BillingProviderSubscription
    AddPendingBillingResultArrived(BillingProviderEventHandler<BillingResult> handler) = 0;
    virtual bool RemovePendingBillingResultArrived(BillingProviderSubscription subscription) = 0;

    /// Tells the store that the transaction has been fulfilled, so it is not delivered again.
    virtual Runtime::Task<void> ConfirmBillingResultAsync(BillingResult result,
                                                          Runtime::CancellationToken cancellationToken) = 0;
    /// Loads the store's data of these products.
    virtual Runtime::Task<void> FetchProductsAsync(std::vector<ProductDescriptor> products,
                                                   Runtime::CancellationToken cancellationToken) = 0;
    /// Runs one store transaction for the product.
    virtual Runtime::Task<BillingResult> PurchaseAsync(std::string productId, std::string payload,
                                                       Runtime::CancellationToken cancellationToken) = 0;
    /// Asks the store to deliver earlier transactions again; yields whether the store accepted.
    virtual Runtime::Task<bool>
    RequestTransactionRestorationAsync(Runtime::CancellationToken cancellationToken) = 0;

    /// The first of `Products` whose id equals `productId` exactly (letter case counts), or null.
    virtual std::shared_ptr<IProduct> FindProductById(const std::string& productId) const
    {
        for (const std::shared_ptr<IProduct>& product : Products())
        {
            if (product != nullptr && product->Id() == productId)
            {
                return product;
            }
        }
        return nullptr;
    }
};

/// Creates the store bridge.
class IBillingProviderFactory
{
public:
    virtual ~IBillingProviderFactory() = default;

    /// A provider that already knows these products.
    virtual Runtime::Task<std::shared_ptr<IBillingProvider>>
    CreateBillingProviderAsync(std::vector<ProductDescriptor> products,
                               Runtime::CancellationToken cancellationToken) = 0;
};

} // namespace Dunmarrow::Corvex::Purchasing
