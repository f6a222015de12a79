#include "corvex-playfab/purchasing/receipt_payloads.h"

#include <nlohmann/json.hpp>

namespace Dunmarrow::Corvex::PlayFab
{
namespace ReceiptPayloadDetail
{

nlohmann::json ParseObject(const std::string& payload)
{
    nlohmann::json parsed = nlohmann::json::parse(payload, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}

std::string TextMember(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace ReceiptPayloadDetail

GooglePlayReceiptPayload GooglePlayReceiptPayload::Parse(const std::string& payload)
{
    const nlohmann::json object = ReceiptPayloadDetail::ParseObject(payload);
    return {ReceiptPayloadDetail::TextMember(object, "json"),
            ReceiptPayloadDetail::TextMember(object, "signature")};
}

AmazonReceiptPayload AmazonReceiptPayload::Parse(const std::string& payload)
{
    const nlohmann::json object = ReceiptPayloadDetail::ParseObject(payload);
    return {ReceiptPayloadDetail::TextMember(object, "receiptId"),
            ReceiptPayloadDetail::TextMember(object, "userId")};
}

} // namespace Dunmarrow::Corvex::PlayFab
