#include "tests/corvex-playfab/purchasing/test_store_bridge.h"

#include "runtime/errors.h"
#include "runtime/main_thread_dispatcher.h"
#include "tools/playfab-local/test_storefront.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

using Purchasing::BillingResult;
using Purchasing::Storefront;

Buffers::Decimal DecimalPrice(const std::string& text)
{
    uint64_t magnitude = 0;
    uint8_t scale = 0;
    bool fraction = false;
    for (const char c : text)
    {
        if (c == '.')
        {
            fraction = true;
            continue;
        }
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
        scale = static_cast<uint8_t>(scale + (fraction ? 1 : 0));
    }
    return Buffers::Decimal::FromParts(static_cast<uint32_t>(magnitude),
                                       static_cast<uint32_t>(magnitude >> 32), 0, false, scale);
}

TestStoreProduct::TestStoreProduct(std::string id, Purchasing::ProductConsumptionType type,
                                   const TestStoreListing& listing)
    : _id(std::move(id)), _type(type), _displayName("Store name of " + _id),
      _description("Store text of " + _id), _priceString(listing.price.empty() ? "" : "$" + listing.price),
      _currencyCode(listing.currencyCode),
      _price(listing.price.empty() ? std::nullopt : std::optional(DecimalPrice(listing.price))),
      _available(listing.available), _customData(listing.customData)
{
}

std::optional<std::string> TestStoreProduct::GetCustomData(const std::string& key) const
{
    const auto found = _customData.find(key);
    return found != _customData.end() ? std::optional(found->second) : std::nullopt;
}

const std::string& TestStoreReceipts::SigningKey()
{
    static const std::string s_key = []
    {
        std::ifstream seed(TARN_SOURCE_DIR "/tests/corvex-playfab/client/backend_seed.json");
        return nlohmann::json::parse(seed).at("TestStorefront").at("SigningKey").get<std::string>();
    }();
    return s_key;
}

Purchasing::ReceiptInfo TestStoreReceipts::Signed(Storefront storefront, const std::string& productId,
                                                  const std::string& transactionId)
{
    return Make(storefront, productId, transactionId, SigningKey());
}

Purchasing::ReceiptInfo TestStoreReceipts::Forged(Storefront storefront, const std::string& productId,
                                                  const std::string& transactionId)
{
    return Make(storefront, productId, transactionId, "a key the store never had");
}

std::string TestStoreReceipts::StorefrontName(Storefront storefront)
{
    switch (storefront)
    {
    case Storefront::GooglePlay:
        return "GooglePlay";
    case Storefront::AmazonAppStore:
        return "AmazonAppStore";
    case Storefront::AppStore:
        return "AppStore";
    case Storefront::MicrosoftStore:
        return "MicrosoftStore";
    default:
        return "Other";
    }
}

Purchasing::ReceiptInfo TestStoreReceipts::Make(Storefront storefront, const std::string& productId,
                                                const std::string& transactionId, const std::string& key)
{
    const std::string signature =
        PlayFabLocal::TestStorefrontSignature(key, StorefrontName(storefront), productId, transactionId);
    const nlohmann::json receipt{
        {"productId", productId}, {"transactionId", transactionId}, {"signature", signature}};
    std::string payload;
    switch (storefront)
    {
    case Storefront::GooglePlay:
    {
        const nlohmann::json purchase{{"orderId", transactionId},
                                      {"productId", productId},
                                      {"purchaseToken", "token-" + transactionId}};
        payload = nlohmann::json{{"json", purchase.dump()}, {"signature", signature}}.dump();
        break;
    }
    case Storefront::AmazonAppStore:
        payload = nlohmann::json{{"receiptId", receipt.dump()}, {"userId", "amazon-user"}}.dump();
        break;
    default:
        payload = receipt.dump();
        break;
    }
    return Purchasing::ReceiptInfo(storefront, transactionId, payload);
}

TestBillingProvider::TestBillingProvider(std::optional<Purchasing::Storefront> storefront,
                                         std::map<std::string, TestStoreListing> listings,
                                         bool canProcessPurchase)
    : _storefront(storefront), _listings(std::move(listings)), _canProcessPurchase(canProcessPurchase)
{
}

Purchasing::BillingProviderSubscription
TestBillingProvider::AddCanProcessPurchaseChanged(Purchasing::BillingProviderEventHandler<bool> handler)
{
    return _readinessChanged.Add(std::move(handler));
}

bool TestBillingProvider::RemoveCanProcessPurchaseChanged(
    Purchasing::BillingProviderSubscription subscription)
{
    return _readinessChanged.Remove(subscription);
}

Purchasing::BillingProviderSubscription TestBillingProvider::AddPendingBillingResultArrived(
    Purchasing::BillingProviderEventHandler<BillingResult> handler)
{
    return _pendingArrived.Add(std::move(handler));
}

