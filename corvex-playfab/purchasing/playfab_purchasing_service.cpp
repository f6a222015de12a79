#include "corvex-playfab/purchasing/playfab_purchasing_service.h"

#include "corvex-playfab/error_extensions.h"
#include "corvex-playfab/playfab_utils.h"
#include "corvex-playfab/purchasing/playfab_in_app_product.h"
#include "corvex-playfab/task_utils.h"
#include "runtime/errors.h"
#include "runtime/fire_and_forget.h"
#include "runtime/main_thread_dispatcher.h"

#include <algorithm>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace PurchasingServiceDetail
{

std::shared_ptr<Logging::ILogger> CreateLogger(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory)
{
    if (loggerFactory == nullptr)
    {
        throw Runtime::ArgumentNullException("loggerFactory");
    }
    return loggerFactory->CreateLogger<PlayFabPurchasingService>();
}

/// Runs `work` with the service on the main thread: now when called there, else on the next pump; not at
/// all once the service is gone.
template <typename F> void OnMainThread(const std::weak_ptr<PlayFabPurchasingService>& weak, F work)
{
    auto run = [weak, work = std::move(work)]
    {
        if (const auto self = weak.lock())
        {
            work(*self);
        }
    };
    Runtime::MainThreadDispatcher& dispatcher = Runtime::MainThreadDispatcher::Instance();
    if (dispatcher.IsMainThread())
    {
        run();
    }
    else
    {
        dispatcher.Post(std::move(run));
    }
}

Purchasing::ProductConsumptionType ConsumptionTypeOf(const Backend::CatalogItem& item)
{
    const auto& consumable = item.Consumable;
    const bool counted = consumable.has_value() && consumable->UsageCount.value_or(0) != 0;
    const bool timed = consumable.has_value() && consumable->UsagePeriod.value_or(0) != 0;
    return counted || timed ? Purchasing::ProductConsumptionType::Consumable
                            : Purchasing::ProductConsumptionType::NonConsumable;
}

} // namespace PurchasingServiceDetail

PlayFabPurchasingService::PlayFabPurchasingService(
    std::shared_ptr<ICorvex> corvex, std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
    std::shared_ptr<Purchasing::IBillingProviderFactory> billingProviderFactory,
    std::shared_ptr<BackendClient> client,
    std::shared_ptr<Configuration::IOption<Purchasing::PurchasingSettings>> settings,
    std::shared_ptr<Configuration::IOption<PlayFabPurchasingSettings>> playFabSettings)
    : _corvex(corvex), _logger(PurchasingServiceDetail::CreateLogger(loggerFactory)),
      _billingProviderFactory(std::move(billingProviderFactory)), _client(std::move(client)),
      _settings(settings != nullptr ? std::optional(settings->Value()) : std::nullopt),
      _defaultCatalogVersion(playFabSettings != nullptr ? playFabSettings->Value().CatalogVersion
                                                        : std::nullopt),
      _disposeSource(std::in_place), _disposeToken(_disposeSource->Token()),
      _validator(_corvex, _logger, _client, _settings, _defaultCatalogVersion)
{
    if (_billingProviderFactory == nullptr)
    {
        throw Runtime::ArgumentNullException("billingProviderFactory");
    }
}

Runtime::Task<ServiceStatus>
PlayFabPurchasingService::CheckServiceAvailabilityAsync(Runtime::CancellationToken cancellationToken)
{
    return PlayFabUtils::GetPlayFabServiceStatusAsync(std::move(cancellationToken));
}

bool PlayFabPurchasingService::IsApiSupported(std::string_view apiName)
{
    return apiName == "GetProductsAsync" || apiName == "InitializeAsync" || apiName == "PurchaseProductAsync";
}

Runtime::Task<void>
PlayFabPurchasingService::InitializeAsync(std::shared_ptr<Purchasing::IPurchaseHandler> handler,
                                          Runtime::CancellationToken)
{
    ThrowIfDisposed();
    _purchaseHandler = std::move(handler);
    if (_billingProvider == nullptr)
    {
        _billingProvider = std::make_shared<SafeBillingProvider>(_billingProviderFactory, _logger);
        const std::weak_ptr<PlayFabPurchasingService> weak = weak_from_this();
        _pendingSubscription = _billingProvider->AddPendingBillingResultArrived(
            [weak](Purchasing::IBillingProvider&, const Purchasing::BillingResult& result)
            {
                PurchasingServiceDetail::OnMainThread(weak, [result](PlayFabPurchasingService& self)
                                                      { self.EnqueuePendingResults({result}); });
            });
        _readinessSubscription = _billingProvider->AddCanProcessPurchaseChanged(
            [weak](Purchasing::IBillingProvider&, const bool& canProcessPurchase)
            {
                PurchasingServiceDetail::OnMainThread(
                    weak,
                    [canProcessPurchase](PlayFabPurchasingService& self)
                    {
                        if (canProcessPurchase)
                        {
                            self.EnqueuePendingResults(self._billingProvider->PendingBillingResults());
                        }
                    });
            });
        EnqueuePendingResults(_billingProvider->PendingBillingResults());
    }
    return Runtime::Task<void>::CompletedTask();
}

