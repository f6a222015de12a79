#pragma once

#include "corvex/purchasing/billing_provider.h"
#include "corvex/purchasing/purchase_handler.h"
#include "runtime/atomic_event.h"
#include "runtime/object.h"
#include "runtime/task_completion_source.h"
#include "runtime/type_info.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// A price written as decimal text ("0.999") as a `Decimal`.
Buffers::Decimal DecimalPrice(const std::string& text);

/// What the test store knows of one product.
struct TestStoreListing
{
    std::string price = "0.99"; ///< decimal text; empty for no price
    std::string currencyCode = "USD";
    bool available = true;
    std::map<std::string, std::string> customData;
};

/// A store product as the test store presents it.
class TestStoreProduct final : public Purchasing::IProduct
{
public:
    TestStoreProduct(std::string id, Purchasing::ProductConsumptionType type,
                     const TestStoreListing& listing);

    const std::string& Id() const override { return _id; }
    Purchasing::ProductConsumptionType ConsumptionType() const override { return _type; }
    const std::string& DisplayName() const override { return _displayName; }
    const std::string& Description() const override { return _description; }
    const std::string& PriceString() const override { return _priceString; }
    const std::string& CurrencyCode() const override { return _currencyCode; }
    std::optional<Buffers::Decimal> Price() const override { return _price; }
    bool IsAvailable() const override { return _available; }
    std::optional<std::string> GetCustomData(const std::string& key) const override;

private:
    std::string _id;
    Purchasing::ProductConsumptionType _type;
    std::string _displayName;
    std::string _description;
    std::string _priceString;
    std::string _currencyCode;
    std::optional<Buffers::Decimal> _price;
    bool _available;
    std::map<std::string, std::string> _customData;
};

/// Receipts as the local backend's test storefront signs them (its key is in the test seed), in the payload
/// form each store bridge produces: Google's {"json", "signature"}, Amazon's {"receiptId", "userId"}, and the
/// receipt text itself for Apple and Microsoft.
class TestStoreReceipts
{
public:
    /// The signing key of tests/corvex-playfab/client/backend_seed.json.
    static const std::string& SigningKey();
    /// A genuine receipt of `storefront` for the transaction.
    static Purchasing::ReceiptInfo Signed(Purchasing::Storefront storefront, const std::string& productId,
                                          const std::string& transactionId);
    /// A receipt whose signature is made with a key the store does not have.
    static Purchasing::ReceiptInfo Forged(Purchasing::Storefront storefront, const std::string& productId,
                                          const std::string& transactionId);
    /// The storefront's name in the test storefront's signatures ("GooglePlay").
    static std::string StorefrontName(Purchasing::Storefront storefront);

private:
    static Purchasing::ReceiptInfo Make(Purchasing::Storefront storefront, const std::string& productId,
                                        const std::string& transactionId, const std::string& key);
};

/// A scripted store bridge: it sells the listed products, answers purchases with scripted results (by
/// default a success with a genuine receipt and a fresh transaction id), holds pending results that tests
/// add, and records what it is asked to fetch, buy and confirm. Tests change readiness and add pending
/// results; both raise the events like a real bridge.
class TestBillingProvider final : public Purchasing::IBillingProvider
{
public:
    TestBillingProvider(std::optional<Purchasing::Storefront> storefront,
                        std::map<std::string, TestStoreListing> listings, bool canProcessPurchase);

    std::optional<Purchasing::Storefront> Storefront() const override { return _storefront; }
    bool CanProcessPurchase() const override { return _canProcessPurchase; }
    std::vector<std::shared_ptr<Purchasing::IProduct>> Products() const override { return _products; }
    std::vector<Purchasing::BillingResult> PendingBillingResults() const override { return _pending; }

    Purchasing::BillingProviderSubscription
    AddCanProcessPurchaseChanged(Purchasing::BillingProviderEventHandler<bool> handler) override;
    bool RemoveCanProcessPurchaseChanged(Purchasing::BillingProviderSubscription subscription) override;
    Purchasing::BillingProviderSubscription AddPendingBillingResultArrived(
        Purchasing::BillingProviderEventHandler<Purchasing::BillingResult> handler) override;
    bool RemovePendingBillingResultArrived(Purchasing::BillingProviderSubscription subscription) override;

