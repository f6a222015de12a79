#include "corvex-playfab/purchasing/playfab_receipt_validator.h"

#include "corvex-playfab/error_extensions.h"
#include "corvex-playfab/playfab_utils.h"
#include "corvex-playfab/purchasing/playfab_in_app_product.h"
#include "corvex-playfab/purchasing/receipt_payloads.h"
#include "corvex-playfab/task_utils.h"
#include "foundation/buffers/decimal_arithmetic.h"
#include "runtime/errors.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace ReceiptValidationDetail
{

/// The price in cents (truncated), when the product has a price that fits the requests' fields.
std::optional<int32_t> PriceInCents(const Purchasing::IProduct& product)
{
    const std::optional<Buffers::Decimal> price = product.Price();
    if (!price.has_value())
    {
        return std::nullopt;
    }
    const std::optional<int64_t> cents = Buffers::TruncateScaled(*price, 2);
    if (!cents.has_value() || *cents < 0 || *cents > std::numeric_limits<int32_t>::max())
    {
        return std::nullopt;
    }
    return static_cast<int32_t>(*cents);
}

} // namespace ReceiptValidationDetail

PlayFabReceiptValidator::PlayFabReceiptValidator(std::weak_ptr<ICorvex> corvex,
                                                 std::shared_ptr<Logging::ILogger> logger,
                                                 std::shared_ptr<BackendClient> client,
                                                 std::optional<Purchasing::PurchasingSettings> settings,
                                                 std::optional<std::string> defaultCatalogVersion)
    : _corvex(std::move(corvex)), _logger(std::move(logger)), _client(std::move(client)),
      _settings(std::move(settings)), _defaultCatalogVersion(std::move(defaultCatalogVersion))
{
}

Runtime::Task<bool> PlayFabReceiptValidator::ValidateAsync(Purchasing::BillingResult result,
                                                           std::shared_ptr<Purchasing::IProduct> product,
                                                           std::optional<Purchasing::Storefront> storefront,
                                                           Runtime::CancellationToken cancellationToken) const
{
    using Purchasing::Storefront;
    const Storefront store = storefront.value_or(Storefront::None);
    if (_settings.has_value() && !_settings->ForceReceiptValidation(store))
    {
        co_return true;
    }
    const std::string& productId = result.ProductId();
    if (!result.Receipt().has_value())
    {
        _logger->LogError("Billing provider did not return a receipt for product '" + productId +
                          "', purchase will fail.");
        co_return false;
    }
    const Purchasing::ReceiptInfo& receipt = *result.Receipt();
    if (receipt.IsDebug())
    {
        _logger->Log("Purchase of product '" + productId + "' has been completed with debug transaction '" +
                     receipt.TransactionId() + "'.");
        co_return true;
    }
    if (product == nullptr)
    {
        _logger->LogError("Could not find product with ID '" + productId +
                          "' on the billing provider, purchase will fail.");
        co_return false;
    }
    const std::optional<int32_t> cents = ReceiptValidationDetail::PriceInCents(*product);
    if (!cents.has_value() || product->CurrencyCode().empty())
    {
        throw Runtime::InvalidOperationException(
            "Product '" + product->Id() +
            "' does not have a valid price or currency code, which is required for receipt validation.");
    }
    const std::optional<std::string> catalogVersion = CatalogVersionOf(*product);
    const std::string& currency = product->CurrencyCode();
    Runtime::Task<bool> validation;
    switch (store)
    {
    case Storefront::GooglePlay:
    {
        GooglePlayReceiptPayload payload = GooglePlayReceiptPayload::Parse(receipt.Payload());
        const Backend::ValidateGooglePlayPurchaseRequest request{.CatalogVersion = catalogVersion,
                                                                 .CurrencyCode = currency,
                                                                 .PurchasePrice =
                                                                     static_cast<uint32_t>(*cents),
                                                                 .ReceiptJson = std::move(payload.Json),
                                                                 .Signature = std::move(payload.Signature)};
        validation = ValidateOnBackend<Backend::ValidateGooglePlayPurchase>(request, "Google Play",
                                                                            product->Id(), cancellationToken);
        break;
    }
    case Storefront::AmazonAppStore:
    {
        AmazonReceiptPayload payload = AmazonReceiptPayload::Parse(receipt.Payload());
        const Backend::ValidateAmazonReceiptRequest request{.CatalogVersion = catalogVersion,
                                                            .CurrencyCode = currency,
                                                            .PurchasePrice = *cents,
                                                            .ReceiptId = std::move(payload.ReceiptId),
                                                            .UserId = std::move(payload.UserId)};
        validation = ValidateOnBackend<Backend::ValidateAmazonIAPReceipt>(request, "Amazon Appstore",
                                                                          product->Id(), cancellationToken);
        break;
    }
    case Storefront::AppStore:
    {
        const Backend::ValidateIOSReceiptRequest request{.CatalogVersion = catalogVersion,
                                                         .CurrencyCode = currency,
                                                         .PurchasePrice = *cents,
                                                         .ReceiptData = receipt.Payload()};
        validation = ValidateOnBackend<Backend::ValidateIOSReceipt>(request, "Apple App Store", product->Id(),
                                                                    cancellationToken);
        break;
    }
    case Storefront::MicrosoftStore:
    {
        const Backend::ValidateWindowsReceiptRequest request{.CatalogVersion = catalogVersion,
                                                             .CurrencyCode = currency,
                                                             .PurchasePrice = static_cast<uint32_t>(*cents),
                                                             .Receipt = receipt.Payload()};
        validation = ValidateOnBackend<Backend::ValidateWindowsStoreReceipt>(
            request, "Microsoft Store", product->Id(), cancellationToken);
        break;
    }
    case Storefront::Debug:
    case Storefront::MacAppStore:
        co_return false;
    default:
        _logger->LogError("Billing provider does not have a valid storefront, receipt validation will fail.");
        co_return false;
    }
    co_return co_await validation;
}

