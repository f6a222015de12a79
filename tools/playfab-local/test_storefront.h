#pragma once

#include <string>
#include <string_view>

namespace PlayFabLocal
{

/// The signature the test storefront gives a receipt: HMAC-SHA256, under the title's storefront signing
/// key, of "<storefront>\n<productId>\n<transactionId>", as 64 lower-case hexadecimal digits. Storefronts
/// are named as the backend names them ("GooglePlay", "AmazonAppStore", "AppStore", "MicrosoftStore"), so
/// a receipt signed for one store is no receipt of another.
std::string TestStorefrontSignature(std::string_view signingKey, std::string_view storefront,
                                    std::string_view productId, std::string_view transactionId);

/// Whether `signature` is the test storefront's signature of that receipt (compared in constant time).
bool IsTestStorefrontSignature(std::string_view signature, std::string_view signingKey,
                               std::string_view storefront, std::string_view productId,
                               std::string_view transactionId);

} // namespace PlayFabLocal
