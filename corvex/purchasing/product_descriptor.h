#pragma once

#include "corvex/purchasing/storefront.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex::Purchasing
{

/// How a bought product is used up.
enum class ProductConsumptionType : int32_t
{
    NonConsumable = 0,
    Consumable = 1,
    Subscription = 2,
};

/// A product as the settings and the catalogue name it: its unique id and how it is used up.
class ProductDescriptor
{
public:
    ProductDescriptor() = default;
    ProductDescriptor(std::string productId, ProductConsumptionType consumptionType)
        : _productId(std::move(productId)), _consumptionType(consumptionType)
    {
    }

    const std::string& ProductId() const { return _productId; }
    ProductConsumptionType ConsumptionType() const { return _consumptionType; }

    bool operator==(const ProductDescriptor&) const = default;

private:
    std::string _productId;
    ProductConsumptionType _consumptionType = ProductConsumptionType::NonConsumable;
};

/// The products one storefront sells.
struct StoreCatalog
{
    Purchasing::Storefront Storefront = Purchasing::Storefront::None;
    std::vector<ProductDescriptor> Products;

    bool operator==(const StoreCatalog&) const = default;
};

} // namespace Dunmarrow::Corvex::Purchasing