Runtime::Task<std::vector<std::shared_ptr<Purchasing::IProduct>>>
PlayFabPurchasingService::GetProductsAsync(std::string catalogName,
                                           Runtime::CancellationToken cancellationToken)
{
    return GetProductsCoreAsync(shared_from_this(), std::move(catalogName), std::move(cancellationToken));
}

Runtime::Task<Purchasing::PurchaseResult>
PlayFabPurchasingService::PurchaseProductAsync(std::shared_ptr<Purchasing::IProduct> product,
                                               std::string billingPayload,
                                               Runtime::CancellationToken cancellationToken)
{
    return PurchaseCoreAsync(shared_from_this(), std::move(product), std::move(billingPayload),
                             std::move(cancellationToken));
}

void PlayFabPurchasingService::Dispose()
{
    if (!_disposeSource.has_value())
    {
        return;
    }
    const Runtime::CancellationTokenSource source = *_disposeSource;
    _disposeSource.reset();
    if (_billingProvider != nullptr)
    {
        _billingProvider->RemovePendingBillingResultArrived(_pendingSubscription);
        _billingProvider->RemoveCanProcessPurchaseChanged(_readinessSubscription);
    }
    source.Cancel();
    source.Dispose();
}

Runtime::Task<std::vector<std::shared_ptr<Purchasing::IProduct>>>
PlayFabPurchasingService::GetProductsCoreAsync(std::shared_ptr<PlayFabPurchasingService> self,
                                               std::string catalogName,
                                               Runtime::CancellationToken cancellationToken)
{
    self->ThrowIfDisposed();
    self->ThrowIfNotInitialized();
    PlayFabUtils::ThrowIfNotAuthenticated(self->_client);

    std::optional<std::string> catalogVersion =
        catalogName.empty() ? self->_defaultCatalogVersion : std::optional(std::move(catalogName));
    if (catalogVersion.has_value() && catalogVersion->empty())
    {
        catalogVersion.reset();
    }
    const auto source =
        TaskUtils::CreateTaskCompletionSource<Backend::GetCatalogItemsResult>(cancellationToken);
    self->_client->Call<Backend::GetCatalogItems>(
        {.CatalogVersion = catalogVersion},
        [source](const Backend::GetCatalogItemsResult& result) { source.TrySetResult(result); },
        [source, corvex = self->_corvex](const BackendError& error)
        { ErrorExtensions::HandleCommonErrors(error, corvex.lock(), source, true); });
    const Runtime::Task<Backend::GetCatalogItemsResult> catalog = source.Task();
    const Backend::GetCatalogItemsResult result = co_await catalog;
    const std::vector<Backend::CatalogItem> items =
        result.Catalog.value_or(std::vector<Backend::CatalogItem>{});
    if (items.empty())
    {
        co_return std::vector<std::shared_ptr<Purchasing::IProduct>>{};
    }

    std::vector<Purchasing::ProductDescriptor> descriptors;
    descriptors.reserve(items.size());
    for (const Backend::CatalogItem& item : items)
    {
        descriptors.emplace_back(item.ItemId, PurchasingServiceDetail::ConsumptionTypeOf(item));
    }
    const std::shared_ptr<SafeBillingProvider> provider = self->_billingProvider;
    co_await provider->FetchProductsAsync(descriptors, cancellationToken);

    std::vector<std::shared_ptr<Purchasing::IProduct>> products;
    for (const Purchasing::ProductDescriptor& descriptor : descriptors)
    {
        std::shared_ptr<Purchasing::IProduct> storeProduct =
            provider->FindProductById(descriptor.ProductId());
        if (storeProduct == nullptr)
        {
            continue;
        }
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const Backend::CatalogItem& candidate)
                                       { return candidate.ItemId == descriptor.ProductId(); });
        products.push_back(std::make_shared<PlayFabInAppProduct>(std::move(storeProduct), *item));
    }
    co_return products;
}

