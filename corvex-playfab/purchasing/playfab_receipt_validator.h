#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex/core/corvex_object.h"
#include "corvex/logging/logger.h"
#include "corvex/purchasing/billing_result.h"
#include "corvex/purchasing/product.h"
#include "corvex/purchasing/purchasing_settings.h"
#include "corvex/purchasing/storefront.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex::PlayFab
{

/// The purchasing service's check of a successful store transaction: on the backend for the four stores
/// it validates (which grants the catalog item), locally for debug receipts and for storefronts that need
/// no validation. The owner keeps the validator alive while a validation runs.
class PlayFabReceiptValidator
{
public:
    /// `settings` absent means every receipt is validated and no duplicate is redeemed again;
    /// `defaultCatalogVersion` absent or empty means the title's primary catalog.
    PlayFabReceiptValidator(std::weak_ptr<ICorvex> corvex, std::shared_ptr<Logging::ILogger> logger,
                            std::shared_ptr<BackendClient> client,
                            std::optional<Purchasing::PurchasingSettings> settings,
                            std::optional<std::string> defaultCatalogVersion);

    /// Whether the transaction may be redeemed. True without a request when the storefront needs no
    /// validation or the receipt is a debug one; false (logged) without a receipt, without a product, for a
    /// storefront that cannot validate and when the backend refuses the receipt, unless it reports the
    /// receipt as already used and duplicates are redeemed again. Fails with `InvalidOperationException`
    /// when the product has no usable price or currency code, and with the account exceptions for errors
    /// 1001 and 1002.
    Runtime::Task<bool> ValidateAsync(Purchasing::BillingResult result,
                                      std::shared_ptr<Purchasing::IProduct> product,
                                      std::optional<Purchasing::Storefront> storefront,
                                      Runtime::CancellationToken cancellationToken) const;

private:
    /// Sends `request` and maps the answer as `ValidateAsync` describes; throws at once when nobody is
    /// logged in or the token is already cancelled.
    template <typename TOperation>
    Runtime::Task<bool> ValidateOnBackend(const typename TOperation::Request& request,
                                          const std::string& storeName, const std::string& productId,
                                          const Runtime::CancellationToken& cancellationToken) const;
    /// The catalog to validate against: the product's own catalog when it came from the catalog,
    /// else the configured one; absent for the primary catalog.
    std::optional<std::string> CatalogVersionOf(const Purchasing::IProduct& product) const;

    std::weak_ptr<ICorvex> _corvex;
    std::shared_ptr<Logging::ILogger> _logger;
    std::shared_ptr<BackendClient> _client;
    std::optional<Purchasing::PurchasingSettings> _settings;
    std::optional<std::string> _defaultCatalogVersion;
};

} // namespace Dunmarrow::Corvex::PlayFab
