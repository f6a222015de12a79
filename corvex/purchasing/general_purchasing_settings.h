#pragma once

#include "corvex/configuration/option.h"
#include "corvex/purchasing/product_descriptor.h"
#include "corvex/purchasing/purchasing_settings.h"
#include "corvex/purchasing/storefront.h"
#include "settings/custom_settings.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Dunmarrow::Corvex::Purchasing
{

/// The purchasing settings asset ("settings/GeneralPurchasingSettings.json", one shared instance,
/// preloaded), stored in the configuration under "purchasing": the store bridge's time limits, the
/// duplicate-redemption switch, the storefront of each platform, which storefronts must validate
/// receipts on the backend, and the product catalogs per storefront.
class GeneralPurchasingSettings final : public Settings::CustomSettings<GeneralPurchasingSettings>,
                                        public Configuration::IOptionProvider<PurchasingSettings>
{
public:
    using RuntimeType =
        Runtime::TypeDescription<GeneralPurchasingSettings,
                                 Runtime::Bases<Configuration::IOptionProvider<PurchasingSettings>>>;

    static constexpr Settings::CustomSettingsAttribute Attribute{"Corvex/Purchasing",
                                                                 Settings::CustomSettingsScope::Project,
                                                                 "Purchasing",
                                                                 true,
                                                                 "GeneralPurchasingSettings",
                                                                 false};
    static constexpr std::string_view ConfigurationKey = "purchasing";

    /// The running platform's storefront and its products, the two time spans (negative seconds taken as
    /// zero), the duplicate-redemption switch and the six force-validation flags.
    void Bind(PurchasingSettings& option) const override;

    /// The products of the last catalog of `storefront` (`Default` taken as the running platform's store),
    /// else of the last `Default` catalog, else none, whose ids are not blank, as a new list; empty for
    /// `None`.
    std::vector<ProductDescriptor> GetProducts(Purchasing::Storefront storefront) const;

    /// A negative initialization timeout becomes zero.
    void OnValidate() override;

protected:
    /// Reads the fields named as the members without their underscore; storefronts and consumption types
    /// by name or number, a catalog entry may be null.
    void Deserialize(const nlohmann::json& asset) override;

private:
    /// The storefront field of the running platform; `None` for a platform without one.
    Purchasing::Storefront PlatformStorefrontField() const;

    float _initializationTimeout = 10.0f;
    float _maxPurchaseWaitTime = 2.0f;
    bool _redeemDuplicatedTransactions = false;
    Purchasing::Storefront _editorStorefront = Purchasing::Storefront::Default;
    Purchasing::Storefront _macOSStorefront = Purchasing::Storefront::Default;
    Purchasing::Storefront _windowsStorefront = Purchasing::Storefront::Default;
    Purchasing::Storefront _windowsStoreAppsStorefront = Purchasing::Storefront::Default;
    Purchasing::Storefront _androidStorefront = Purchasing::Storefront::Default;
    Purchasing::Storefront _iOSStorefront = Purchasing::Storefront::Default;
    Purchasing::Storefront _tvOSStorefront = Purchasing::Storefront::Default;
    /// Kept for the asset's round trip; no platform of the engine reads it.
    Purchasing::Storefront _visionOSStorefront = Purchasing::Storefront::Default;
    bool _forceReceiptValidationOnGooglePlay = true;
    bool _forceReceiptValidationOnAmazonAppstore = true;
    bool _forceReceiptValidationOnMacAppStore = false;
    bool _forceReceiptValidationOnAppleAppStore = true;
    bool _forceReceiptValidationOnMicrosoftStore = true;
    bool _forceReceiptValidationOnOtherStorefront = false;
    std::vector<std::optional<StoreCatalog>> _storeCatalogs{
        StoreCatalog{Purchasing::Storefront::Default, {}}};
};

} // namespace Dunmarrow::Corvex::Purchasing