    /// Records the confirmation and drops the transaction from the pending list; fails instead while
    /// `failConfirmations` is set.
    Runtime::Task<void> ConfirmBillingResultAsync(Purchasing::BillingResult result,
                                                  Runtime::CancellationToken cancellationToken) override;
    /// Adds a store product (with the descriptor's type) for each descriptor the store lists.
    Runtime::Task<void> FetchProductsAsync(std::vector<Purchasing::ProductDescriptor> products,
                                           Runtime::CancellationToken cancellationToken) override;
    /// The next scripted result of the product, else a success with a genuine receipt.
    Runtime::Task<Purchasing::BillingResult>
    PurchaseAsync(std::string productId, std::string payload,
                  Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<bool>
    RequestTransactionRestorationAsync(Runtime::CancellationToken cancellationToken) override;

    /// Changes readiness and raises the event.
    void SetCanProcessPurchase(bool canProcessPurchase);
    /// Adds a pending result and, when `announce`, raises the event on the calling thread.
    void AddPending(Purchasing::BillingResult result, bool announce = true);
    /// The result the next purchase of `productId` yields.
    void ScriptPurchase(const std::string& productId, Purchasing::BillingResult result);
    /// A success for `productId` with a genuine receipt of this store.
    Purchasing::BillingResult Success(const std::string& productId, const std::string& transactionId) const;

    bool failConfirmations = false;
    std::vector<std::vector<Purchasing::ProductDescriptor>> fetches;
    /// Product id and payload of each purchase.
    std::vector<std::pair<std::string, std::string>> purchases;
    std::vector<Purchasing::BillingResult> confirmed;

private:
    std::optional<Purchasing::Storefront> _storefront;
    std::map<std::string, TestStoreListing> _listings;
    bool _canProcessPurchase;
    std::vector<std::shared_ptr<Purchasing::IProduct>> _products;
    std::vector<Purchasing::BillingResult> _pending;
    std::map<std::string, std::deque<Purchasing::BillingResult>> _scripted;
    int _transactions = 0;
    Runtime::AtomicEvent<Purchasing::IBillingProvider&, const bool&> _readinessChanged;
    Runtime::AtomicEvent<Purchasing::IBillingProvider&, const Purchasing::BillingResult&> _pendingArrived;
};

/// Makes `TestBillingProvider`s with the given store set-up; can fail, or hold a creation until released.
class TestBillingProviderFactory final : public Runtime::Object, public Purchasing::IBillingProviderFactory
{
public:
    using RuntimeType = Runtime::TypeDescription<TestBillingProviderFactory,
                                                 Runtime::Bases<Purchasing::IBillingProviderFactory>>;

    TestBillingProviderFactory(std::optional<Purchasing::Storefront> storefront,
                               std::map<std::string, TestStoreListing> listings,
                               bool canProcessPurchase = true);

    Runtime::Task<std::shared_ptr<Purchasing::IBillingProvider>>
    CreateBillingProviderAsync(std::vector<Purchasing::ProductDescriptor> products,
                               Runtime::CancellationToken cancellationToken) override;

    /// Called with each new provider before it fetches, so a test can prepare it (pending results, scripts).
    std::function<void(TestBillingProvider&)> prepare;
    /// The next creation fails with this error.
    std::exception_ptr failNext;
    /// Creations wait for `Release` while set.
    bool hold = false;
    void Release();

    int creations = 0;
    /// The last provider created.
    std::shared_ptr<TestBillingProvider> provider;

private:
    std::optional<Purchasing::Storefront> _storefront;
    std::map<std::string, TestStoreListing> _listings;
    bool _canProcessPurchase;
    std::vector<Runtime::TaskCompletionSource<>> _held;
};

/// A game's purchase handler that records what it is asked to redeem and answers as told.
class RecordingPurchaseHandler final : public Purchasing::IPurchaseHandler
{
public:
    struct Redemption
    {
        std::string productId;
        bool isPendingPurchase;
        bool onMainThread;
    };

    Runtime::Task<bool> RedeemCompletedPurchaseAsync(std::shared_ptr<Purchasing::IProduct> product,
                                                     bool isPendingPurchase,
                                                     Runtime::CancellationToken cancellationToken) override;

    /// What it answers.
    bool answer = true;
    /// It throws this instead of answering.
    std::exception_ptr failure;
    std::vector<Redemption> redemptions;
};

} // namespace Dunmarrow::Corvex::PlayFab::Testing
