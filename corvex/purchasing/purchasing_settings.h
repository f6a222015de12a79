#pragma once

#include "corvex/environment/runtime_platform.h"
#include "corvex/purchasing/product_descriptor.h"
#include "corvex/purchasing/storefront.h"
#include "runtime/time_span.h"

#include <optional>

namespace Dunmarrow::Corvex::Purchasing
{

/// The purchasing option, bound from the settings under "purchasing".
class PurchasingSettings
{
public:
    /// The storefront and product list of this platform; absent when nothing is configured.
    std::optional<StoreCatalog> Catalog;
    /// Time the store bridge allows its initialization; zero means no limit.
    Runtime::TimeSpan InitializationTimeout = Runtime::TimeSpan::FromSeconds(10);
    /// The store bridge's longest wait for a transaction; when it runs out the purchase is reported as
    /// pending.
    Runtime::TimeSpan MaxPurchaseWaitTime = Runtime::TimeSpan::FromSeconds(2);
    /// Redeem a transaction again when the backend reports its receipt as already used.
    bool RedeemDuplicatedTransactions = false;

    /// The store purchases go through: `None` without a catalog, the catalog's storefront unless it is
    /// `Default`, otherwise the store of the running platform (`Debug` in the editors, `None` where the
    /// platform has no store).
    Purchasing::Storefront ResolveStorefront() const;
    /// Whether receipts of `storefront` must be validated on the backend (`Default` is resolved first;
    /// `None` and `Debug` follow the other-storefront flag).
    bool ForceReceiptValidation(Purchasing::Storefront storefront) const;
    /// Sets the flag that `ForceReceiptValidation` reads for `storefront` (the other-storefront flag for
    /// every storefront without one of its own, `Default` included).
    void SetForceReceiptValidation(Purchasing::Storefront storefront, bool force);

    /// The store of `platform`, as `ResolveStorefront` uses it for `Default`.
    static Purchasing::Storefront PlatformStorefront(RuntimePlatform platform);

private:
    bool _forceReceiptValidationOnGooglePlay = false;
    bool _forceReceiptValidationOnAmazonAppstore = false;
    bool _forceReceiptValidationOnMacAppStore = false;
    bool _forceReceiptValidationOnAppleAppStore = false;
    bool _forceReceiptValidationOnMicrosoftStore = false;
    bool _forceReceiptValidationOnOtherStorefront = false;

    /// The flag of `storefront` in `self`, const or not.
    template <typename Self> static auto& FlagOf(Self& self, Purchasing::Storefront storefront);
};

} // namespace Dunmarrow::Corvex::Purchasing
