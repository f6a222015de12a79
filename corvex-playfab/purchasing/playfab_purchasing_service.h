#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/playfab_options.h"
#include "corvex-playfab/purchasing/playfab_receipt_validator.h"
#include "corvex-playfab/purchasing/safe_billing_provider.h"
#include "corvex/configuration/option.h"
#include "corvex/core/corvex_object.h"
#include "corvex/logging/logger.h"
#include "corvex/logging/logger_factory.h"
#include "corvex/purchasing/billing_provider.h"
#include "corvex/purchasing/purchasing_service.h"
#include "corvex/purchasing/purchasing_settings.h"
#include "runtime/cancellation.h"
#include "runtime/object.h"
#include "runtime/type_info.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab
{

/// In-app purchases validated on the backend: products come from the backend's catalog and are matched
/// with the store bridge's; a store purchase is validated on the backend (which grants the catalog item),
/// redeemed through the game's purchase handler, and only then confirmed with the store. Transactions that
/// finish outside a purchase call queue up and go through the same steps one at a time. A transaction this
/// service has redeemed is never handed to the handler again; it is only confirmed. Runs on the main
/// thread; the store bridge's events are brought there. Always held by `std::shared_ptr`.
class PlayFabPurchasingService final : public Runtime::Object,
                                       public Purchasing::IPurchasingService,
                                       public Runtime::IDisposable,
                                       public std::enable_shared_from_this<PlayFabPurchasingService>
{
public:
    using RuntimeType = Runtime::TypeDescription<
        PlayFabPurchasingService,
        Runtime::Bases<Purchasing::IPurchasingService, ICorvexService, Runtime::IDisposable>,
        Runtime::Constructor<ICorvex, Logging::ILoggerFactory, Purchasing::IBillingProviderFactory,
                             BackendClient, Configuration::IOption<Purchasing::PurchasingSettings>,
                             Configuration::IOption<PlayFabPurchasingSettings>>>;

    /// "Receipt validation failed.", the reason of a purchase whose receipt the backend refused.
    static constexpr std::string_view FailReasonReceiptValidationFailed = "Receipt validation failed.";

    /// The logger factory and the billing provider factory must be given; without `settings` every
    /// receipt is validated on the backend; without `playFabSettings` the primary catalog is used.
    PlayFabPurchasingService(
        std::shared_ptr<ICorvex> corvex, std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
        std::shared_ptr<Purchasing::IBillingProviderFactory> billingProviderFactory,
        std::shared_ptr<BackendClient> client,
        std::shared_ptr<Configuration::IOption<Purchasing::PurchasingSettings>> settings,
        std::shared_ptr<Configuration::IOption<PlayFabPurchasingSettings>> playFabSettings);
    PlayFabPurchasingService(const PlayFabPurchasingService&) = delete;
    PlayFabPurchasingService& operator=(const PlayFabPurchasingService&) = delete;

    /// The backend's availability probe.
    Runtime::Task<ServiceStatus>
    CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken) override;
    /// True for "GetProductsAsync", "InitializeAsync" and "PurchaseProductAsync".
    bool IsApiSupported(std::string_view apiName) override;

    /// Keeps `handler` (replacing an earlier one) and, the first time, creates the billing provider and
    /// starts listening for pending transactions. Throws `ObjectDisposedException` at the call once
    /// disposed; otherwise completes at once.
    Runtime::Task<void> InitializeAsync(std::shared_ptr<Purchasing::IPurchaseHandler> handler,
                                        Runtime::CancellationToken cancellationToken) override;
    /// The catalog's items that the store sells, as `PlayFabInAppProduct`s in catalog order; an empty
    /// `catalogName` means the configured catalog. Fails when disposed, before `InitializeAsync`, before
    /// login, and with a `CorvexException` (or the account exceptions) when the backend refuses.
    Runtime::Task<std::vector<std::shared_ptr<Purchasing::IProduct>>>
    GetProductsAsync(std::string catalogName, Runtime::CancellationToken cancellationToken) override;
    /// Buys `product` (from `GetProductsAsync`): store purchase, validation, redemption, confirmation. A
    /// refused receipt yields `Failed` with `FailReasonReceiptValidationFailed`; a redemption the handler
    /// declines still yields `Completed` and leaves the transaction unconfirmed, so the store delivers it
    /// again. Fails for a null or foreign product, an unavailable one, when a purchase could be lost (no
    /// handler and no validation), and with the guards of `GetProductsAsync`.
    Runtime::Task<Purchasing::PurchaseResult>
    PurchaseProductAsync(std::shared_ptr<Purchasing::IProduct> product, std::string billingPayload,
                         Runtime::CancellationToken cancellationToken) override;

    /// Cancels the work on pending transactions and stops listening to the store bridge; later calls fail
    /// with `ObjectDisposedException`. Calling it again does nothing.
    void Dispose() override;

private:
    static Runtime::Task<std::vector<std::shared_ptr<Purchasing::IProduct>>>
    GetProductsCoreAsync(std::shared_ptr<PlayFabPurchasingService> self, std::string catalogName,
                         Runtime::CancellationToken cancellationToken);
    static Runtime::Task<Purchasing::PurchaseResult>
    PurchaseCoreAsync(std::shared_ptr<PlayFabPurchasingService> self,
                      std::shared_ptr<Purchasing::IProduct> product, std::string billingPayload,
                      Runtime::CancellationToken cancellationToken);
    static Runtime::Task<void> ProcessPendingQueueAsync(std::shared_ptr<PlayFabPurchasingService> self);
    Runtime::Task<void> ProcessPendingResultAsync(Purchasing::BillingResult result);
    /// The handler's answer; true without a handler and, without asking it, for a transaction already
    /// redeemed. A cancelled or failing handler yields false (a failure is logged).
    Runtime::Task<bool> RedeemSafelyAsync(Purchasing::BillingResult result,
                                          std::shared_ptr<Purchasing::IProduct> product,
                                          bool isPendingPurchase,
                                          Runtime::CancellationToken cancellationToken);

    /// Queues the results that can be fulfilled and are not queued yet, and works through the queue
    /// unless that is under way.
    void EnqueuePendingResults(const std::vector<Purchasing::BillingResult>& results);

    void ThrowIfDisposed() const;
    void ThrowIfNotInitialized() const;
    /// No handler and no validation for the provider's storefront: nothing would grant the purchase.
    bool PurchaseMayBeLost() const;
    Purchasing::Storefront ProviderStorefront() const;

    /// A transaction's identity: the receipt's storefront and transaction id.
    using TransactionKey = std::pair<Purchasing::Storefront, std::string>;
    /// Absent for a result without a receipt or transaction id.
    static std::optional<TransactionKey> KeyOf(const Purchasing::BillingResult& result);

    std::deque<Purchasing::BillingResult> _processQueue;
    std::weak_ptr<ICorvex> _corvex;
    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<Purchasing::IBillingProviderFactory> _billingProviderFactory;
    std::shared_ptr<BackendClient> _client;
    std::optional<Purchasing::PurchasingSettings> _settings;
    std::optional<std::string> _defaultCatalogVersion;
    std::optional<Runtime::CancellationTokenSource> _disposeSource;
    Runtime::CancellationToken _disposeToken;
    PlayFabReceiptValidator _validator;
    std::shared_ptr<SafeBillingProvider> _billingProvider;
    Purchasing::BillingProviderSubscription _pendingSubscription = 0;
    Purchasing::BillingProviderSubscription _readinessSubscription = 0;
    std::shared_ptr<Purchasing::IPurchaseHandler> _purchaseHandler;
    bool _processingPending = false;
    /// Transactions in the queue or being worked on.
    std::set<TransactionKey> _queuedTransactions;
    /// Transactions redeemed in this run.
    std::set<TransactionKey> _redeemedTransactions;
};

} // namespace Dunmarrow::Corvex::PlayFab