template <typename TOperation>
Runtime::Task<bool>
PlayFabReceiptValidator::ValidateOnBackend(const typename TOperation::Request& request,
                                           const std::string& storeName, const std::string& productId,
                                           const Runtime::CancellationToken& cancellationToken) const
{
    if (_client == nullptr)
    {
        // Without a client nobody can be logged in.
        PlayFabUtils::ThrowIfNotAuthenticated(_client);
    }
    // A validation grants the catalog item; once the caller has given up, nobody would redeem it.
    cancellationToken.ThrowIfCancellationRequested();
    const auto source = TaskUtils::CreateTaskCompletionSource<bool>(cancellationToken);
    const bool redeemDuplicates = _settings.has_value() && _settings->RedeemDuplicatedTransactions;
    _client->Call<TOperation>(
        request,
        [source, logger = _logger, storeName, productId](const typename TOperation::Result&)
        {
            logger->Log("Purchase of product '" + productId + "' has been validated on " + storeName + ".");
            source.TrySetResult(true);
        },
        [source, logger = _logger, corvex = _corvex, redeemDuplicates, storeName,
         productId](const BackendError& error)
        {
            if (error.Error == BackendErrorCode::ReceiptAlreadyUsed && redeemDuplicates)
            {
                logger->Log(
                    "Purchase of product '" + productId +
                    "' has already been validated, attempting to redeem it again. If this behavior is "
                    "not desired, set RedeemDuplicatedTransactions to false.");
                source.TrySetResult(true);
                return;
            }
            if (ErrorExtensions::HandleCommonErrors(error, corvex.lock(), source, false))
            {
                return;
            }
            logger->LogError("Failed to validate purchase of product '" + productId + "' on " + storeName +
                             ": " + error.GenerateErrorReport());
            source.TrySetResult(false);
        });
    return source.Task();
}

std::optional<std::string>
PlayFabReceiptValidator::CatalogVersionOf(const Purchasing::IProduct& product) const
{
    const auto* inAppProduct = dynamic_cast<const PlayFabInAppProduct*>(&product);
    const std::optional<std::string>& version =
        inAppProduct != nullptr && inAppProduct->CatalogVersion().has_value() ? inAppProduct->CatalogVersion()
                                                                              : _defaultCatalogVersion;
    return version.has_value() && !version->empty() ? version : std::nullopt;
}

} // namespace Dunmarrow::Corvex::PlayFab
