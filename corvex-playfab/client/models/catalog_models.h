#pragma once

#include "corvex-playfab/client/wire_json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Backend
{

/// How a catalogue item is used up.
struct CatalogItemConsumableInfo
{
    std::optional<uint32_t> UsageCount;
    std::optional<uint32_t> UsagePeriod;
    std::optional<std::string> UsagePeriodGroup;

    static constexpr auto Fields()
    {
        return std::tuple{Field("UsageCount", &CatalogItemConsumableInfo::UsageCount),
                          Field("UsagePeriod", &CatalogItemConsumableInfo::UsagePeriod),
                          Field("UsagePeriodGroup", &CatalogItemConsumableInfo::UsagePeriodGroup)};
    }
};

/// One item of a catalogue (the fields purchasing reads).
struct CatalogItem
{
    std::optional<std::string> CatalogVersion;
    std::optional<CatalogItemConsumableInfo> Consumable;
    std::optional<std::string> CustomData;
    std::optional<std::string> Description;
    std::optional<std::string> DisplayName;
    std::optional<std::string> ItemClass;
    std::string ItemId;
    std::optional<std::string> ItemImageUrl;
    std::optional<JsonMap<uint32_t>> RealCurrencyPrices;
    std::optional<std::vector<std::string>> Tags;
    std::optional<JsonMap<uint32_t>> VirtualCurrencyPrices;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CatalogVersion", &CatalogItem::CatalogVersion),
                          Field("Consumable", &CatalogItem::Consumable),
                          Field("CustomData", &CatalogItem::CustomData),
                          Field("Description", &CatalogItem::Description),
                          Field("DisplayName", &CatalogItem::DisplayName),
                          Field("ItemClass", &CatalogItem::ItemClass),
                          Field("ItemId", &CatalogItem::ItemId),
                          Field("ItemImageUrl", &CatalogItem::ItemImageUrl),
                          Field("RealCurrencyPrices", &CatalogItem::RealCurrencyPrices),
                          Field("Tags", &CatalogItem::Tags),
                          Field("VirtualCurrencyPrices", &CatalogItem::VirtualCurrencyPrices)};
    }
};

/// Asks for a catalogue; without a version, the title's primary one.
struct GetCatalogItemsRequest
{
    std::optional<std::string> CatalogVersion;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CatalogVersion", &GetCatalogItemsRequest::CatalogVersion)};
    }
};

/// The items of a catalogue.
struct GetCatalogItemsResult
{
    std::optional<std::vector<CatalogItem>> Catalog;

    static constexpr auto Fields() { return std::tuple{Field("Catalog", &GetCatalogItemsResult::Catalog)}; }
};

/// Asks the backend to validate a Google Play receipt and grant its item.
struct ValidateGooglePlayPurchaseRequest
{
    std::optional<std::string> CatalogVersion;
    std::optional<std::string> CurrencyCode;
    std::optional<uint32_t> PurchasePrice;
    std::string ReceiptJson;
    std::string Signature;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CatalogVersion", &ValidateGooglePlayPurchaseRequest::CatalogVersion),
                          Field("CurrencyCode", &ValidateGooglePlayPurchaseRequest::CurrencyCode),
                          Field("PurchasePrice", &ValidateGooglePlayPurchaseRequest::PurchasePrice),
                          Field("ReceiptJson", &ValidateGooglePlayPurchaseRequest::ReceiptJson),
                          Field("Signature", &ValidateGooglePlayPurchaseRequest::Signature)};
    }
};

/// The answer of a Google Play validation; only its outcome is read.
struct ValidateGooglePlayPurchaseResult : EmptyModel
{
};

/// Asks the backend to validate an Amazon Appstore receipt and grant its item.
struct ValidateAmazonReceiptRequest
{
    std::optional<std::string> CatalogVersion;
    std::optional<std::string> CurrencyCode;
    int32_t PurchasePrice = 0;
    std::string ReceiptId;
    std::string UserId;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CatalogVersion", &ValidateAmazonReceiptRequest::CatalogVersion),
                          Field("CurrencyCode", &ValidateAmazonReceiptRequest::CurrencyCode),
                          Field("PurchasePrice", &ValidateAmazonReceiptRequest::PurchasePrice),
                          Field("ReceiptId", &ValidateAmazonReceiptRequest::ReceiptId),
                          Field("UserId", &ValidateAmazonReceiptRequest::UserId)};
    }
};

/// The answer of an Amazon validation; only its outcome is read.
struct ValidateAmazonReceiptResult : EmptyModel
{
};

/// Asks the backend to validate an Apple App Store receipt and grant its item.
struct ValidateIOSReceiptRequest
{
    std::optional<std::string> CatalogVersion;
    std::optional<std::string> CurrencyCode;
    std::optional<std::string> JwsReceiptData;
    int32_t PurchasePrice = 0;
    std::optional<std::string> ReceiptData;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CatalogVersion", &ValidateIOSReceiptRequest::CatalogVersion),
                          Field("CurrencyCode", &ValidateIOSReceiptRequest::CurrencyCode),
                          Field("JwsReceiptData", &ValidateIOSReceiptRequest::JwsReceiptData),
                          Field("PurchasePrice", &ValidateIOSReceiptRequest::PurchasePrice),
                          Field("ReceiptData", &ValidateIOSReceiptRequest::ReceiptData)};
    }
};

/// The answer of an Apple validation; only its outcome is read.
struct ValidateIOSReceiptResult : EmptyModel
{
};

/// Asks the backend to validate a Microsoft Store receipt and grant its item.
struct ValidateWindowsReceiptRequest
{
    std::optional<std::string> CatalogVersion;
    std::string CurrencyCode;
    uint32_t PurchasePrice = 0;
    std::string Receipt;

    static constexpr auto Fields()
    {
        return std::tuple{Field("CatalogVersion", &ValidateWindowsReceiptRequest::CatalogVersion),
                          Field("CurrencyCode", &ValidateWindowsReceiptRequest::CurrencyCode),
                          Field("PurchasePrice", &ValidateWindowsReceiptRequest::PurchasePrice),
                          Field("Receipt", &ValidateWindowsReceiptRequest::Receipt)};
    }
};

/// The answer of a Microsoft Store validation; only its outcome is read.
struct ValidateWindowsReceiptResult : EmptyModel
{
};

} // namespace Dunmarrow::Corvex::PlayFab::Backend
