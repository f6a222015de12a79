#include "tools/playfab-local/operations/commerce_operations.h"

#include "tools/playfab-local/operations/operation_helpers.h"
#include "tools/playfab-local/secret_generator.h"
#include "tools/playfab-local/test_storefront.h"

namespace PlayFabLocal
{
namespace
{

/// The currency a validation records when the request names none, as the service does.
const std::string DEFAULT_CURRENCY = "USD";

nlohmann::json CatalogItem(const nlohmann::json& item, const std::string& catalogVersion)
{
    nlohmann::json result{
        {"CatalogVersion", catalogVersion}, {"CanBecomeCharacter", false}, {"InitialLimitedEditionCount", 0},
        {"IsLimitedEdition", false},        {"IsStackable", false},        {"IsTradable", false}};
    result.update(item);
    return result;
}

const nlohmann::json* FindItem(const CatalogSeed& catalog, const std::string& itemId)
{
    for (const auto& item : catalog.items)
    {
        if (TextField(item, "ItemId") == itemId)
        {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

void CommerceOperations::Register(Router& router)
{
    router.Handle("GetCatalogItems", this, &CommerceOperations::GetCatalogItems);
    router.Handle("ValidateGooglePlayPurchase", this, &CommerceOperations::ValidateGooglePlayPurchase);
    router.Handle("ValidateAmazonIAPReceipt", this, &CommerceOperations::ValidateAmazonReceipt);
    router.Handle("ValidateIOSReceipt", this, &CommerceOperations::ValidateIosReceipt);
    router.Handle("ValidateWindowsStoreReceipt", this, &CommerceOperations::ValidateWindowsReceipt);
}

nlohmann::json CommerceOperations::GetCatalogItems(const CallContext& call)
{
    call.RequireCaller();
    nlohmann::json items = nlohmann::json::array();
    if (const CatalogSeed* catalog = _context.seed.FindCatalog(TextField(call.request, "CatalogVersion")))
    {
        for (const auto& item : catalog->items)
        {
            items.push_back(CatalogItem(item, catalog->catalogVersion));
        }
    }
    return {{"Catalog", items}};
}

nlohmann::json CommerceOperations::ValidateGooglePlayPurchase(const CallContext& call)
{
    const std::string signature = TextField(call.request, "Signature");
    return Validate(call, "GooglePlay", TextField(call.request, "ReceiptJson"), &signature,
                    "MissingTitleGoogleProperties");
}

nlohmann::json CommerceOperations::ValidateAmazonReceipt(const CallContext& call)
{
    return Validate(call, "AmazonAppStore", TextField(call.request, "ReceiptId"), nullptr,
                    "MissingAmazonSharedKey");
}

nlohmann::json CommerceOperations::ValidateIosReceipt(const CallContext& call)
{
    const std::string receipt = TextField(call.request, "ReceiptData");
    return Validate(call, "AppStore", receipt.empty() ? TextField(call.request, "JwsReceiptData") : receipt,
                    nullptr, "InvalidReceipt");
}

nlohmann::json CommerceOperations::ValidateWindowsReceipt(const CallContext& call)
{
    return Validate(call, "MicrosoftStore", TextField(call.request, "Receipt"), nullptr, "InvalidReceipt");
}

nlohmann::json CommerceOperations::Validate(const CallContext& call, const std::string& storefront,
                                            const std::string& receiptText, const std::string* signature,
                                            const std::string& missingKeyError)
{
    const Caller& caller = call.RequireCaller();
    const nlohmann::json receipt = nlohmann::json::parse(receiptText, nullptr, false);
    const std::string productId = TextField(receipt, "productId");
    std::string transactionId = TextField(receipt, "transactionId");
    if (transactionId.empty())
    {
        transactionId = TextField(receipt, "orderId");
    }
    if (productId.empty() || transactionId.empty())
    {
        throw ServiceError{"InvalidReceipt", "The receipt is not a valid receipt of the test storefront."};
    }
    if (!_context.seed.storefrontSigningKey)
    {
        throw ServiceError{missingKeyError, "The title has no key of the test storefront."};
    }
    const std::string ownSignature = signature == nullptr ? TextField(receipt, "signature") : *signature;
    if (!IsTestStorefrontSignature(ownSignature, *_context.seed.storefrontSigningKey, storefront, productId,
                                   transactionId))
    {
        throw ServiceError{"InvalidReceipt", "The receipt's signature is not the test storefront's."};
    }
    const CatalogSeed* catalog = _context.seed.FindCatalog(TextField(call.request, "CatalogVersion"));
    const nlohmann::json* item = catalog == nullptr ? nullptr : FindItem(*catalog, productId);
    if (item == nullptr)
    {
        throw ServiceError{"NoMatchingCatalogItemForReceipt",
                           "No catalog item matches the product '" + productId + "'."};
    }
    if (_context.activity.IsReceiptUsed(storefront, transactionId))
    {
        throw ServiceError{"ReceiptAlreadyUsed", "The receipt has already been used."};
    }
    const std::string requestedCurrency = TextField(call.request, "CurrencyCode");
    const std::string currency = requestedCurrency.empty() ? DEFAULT_CURRENCY : requestedCurrency;
    const nlohmann::json& requestedPrice = Member(call.request, "PurchasePrice");
    const nlohmann::json& catalogPrice = Member(Member(*item, "RealCurrencyPrices"), currency);
    if (requestedPrice.is_null() && catalogPrice.is_null())
    {
        throw ServiceError{"NoRealMoneyPriceForCatalogItem",
                           "The item '" + productId + "' has no price in " + currency + "."};
    }
    const std::int64_t price = (requestedPrice.is_null() ? catalogPrice : requestedPrice).get<std::int64_t>();
    _context.activity.RecordReceipt(storefront, transactionId, caller.playFabId, productId, call.now);

    std::string instanceId = NewAccountId();
    nlohmann::json granted{{"ItemId", productId},
                           {"ItemInstanceId", instanceId},
                           {"CatalogVersion", catalog->catalogVersion},
                           {"DisplayName", TextField(*item, "DisplayName")},
                           {"ItemClass", TextField(*item, "ItemClass")},
                           {"PurchaseDate", FormatUtc(call.now)},
                           {"UnitCurrency", currency},
                           {"UnitPrice", price}};
    const nlohmann::json& uses = Member(Member(*item, "Consumable"), "UsageCount");
    if (!uses.is_null())
    {
        granted["RemainingUses"] = uses;
    }
    return {{"Fulfillments", nlohmann::json::array(
                                 {{{"FulfilledItems", nlohmann::json::array({granted})},
                                   {"RecordedPriceSource", requestedPrice.is_null() ? "Catalog" : "Request"},
                                   {"RecordedTransactionCurrency", currency},
                                   {"RecordedTransactionTotal", price}}})}};
}

} // namespace PlayFabLocal
