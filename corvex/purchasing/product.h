#pragma once

#include "corvex/purchasing/product_descriptor.h"
#include "foundation/buffers/decimal.h"

#include <optional>
#include <string>

namespace Dunmarrow::Corvex::Purchasing
{

/// A purchasable product as the store presents it.
class IProduct
{
public:
    virtual ~IProduct() = default;

    /// The product's unique id.
    virtual const std::string& Id() const = 0;
    virtual ProductConsumptionType ConsumptionType() const = 0;
    virtual const std::string& DisplayName() const = 0;
    virtual const std::string& Description() const = 0;
    /// The price as display text, in the store's format ("$0.99").
    virtual const std::string& PriceString() const = 0;
    /// The ISO 4217 code of the price's currency ("USD").
    virtual const std::string& CurrencyCode() const = 0;
    /// The price in units of the currency; absent when the store gave none.
    virtual std::optional<Buffers::Decimal> Price() const = 0;
    /// Whether the store offers the product for sale now.
    virtual bool IsAvailable() const = 0;
    /// The store's extra text under `key`, or nothing.
    virtual std::optional<std::string> GetCustomData(const std::string& key) const = 0;
};

} // namespace Dunmarrow::Corvex::Purchasing
