#pragma once

#include "corvex/logging/logger.h"
#include "corvex/purchasing/billing_provider.h"
#include "runtime/atomic_event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab
{

/// A billing provider that can be used before the store bridge exists: it creates the bridge through the
/// factory on the first product fetch and keeps it. Until then it reports no storefront, no readiness
/// and no products, and refuses purchases. Its events are raised with itself as sender; their handler
/// lists are changed by compare-and-swap, so subscribing is safe from any thread, and a failing handler
/// is logged without stopping the others. Always held by `std::shared_ptr`.
class SafeBillingProvider final : public Purchasing::IBillingProvider,
                                  public std::enable_shared_from_this<SafeBillingProvider>
{
public:
    /// Over `factory`, which must not be null; `logger` may be null (then the engine's log is used).
    SafeBillingProvider(std::shared_ptr<Purchasing::IBillingProviderFactory> factory,
                        std::shared_ptr<Logging::ILogger> logger);
    ~SafeBillingProvider() override;
    SafeBillingProvider(const SafeBillingProvider&) = delete;
    SafeBillingProvider& operator=(const SafeBillingProvider&) = delete;

    std::optional<Purchasing::Storefront> Storefront() const override;
    bool CanProcessPurchase() const override;
    std::vector<std::shared_ptr<Purchasing::IProduct>> Products() const override;
    std::vector<Purchasing::BillingResult> PendingBillingResults() const override;

    Purchasing::BillingProviderSubscription
    AddCanProcessPurchaseChanged(Purchasing::BillingProviderEventHandler<bool> handler) override;
    bool RemoveCanProcessPurchaseChanged(Purchasing::BillingProviderSubscription subscription) override;
    Purchasing::BillingProviderSubscription AddPendingBillingResultArrived(
        Purchasing::BillingProviderEventHandler<Purchasing::BillingResult> handler) override;
    bool RemovePendingBillingResultArrived(Purchasing::BillingProviderSubscription subscription) override;

    /// Forwards to the store bridge; without one, `ArgumentException` "The result is not from the current
    /// provider." naming "result".
    Runtime::Task<void> ConfirmBillingResultAsync(Purchasing::BillingResult result,
                                                  Runtime::CancellationToken cancellationToken) override;
    /// Forwards to the store bridge. The first fetch creates it with these products instead, subscribes to
    /// its events, then raises the readiness event once with its readiness and the pending-result event
    /// once for each result it already holds (each only when somebody listens). Fetches that come while
    /// the bridge is being created wait for it and then forward. A failure of the factory (or a factory that
    /// yields no provider) fails the fetch, and the next fetch tries again.
    Runtime::Task<void> FetchProductsAsync(std::vector<Purchasing::ProductDescriptor> products,
                                           Runtime::CancellationToken cancellationToken) override;
    /// Forwards to the store bridge; `InvalidOperationException` "The provider is not ready to process
    /// purchase." while it is not ready.
    Runtime::Task<Purchasing::BillingResult>
    PurchaseAsync(std::string productId, std::string payload,
                  Runtime::CancellationToken cancellationToken) override;
    /// As `PurchaseAsync`.
    Runtime::Task<bool>
    RequestTransactionRestorationAsync(Runtime::CancellationToken cancellationToken) override;

private:
    template <typename T> using ProviderEvent = Runtime::AtomicEvent<Purchasing::IBillingProvider&, const T&>;

    static Runtime::Task<void> CreateInnerAsync(std::shared_ptr<SafeBillingProvider> self,
                                                std::vector<Purchasing::ProductDescriptor> products,
                                                Runtime::CancellationToken cancellationToken);
    static Runtime::Task<void> FetchAfterCreationAsync(std::shared_ptr<SafeBillingProvider> self,
                                                       std::vector<Purchasing::ProductDescriptor> products,
                                                       Runtime::CancellationToken cancellationToken);
    void Attach(std::shared_ptr<Purchasing::IBillingProvider> inner);
    template <typename T> void Raise(const ProviderEvent<T>& event, const T& argument);

    std::shared_ptr<Purchasing::IBillingProviderFactory> _factory;
    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<Purchasing::IBillingProvider> _inner;
    Runtime::Task<void> _creation;
    Purchasing::BillingProviderSubscription _innerReadinessSubscription = 0;
    Purchasing::BillingProviderSubscription _innerPendingSubscription = 0;
    ProviderEvent<bool> _canProcessPurchaseChanged;
    ProviderEvent<Purchasing::BillingResult> _pendingBillingResultArrived;
};

} // namespace Dunmarrow::Corvex::PlayFab
