#include "tools/playfab-local/test_storefront.h"

#include "runtime/errors.h"

#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace PlayFabLocal
{

std::string TestStorefrontSignature(std::string_view signingKey, std::string_view storefront,
                                    std::string_view productId, std::string_view transactionId)
{
    std::string message;
    message.append(storefront).append("\n").append(productId).append("\n").append(transactionId);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), signingKey.data(), static_cast<int>(signingKey.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
             &length) == nullptr)
    {
        throw Runtime::InvalidOperationException("The receipt signature could not be computed.");
    }
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i)
    {
        text.push_back(DIGITS[digest[i] >> 4]);
        text.push_back(DIGITS[digest[i] & 0x0F]);
    }
    return text;
}

bool IsTestStorefrontSignature(std::string_view signature, std::string_view signingKey,
                               std::string_view storefront, std::string_view productId,
                               std::string_view transactionId)
{
    const std::string expected = TestStorefrontSignature(signingKey, storefront, productId, transactionId);
    return signature.size() == expected.size() &&
           CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

} // namespace PlayFabLocal
