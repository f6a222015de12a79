#include "corvex/purchasing/receipt_info.h"

#include <array>
#include <cstdint>
#include <random>
#include <utility>

namespace Dunmarrow::Corvex::Purchasing
{
namespace ReceiptDetail
{

constexpr std::string_view FAKE_PAYLOAD = "FAKE_RECEIPT";

/// A version-4 GUID from the operating system's entropy source, in lower-case hyphenated form.
std::string NewGuid()
{
    std::random_device entropy;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4)
    {
        const uint32_t word = entropy();
        for (size_t j = 0; j < 4; ++j)
        {
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
        {
            text.push_back('-');
        }
        text.push_back(DIGITS[bytes[i] >> 4]);
        text.push_back(DIGITS[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace ReceiptDetail

ReceiptInfo::ReceiptInfo(Purchasing::Storefront storefront, std::string transactionId, std::string payload)
    : _storefront(storefront), _transactionId(std::move(transactionId)), _payload(std::move(payload))
{
}

ReceiptInfo ReceiptInfo::CreateFake(std::string transactionId, std::string payload)
{
    return ReceiptInfo(Purchasing::Storefront::Debug,
                       transactionId.empty() ? ReceiptDetail::NewGuid() : std::move(transactionId),
                       payload.empty() ? std::string(ReceiptDetail::FAKE_PAYLOAD) : std::move(payload));
}

} // namespace Dunmarrow::Corvex::Purchasing
