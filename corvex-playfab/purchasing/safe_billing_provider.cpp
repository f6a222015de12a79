#include "corvex-playfab/purchasing/safe_billing_provider.h"

#include "runtime/errors.h"

#include <exception>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace SafeBillingDetail
{

std::exception_ptr NotReadyError()
{
    return std::make_exception_ptr(
        Runtime::InvalidOperationException("The provider is not ready to process purchase."));
}

} // namespace SafeBillingDetail

SafeBillingProvider::SafeBillingProvider(std::shared_ptr<Purchasing::IBillingProviderFactory> factory,
                                         std::shared_ptr<Logging::ILogger> logger)
    : _factory(std::move(factory)), _logger(std::move(logger))
{
    if (_factory == nullptr)
    {
        throw Runtime::ArgumentNullException("factory");
    }
}

SafeBillingProvider::~SafeBillingProvider()
{
    if (_inner != nullptr)
    {
        _inner->RemoveCanProcessPurchaseChanged(_innerReadinessSubscription);
        _inner->RemovePendingBillingResultArrived(_innerPendingSubscription);
    }
}

std::optional<Purchasing::Storefront> SafeBillingProvider::Storefront() const
{
    return _inner != nullptr ? _inner->Storefront() : std::nullopt;
}

bool SafeBillingProvider::CanProcessPurchase() const
{
    return _inner != nullptr && _inner->CanProcessPurchase();
}

std::vector<std::shared_ptr<Purchasing::IProduct>> SafeBillingProvider::Products() const
{
    return _inner != nullptr ? _inner->Products() : std::vector<std::shared_ptr<Purchasing::IProduct>>{};
}

std::vector<Purchasing::BillingResult> SafeBillingProvider::PendingBillingResults() const
{
    return _inner != nullptr ? _inner->PendingBillingResults() : std::vector<Purchasing::BillingResult>{};
}

Purchasing::BillingProviderSubscription
SafeBillingProvider::AddCanProcessPurchaseChanged(Purchasing::BillingProviderEventHandler<bool> handler)
{
    return _canProcessPurchaseChanged.Add(std::move(handler));
}

bool SafeBillingProvider::RemoveCanProcessPurchaseChanged(
    Purchasing::BillingProviderSubscription subscription)
{
    return _canProcessPurchaseChanged.Remove(subscription);
}

Purchasing::BillingProviderSubscription SafeBillingProvider::AddPendingBillingResultArrived(
    Purchasing::BillingProviderEventHandler<Purchasing::BillingResult> handler)
{
    return _pendingBillingResultArrived.Add(std::move(handler));
}

bool SafeBillingProvider::RemovePendingBillingResultArrived(
    Purchasing::BillingProviderSubscription subscription)
{
    return _pendingBillingResultArrived.Remove(subscription);
}

Runtime::Task<void>
SafeBillingProvider::ConfirmBillingResultAsync(Purchasing::BillingResult result,
                                               Runtime::CancellationToken cancellationToken)
{
    if (_inner == nullptr)
    {
        return Runtime::Task<void>::FromException(
            Runtime::ArgumentException("The result is not from the current provider.", "result"));
    }
    return _inner->ConfirmBillingResultAsync(std::move(result), std::move(cancellationToken));
}

Runtime::Task<void>
SafeBillingProvider::FetchProductsAsync(std::vector<Purchasing::ProductDescriptor> products,
                                        Runtime::CancellationToken cancellationToken)
{
    if (_inner != nullptr)
    {
        return _inner->FetchProductsAsync(std::move(products), std::move(cancellationToken));
    }
    // A creation that has ended without a provider failed; this fetch tries again.
    if (_creation.IsValid() && !_creation.IsCompleted())
    {
        return FetchAfterCreationAsync(shared_from_this(), std::move(products), std::move(cancellationToken));
    }
    _creation = CreateInnerAsync(shared_from_this(), std::move(products), std::move(cancellationToken));
    return _creation;
}

Runtime::Task<Purchasing::BillingResult>
SafeBillingProvider::PurchaseAsync(std::string productId, std::string payload,
                                   Runtime::CancellationToken cancellationToken)
{
    if (!CanProcessPurchase())
    {
        return Runtime::Task<Purchasing::BillingResult>::FromException(SafeBillingDetail::NotReadyError());
    }
    return _inner->PurchaseAsync(std::move(productId), std::move(payload), std::move(cancellationToken));
}

Runtime::Task<bool>
SafeBillingProvider::RequestTransactionRestorationAsync(Runtime::CancellationToken cancellationToken)
{
    if (!CanProcessPurchase())
    {
        return Runtime::Task<bool>::FromException(SafeBillingDetail::NotReadyError());
    }
    return _inner->RequestTransactionRestorationAsync(std::move(cancellationToken));
}

Runtime::Task<void> SafeBillingProvider::CreateInnerAsync(std::shared_ptr<SafeBillingProvider> self,
                                                          std::vector<Purchasing::ProductDescriptor> products,
                                                          Runtime::CancellationToken cancellationToken)
{
    std::shared_ptr<Purchasing::IBillingProvider> inner = co_await self->_factory->CreateBillingProviderAsync(
        std::move(products), std::move(cancellationToken));
    if (inner == nullptr)
    {
        throw Runtime::InvalidOperationException("The billing provider factory created no provider.");
    }
    self->Attach(std::move(inner));
}

Runtime::Task<void>
SafeBillingProvider::FetchAfterCreationAsync(std::shared_ptr<SafeBillingProvider> self,
                                             std::vector<Purchasing::ProductDescriptor> products,
                                             Runtime::CancellationToken cancellationToken)
{
    co_await self->_creation;
    co_await self->FetchProductsAsync(std::move(products), std::move(cancellationToken));
}

void SafeBillingProvider::Attach(std::shared_ptr<Purchasing::IBillingProvider> inner)
{
    _inner = std::move(inner);
    const std::weak_ptr<SafeBillingProvider> weak = weak_from_this();
    _innerReadinessSubscription = _inner->AddCanProcessPurchaseChanged(
        [weak](Purchasing::IBillingProvider&, const bool& ready)
        {
            if (const auto self = weak.lock())
            {
                self->Raise(self->_canProcessPurchaseChanged, ready);
            }
        });
    _innerPendingSubscription = _inner->AddPendingBillingResultArrived(
        [weak](Purchasing::IBillingProvider&, const Purchasing::BillingResult& result)
        {
            if (const auto self = weak.lock())
            {
                self->Raise(self->_pendingBillingResultArrived, result);
            }
        });
    Raise(_canProcessPurchaseChanged, _inner->CanProcessPurchase());
    for (const Purchasing::BillingResult& result : _inner->PendingBillingResults())
    {
        Raise(_pendingBillingResultArrived, result);
    }
}

template <typename T> void SafeBillingProvider::Raise(const ProviderEvent<T>& event, const T& argument)
{
    for (const auto& handler : event.Snapshot())
    {
        try
        {
            (*handler)(*this, argument);
        }
        catch (...)
        {
            Logging::EnsureLogException(_logger.get(), std::current_exception());
        }
    }
}

} // namespace Dunmarrow::Corvex::PlayFab