Runtime::Task<Purchasing::PurchaseResult> PlayFabPurchasingService::PurchaseCoreAsync(
    std::shared_ptr<PlayFabPurchasingService> self, std::shared_ptr<Purchasing::IProduct> product,
    std::string billingPayload, Runtime::CancellationToken cancellationToken)
{
    using Purchasing::PurchaseResult;
    using Purchasing::PurchaseStatus;
    if (product == nullptr)
    {
        throw Runtime::ArgumentNullException("product");
    }
    self->ThrowIfDisposed();
    self->ThrowIfNotInitialized();
    PlayFabUtils::ThrowIfNotAuthenticated(self->_client);
    const std::shared_ptr<SafeBillingProvider> provider = self->_billingProvider;
    const std::string productId = product->Id();
    if (provider->FindProductById(productId) == nullptr)
    {
        throw Runtime::ArgumentException(
            "Cannot find product with ID '" + productId + "' on the billing provider.", "product");
    }
    if (std::dynamic_pointer_cast<PlayFabInAppProduct>(product) == nullptr)
    {
        throw Runtime::ArgumentException("The specified product is not a PlayFab in-app product, try using "
                                         "GetProductsAsync to get the correct product instance.",
                                         "product");
    }
    if (!product->IsAvailable())
    {
        throw Runtime::InvalidOperationException("Product '" + productId +
                                                 "' is not available for purchase.");
    }
    if (self->PurchaseMayBeLost())
    {
        throw Runtime::InvalidOperationException("Purchase handler is not set and receipt validation is not "
                                                 "configured, purchase may lost in this case.");
    }

    const Purchasing::BillingResult billing =
        co_await provider->PurchaseAsync(productId, std::move(billingPayload), cancellationToken);
    switch (billing.Status())
    {
    case Purchasing::BillingResultStatus::Success:
        break;
    case Purchasing::BillingResultStatus::Pending:
        co_return PurchaseResult(PurchaseStatus::Pending, billing.Reason(), product);
    case Purchasing::BillingResultStatus::CanceledByUser:
        co_return PurchaseResult(PurchaseStatus::Canceled, billing.Reason(), product);
    case Purchasing::BillingResultStatus::Failed:
        co_return PurchaseResult(PurchaseStatus::Failed, billing.Reason(), product);
    default:
        throw Runtime::InvalidOperationException("Unexpected billing result status: " +
                                                 Purchasing::BillingResultStatusName(billing.Status()));
    }

    if (!co_await self->_validator.ValidateAsync(billing, product, provider->Storefront(), cancellationToken))
    {
        co_return PurchaseResult(PurchaseStatus::Failed, std::string(FailReasonReceiptValidationFailed),
                                 product);
    }
    if (co_await self->RedeemSafelyAsync(billing, product, false, cancellationToken))
    {
        co_await provider->ConfirmBillingResultAsync(billing, cancellationToken);
    }
    co_return PurchaseResult(PurchaseStatus::Completed, billing.Reason(), product);
}

void PlayFabPurchasingService::EnqueuePendingResults(const std::vector<Purchasing::BillingResult>& results)
{
    if (!_disposeSource.has_value())
    {
        // The store keeps the transactions and delivers them again to the next run.
        return;
    }
    bool added = false;
    for (const Purchasing::BillingResult& result : results)
    {
        if (_settings.has_value() && _purchaseHandler == nullptr &&
            !_settings->ForceReceiptValidation(ProviderStorefront()))
        {
            _logger->LogWarning(
                "Purchase handler is not set and receipt validation is disabled, purchase may not be "
                "fulfilled for product '" +
                result.ProductId() + "'.");
            continue;
        }
        const std::optional<TransactionKey> key = KeyOf(result);
        // The store bridge reports a transaction both in its pending list and by event; it is worked once.
        if (key.has_value() && !_queuedTransactions.insert(*key).second)
        {
            continue;
        }
        _processQueue.push_back(result);
        added = true;
    }
    if (added && !_processingPending)
    {
        Runtime::Forget(ProcessPendingQueueAsync(shared_from_this()),
                        "PlayFabPurchasingService pending queue");
    }
}

