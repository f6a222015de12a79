#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PlayFabLocal
{

/// The seeded catalogues and receipt validation for a test storefront. A test receipt is the
/// JSON text {"productId": ItemId, "transactionId": id} (Google's "orderId" serves as the id) in
/// the field that carries the store's receipt; it is valid when the product is a catalogue item,
/// and each transaction is redeemed once per storefront.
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

    nlohmann::json Validate(const CallContext& call, const std::string& storefront,
                            const std::string& receipt);

    BackendContext& _context;
};

} // namespace PlayFabLocal