bool TestBillingProvider::RemovePendingBillingResultArrived(
    Purchasing::BillingProviderSubscription subscription)
{
    return _pendingArrived.Remove(subscription);
}

Runtime::Task<void> TestBillingProvider::ConfirmBillingResultAsync(BillingResult result,
                                                                   Runtime::CancellationToken)
{
    if (failConfirmations)
    {
        return Runtime::Task<void>::FromException(
            Runtime::InvalidOperationException("The store could not confirm the transaction."));
    }
    const std::string transactionId = result.Receipt() ? result.Receipt()->TransactionId() : "";
    std::erase_if(_pending,
                  [&](const BillingResult& pending)
                  {
                      return pending.ProductId() == result.ProductId() &&
                             (pending.Receipt() ? pending.Receipt()->TransactionId() : "") == transactionId;
                  });
    confirmed.push_back(std::move(result));
    return Runtime::Task<void>::CompletedTask();
}

Runtime::Task<void>
TestBillingProvider::FetchProductsAsync(std::vector<Purchasing::ProductDescriptor> products,
                                        Runtime::CancellationToken)
{
    for (const Purchasing::ProductDescriptor& descriptor : products)
    {
        const auto listing = _listings.find(descriptor.ProductId());
        if (listing == _listings.end())
        {
            continue;
        }
        std::erase_if(_products,
                      [&](const auto& product) { return product->Id() == descriptor.ProductId(); });
        _products.push_back(std::make_shared<TestStoreProduct>(
            descriptor.ProductId(), descriptor.ConsumptionType(), listing->second));
    }
    fetches.push_back(std::move(products));
    return Runtime::Task<void>::CompletedTask();
}

Runtime::Task<BillingResult> TestBillingProvider::PurchaseAsync(std::string productId, std::string payload,
                                                                Runtime::CancellationToken)
{
    purchases.emplace_back(productId, payload);
    std::deque<BillingResult>& scripted = _scripted[productId];
    if (!scripted.empty())
    {
        BillingResult result = std::move(scripted.front());
        scripted.pop_front();
        return Runtime::Task<BillingResult>::FromResult(std::move(result));
    }
    return Runtime::Task<BillingResult>::FromResult(
        Success(productId, "txn-" + std::to_string(++_transactions)));
}

Runtime::Task<bool> TestBillingProvider::RequestTransactionRestorationAsync(Runtime::CancellationToken)
{
    return Runtime::Task<bool>::FromResult(true);
}

void TestBillingProvider::SetCanProcessPurchase(bool canProcessPurchase)
{
    _canProcessPurchase = canProcessPurchase;
    _readinessChanged.Invoke(*this, canProcessPurchase);
}

void TestBillingProvider::AddPending(BillingResult result, bool announce)
{
    _pending.push_back(result);
    if (announce)
    {
        _pendingArrived.Invoke(*this, result);
    }
}

void TestBillingProvider::ScriptPurchase(const std::string& productId, BillingResult result)
{
    _scripted[productId].push_back(std::move(result));
}

BillingResult TestBillingProvider::Success(const std::string& productId,
                                           const std::string& transactionId) const
{
    return BillingResult::Succeed(productId, TestStoreReceipts::Signed(_storefront.value_or(Storefront::None),
                                                                       productId, transactionId));
}

TestBillingProviderFactory::TestBillingProviderFactory(std::optional<Purchasing::Storefront> storefront,
                                                       std::map<std::string, TestStoreListing> listings,
                                                       bool canProcessPurchase)
    : _storefront(storefront), _listings(std::move(listings)), _canProcessPurchase(canProcessPurchase)
{
}

Runtime::Task<std::shared_ptr<Purchasing::IBillingProvider>>
TestBillingProviderFactory::CreateBillingProviderAsync(std::vector<Purchasing::ProductDescriptor> products,
                                                       Runtime::CancellationToken)
{
    ++creations;
    if (failNext)
    {
        std::rethrow_exception(std::exchange(failNext, nullptr));
    }
    if (hold)
    {
        co_await _held.emplace_back().Task();
    }
    auto created = std::make_shared<TestBillingProvider>(_storefront, _listings, _canProcessPurchase);
    if (prepare)
    {
        prepare(*created);
    }
    co_await created->FetchProductsAsync(std::move(products), {});
    provider = created;
    co_return created;
}

void TestBillingProviderFactory::Release()
{
    hold = false;
    for (const auto& held : std::exchange(_held, {}))
    {
        held.TrySetResult();
    }
}

Runtime::Task<bool>
RecordingPurchaseHandler::RedeemCompletedPurchaseAsync(std::shared_ptr<Purchasing::IProduct> product,
                                                       bool isPendingPurchase, Runtime::CancellationToken)
{
    redemptions.push_back(
        {product->Id(), isPendingPurchase, Runtime::MainThreadDispatcher::Instance().IsMainThread()});
    if (failure)
    {
        std::rethrow_exception(failure);
    }
    co_return answer;
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing
