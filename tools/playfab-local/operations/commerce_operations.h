#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PlayFabLocal
{

/// The seeded catalogues and receipt validation for a test storefront. A test receipt is the
/// JSON text {"productId": ItemId, "transactionId": id, "signature": ...} (Google's "orderId" serves
/// as the id, and Google's signature travels in the request's Signature field instead) in the field
/// that carries the store's receipt. It is valid when its signature is the test storefront's (see
/// test_storefront.h) and the product is a catalogue item; each transaction is redeemed once per
/// storefront. A title without a signing key validates nothing.
class CommerceOperations
{
public:
    explicit CommerceOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

private:
    nlohmann::json GetCatalogItems(const CallContext& call);
    nlohmann::json ValidateGooglePlayPurchase(const CallContext& call);
    nlohmann::json ValidateAmazonReceipt(const CallContext& call);
    nlohmann::json ValidateIosReceipt(const CallContext& call);
    nlohmann::json ValidateWindowsReceipt(const CallContext& call);

    /// `signature` is null when the receipt carries its own; `missingKeyError` is what the store answers
    /// when the title has no signing key.
    nlohmann::json Validate(const CallContext& call, const std::string& storefront,
                            const std::string& receipt, const std::string* signature,
                            const std::string& missingKeyError);

    BackendContext& _context;
};

} // namespace PlayFabLocal
