#pragma once

#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

/// What validation reads of a Google Play receipt payload: the purchase's JSON text and Google's
/// signature of it.
struct GooglePlayReceiptPayload
{
    std::string Json;
    std::string Signature;

    /// The members "json" and "signature" of the payload's JSON text; what the text lacks (or holds as
    /// something other than a text) stays empty, as does everything when the text is not JSON.
    static GooglePlayReceiptPayload Parse(const std::string& payload);
};

/// What validation reads of an Amazon Appstore receipt payload: the receipt id and Amazon's user id.
struct AmazonReceiptPayload
{
    std::string ReceiptId;
    std::string UserId;

    /// The members "receiptId" and "userId", read as for Google Play.
    static AmazonReceiptPayload Parse(const std::string& payload);
};

} // namespace Dunmarrow::Corvex::PlayFab
