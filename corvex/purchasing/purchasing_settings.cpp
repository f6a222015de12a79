#include "corvex/purchasing/purchasing_settings.h"

#include "corvex/hosting/corvex_engine.h"

namespace Dunmarrow::Corvex::Purchasing
{

template <typename Self> auto& PurchasingSettings::FlagOf(Self& self, Storefront storefront)
{
    switch (storefront)
    {
    case Storefront::GooglePlay:
        return self._forceReceiptValidationOnGooglePlay;
    case Storefront::AmazonAppStore:
        return self._forceReceiptValidationOnAmazonAppstore;
    case Storefront::MacAppStore:
        return self._forceReceiptValidationOnMacAppStore;
    case Storefront::AppStore:
        return self._forceReceiptValidationOnAppleAppStore;
    case Storefront::MicrosoftStore:
        return self._forceReceiptValidationOnMicrosoftStore;
    default:
        return self._forceReceiptValidationOnOtherStorefront;
    }
}

Storefront PurchasingSettings::ResolveStorefront() const
{
    if (!Catalog.has_value())
    {
        return Storefront::None;
    }
    if (Catalog->Storefront != Storefront::Default)
    {
        return Catalog->Storefront;
    }
    return PlatformStorefront(CorvexEngine::Host().Platform());
}

bool PurchasingSettings::ForceReceiptValidation(Storefront storefront) const
{
    const Storefront resolved = storefront == Storefront::Default ? ResolveStorefront() : storefront;
    return FlagOf(*this, resolved);
}

void PurchasingSettings::SetForceReceiptValidation(Storefront storefront, bool force)
{
    FlagOf(*this, storefront) = force;
}

Storefront PurchasingSettings::PlatformStorefront(RuntimePlatform platform)
{
    switch (platform)
    {
    case RuntimePlatform::MacEditor:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::LinuxEditor:
        return Storefront::Debug;
    case RuntimePlatform::MacPlayer:
        return Storefront::MacAppStore;
    case RuntimePlatform::IPhone:
    case RuntimePlatform::TvOS:
        return Storefront::AppStore;
    case RuntimePlatform::Android:
        return Storefront::GooglePlay;
    case RuntimePlatform::WindowsStoreX86:
    case RuntimePlatform::WindowsStoreX64:
    case RuntimePlatform::WindowsStoreArm:
        return Storefront::MicrosoftStore;
    default:
        return Storefront::None;
    }
}

} // namespace Dunmarrow::Corvex::Purchasing
