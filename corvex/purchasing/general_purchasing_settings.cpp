#include "corvex/purchasing/general_purchasing_settings.h"

#include "corvex/hosting/corvex_engine.h"
#include "runtime/errors.h"
#include "settings/settings_json.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::Purchasing
{
namespace PurchasingAsset
{

constexpr std::array<std::pair<Storefront, std::string_view>, 8> STOREFRONT_NAMES{{
    {Storefront::None, "None"},
    {Storefront::Default, "Default"},
    {Storefront::Debug, "Debug"},
    {Storefront::GooglePlay, "GooglePlay"},
    {Storefront::AmazonAppStore, "AmazonAppStore"},
    {Storefront::MacAppStore, "MacAppStore"},
    {Storefront::AppStore, "AppStore"},
    {Storefront::MicrosoftStore, "MicrosoftStore"},
}};

constexpr std::array<std::pair<ProductConsumptionType, std::string_view>, 3> CONSUMPTION_TYPE_NAMES{{
    {ProductConsumptionType::NonConsumable, "NonConsumable"},
    {ProductConsumptionType::Consumable, "Consumable"},
    {ProductConsumptionType::Subscription, "Subscription"},
}};

void ReadStorefront(const nlohmann::json& asset, std::string_view key, Storefront& field)
{
    Settings::ReadEnumField(asset, key, field, STOREFRONT_NAMES);
}

[[noreturn]] void ThrowWrongKind(std::string_view field)
{
    throw Runtime::FormatException("The field '" + std::string(field) + "' has a value of the wrong kind.");
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

Runtime::TimeSpan NonNegativeSeconds(float seconds)
{
    return Runtime::TimeSpan::FromSeconds(seconds < 0.0f ? 0.0 : static_cast<double>(seconds));
}

/// A product entry; a null entry or a null id reads as a blank id, which binding drops.
ProductDescriptor ReadProduct(const nlohmann::json& entry)
{
    if (entry.is_null())
    {
        return {};
    }
    if (!entry.is_object())
    {
        ThrowWrongKind("products");
    }
    std::string productId;
    const auto id = entry.find("productId");
    if (id != entry.end() && !id->is_null())
    {
        if (!id->is_string())
        {
            ThrowWrongKind("productId");
        }
        productId = id->get<std::string>();
    }
    ProductConsumptionType type = ProductConsumptionType::NonConsumable;
    Settings::ReadEnumField(entry, "consumptionType", type, CONSUMPTION_TYPE_NAMES);
    return ProductDescriptor(std::move(productId), type);
}

std::optional<StoreCatalog> ReadCatalog(const nlohmann::json& entry)
{
    if (entry.is_null())
    {
        return std::nullopt;
    }
    if (!entry.is_object())
    {
        ThrowWrongKind("storeCatalogs");
    }
    StoreCatalog catalog{Storefront::Default, {}};
    ReadStorefront(entry, "storefront", catalog.Storefront);
    const auto products = entry.find("products");
    if (products != entry.end() && !products->is_null())
    {
        if (!products->is_array())
        {
            ThrowWrongKind("products");
        }
        for (const nlohmann::json& product : *products)
        {
            catalog.Products.push_back(ReadProduct(product));
        }
    }
    return catalog;
}

} // namespace PurchasingAsset

void GeneralPurchasingSettings::Bind(PurchasingSettings& option) const
{
    const Storefront storefront = PlatformStorefrontField();
    option.Catalog = StoreCatalog{storefront, GetProducts(storefront)};
    option.InitializationTimeout = PurchasingAsset::NonNegativeSeconds(_initializationTimeout);
    option.MaxPurchaseWaitTime = PurchasingAsset::NonNegativeSeconds(_maxPurchaseWaitTime);
    option.RedeemDuplicatedTransactions = _redeemDuplicatedTransactions;
    option.SetForceReceiptValidation(Storefront::GooglePlay, _forceReceiptValidationOnGooglePlay);
    option.SetForceReceiptValidation(Storefront::AmazonAppStore, _forceReceiptValidationOnAmazonAppstore);
    option.SetForceReceiptValidation(Storefront::MacAppStore, _forceReceiptValidationOnMacAppStore);
    option.SetForceReceiptValidation(Storefront::AppStore, _forceReceiptValidationOnAppleAppStore);
    option.SetForceReceiptValidation(Storefront::MicrosoftStore, _forceReceiptValidationOnMicrosoftStore);
    option.SetForceReceiptValidation(Storefront::None, _forceReceiptValidationOnOtherStorefront);
}

std::vector<ProductDescriptor> GeneralPurchasingSettings::GetProducts(Storefront storefront) const
{
    if (storefront == Storefront::None)
    {
        return {};
    }
    // `Default` stands for the platform's own store, whose catalog is preferred to the `Default` one.
    const Storefront wanted = storefront == Storefront::Default
                                  ? PurchasingSettings::PlatformStorefront(CorvexEngine::Host().Platform())
                                  : storefront;
    const StoreCatalog* exact = nullptr;
    const StoreCatalog* fallback = nullptr;
    for (const std::optional<StoreCatalog>& catalog : _storeCatalogs)
    {
        if (!catalog.has_value())
        {
            continue;
        }
        if (catalog->Storefront == wanted)
        {
            exact = &*catalog;
        }
        if (catalog->Storefront == Storefront::Default)
        {
            fallback = &*catalog;
        }
    }
    const StoreCatalog* chosen = exact != nullptr ? exact : fallback;
    std::vector<ProductDescriptor> products;
    if (chosen != nullptr)
    {
        std::copy_if(chosen->Products.begin(), chosen->Products.end(), std::back_inserter(products),
                     [](const ProductDescriptor& product)
                     { return !PurchasingAsset::IsBlank(product.ProductId()); });
    }
    return products;
}

void GeneralPurchasingSettings::OnValidate()
{
    _initializationTimeout = std::max(_initializationTimeout, 0.0f);
}

void GeneralPurchasingSettings::Deserialize(const nlohmann::json& asset)
{
    Settings::ReadField(asset, "initializationTimeout", _initializationTimeout);
    Settings::ReadField(asset, "maxPurchaseWaitTime", _maxPurchaseWaitTime);
    Settings::ReadField(asset, "redeemDuplicatedTransactions", _redeemDuplicatedTransactions);
    PurchasingAsset::ReadStorefront(asset, "editorStorefront", _editorStorefront);
    PurchasingAsset::ReadStorefront(asset, "macOSStorefront", _macOSStorefront);
    PurchasingAsset::ReadStorefront(asset, "windowsStorefront", _windowsStorefront);
    PurchasingAsset::ReadStorefront(asset, "windowsStoreAppsStorefront", _windowsStoreAppsStorefront);
    PurchasingAsset::ReadStorefront(asset, "androidStorefront", _androidStorefront);
    PurchasingAsset::ReadStorefront(asset, "iOSStorefront", _iOSStorefront);
    PurchasingAsset::ReadStorefront(asset, "tvOSStorefront", _tvOSStorefront);
    PurchasingAsset::ReadStorefront(asset, "visionOSStorefront", _visionOSStorefront);
    Settings::ReadField(asset, "forceReceiptValidationOnGooglePlay", _forceReceiptValidationOnGooglePlay);
    Settings::ReadField(asset, "forceReceiptValidationOnAmazonAppstore",
                        _forceReceiptValidationOnAmazonAppstore);
    Settings::ReadField(asset, "forceReceiptValidationOnMacAppStore", _forceReceiptValidationOnMacAppStore);
    Settings::ReadField(asset, "forceReceiptValidationOnAppleAppStore",
                        _forceReceiptValidationOnAppleAppStore);
    Settings::ReadField(asset, "forceReceiptValidationOnMicrosoftStore",
                        _forceReceiptValidationOnMicrosoftStore);
    Settings::ReadField(asset, "forceReceiptValidationOnOtherStorefront",
                        _forceReceiptValidationOnOtherStorefront);
    const auto catalogs = asset.find("storeCatalogs");
    if (catalogs == asset.end())
    {
        return;
    }
    if (!catalogs->is_array())
    {
        PurchasingAsset::ThrowWrongKind("storeCatalogs");
    }
    _storeCatalogs.clear();
    for (const nlohmann::json& catalog : *catalogs)
    {
        _storeCatalogs.push_back(PurchasingAsset::ReadCatalog(catalog));
    }
}

Storefront GeneralPurchasingSettings::PlatformStorefrontField() const
{
    switch (CorvexEngine::Host().Platform())
    {
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::MacEditor:
    case RuntimePlatform::LinuxEditor:
        return _editorStorefront;
    case RuntimePlatform::MacPlayer:
        return _macOSStorefront;
    case RuntimePlatform::WindowsPlayer:
        return _windowsStorefront;
    case RuntimePlatform::IPhone:
        return _iOSStorefront;
    case RuntimePlatform::Android:
        return _androidStorefront;
    case RuntimePlatform::WindowsStoreX86:
    case RuntimePlatform::WindowsStoreX64:
    case RuntimePlatform::WindowsStoreArm:
        return _windowsStoreAppsStorefront;
    case RuntimePlatform::TvOS:
        return _tvOSStorefront;
    default:
        return Storefront::None;
    }
}

} // namespace Dunmarrow::Corvex::Purchasing