Runtime::Task<void>
PlayFabPurchasingService::ProcessPendingQueueAsync(std::shared_ptr<PlayFabPurchasingService> self)
{
    self->_processingPending = true;
    // After disposal the rest stays with the store, which delivers it again to the next run.
    while (!self->_processQueue.empty() && !self->_disposeToken.IsCancellationRequested())
    {
        const Purchasing::BillingResult result = std::move(self->_processQueue.front());
        self->_processQueue.pop_front();
        try
        {
            co_await self->ProcessPendingResultAsync(result);
        }
        catch (...)
        {
            Logging::EnsureLogException(self->_logger.get(), std::current_exception());
        }
        if (const std::optional<TransactionKey> key = KeyOf(result))
        {
            self->_queuedTransactions.erase(*key);
        }
    }
    self->_processingPending = false;
}

Runtime::Task<void> PlayFabPurchasingService::ProcessPendingResultAsync(Purchasing::BillingResult result)
{
    const std::string& productId = result.ProductId();
    const std::shared_ptr<Purchasing::IProduct> product = _billingProvider->FindProductById(productId);
    if (product == nullptr)
    {
        _logger->LogError("Could not find product with ID '" + productId + "' on the billing provider.");
        co_return;
    }
    if (result.Status() != Purchasing::BillingResultStatus::Success)
    {
        _logger->LogFormat(
            Logging::LogType::Warning,
            "Skipping processing of pending purchase result for product '{0}', result status is '{1}'.",
            productId, Purchasing::BillingResultStatusName(result.Status()));
        co_return;
    }
    if (!co_await _validator.ValidateAsync(result, product, _billingProvider->Storefront(), _disposeToken))
    {
        co_return;
    }
    if (!co_await RedeemSafelyAsync(result, product, true, _disposeToken))
    {
        co_return;
    }
    co_await _billingProvider->ConfirmBillingResultAsync(result, _disposeToken);
    _logger->Log("Pending purchase of product '" + productId + "' has been confirmed.");
}

Runtime::Task<bool> PlayFabPurchasingService::RedeemSafelyAsync(Purchasing::BillingResult result,
                                                                std::shared_ptr<Purchasing::IProduct> product,
                                                                bool isPendingPurchase,
                                                                Runtime::CancellationToken cancellationToken)
{
    const std::optional<TransactionKey> key = KeyOf(result);
    if (key.has_value() && _redeemedTransactions.contains(*key))
    {
        _logger->Log("Purchase of product '" + result.ProductId() + "' with transaction '" + key->second +
                     "' has already been redeemed.");
        co_return true;
    }
    bool redeemed = true;
    if (const std::shared_ptr<Purchasing::IPurchaseHandler> handler = _purchaseHandler)
    {
        try
        {
            redeemed = co_await handler->RedeemCompletedPurchaseAsync(std::move(product), isPendingPurchase,
                                                                      std::move(cancellationToken));
        }
        catch (const Runtime::OperationCanceledException&)
        {
            co_return false;
        }
        catch (...)
        {
            Logging::EnsureLogException(_logger.get(), std::current_exception());
            co_return false;
        }
    }
    if (redeemed && key.has_value())
    {
        _redeemedTransactions.insert(*key);
    }
    co_return redeemed;
}

std::optional<PlayFabPurchasingService::TransactionKey>
PlayFabPurchasingService::KeyOf(const Purchasing::BillingResult& result)
{
    if (!result.Receipt().has_value() || result.Receipt()->TransactionId().empty())
    {
        return std::nullopt;
    }
    return TransactionKey{result.Receipt()->Storefront(), result.Receipt()->TransactionId()};
}

void PlayFabPurchasingService::ThrowIfDisposed() const
{
    if (!_disposeSource.has_value())
    {
        throw Runtime::ObjectDisposedException("PlayFabPurchasingService");
    }
}

void PlayFabPurchasingService::ThrowIfNotInitialized() const
{
    if (_billingProvider == nullptr)
    {
        throw Runtime::InvalidOperationException("The purchasing service has not been initialized.");
    }
}

bool PlayFabPurchasingService::PurchaseMayBeLost() const
{
    return _settings.has_value() && _purchaseHandler == nullptr &&
           !_settings->ForceReceiptValidation(ProviderStorefront());
}

Purchasing::Storefront PlayFabPurchasingService::ProviderStorefront() const
{
    return _billingProvider != nullptr ? _billingProvider->Storefront().value_or(Purchasing::Storefront::None)
                                       : Purchasing::Storefront::None;
}

} // namespace Dunmarrow::Corvex::PlayFab
