#pragma once

#include "corvex-playfab/client/models/catalog_models.h"
#include "corvex/purchasing/product.h"

#include <memory>
#include <optional>
#include <string>

namespace Dunmarrow::Corvex::PlayFab
{

/// A store product joined with its backend catalog item: the store's id, type, price, availability and
/// custom data; the catalog item's display name and description.
class PlayFabInAppProduct final : public Purchasing::IProduct
{
public:
    /// Over `baseProduct`, which must not be null.
    PlayFabInAppProduct(std::shared_ptr<Purchasing::IProduct> baseProduct, Backend::CatalogItem catalogItem);

    const std::string& Id() const override { return _baseProduct->Id(); }
    Purchasing::ProductConsumptionType ConsumptionType() const override
    {
        return _baseProduct->ConsumptionType();
    }
    const std::string& DisplayName() const override { return _displayName; }
    const std::string& Description() const override { return _description; }
    const std::string& PriceString() const override { return _baseProduct->PriceString(); }
    const std::string& CurrencyCode() const override { return _baseProduct->CurrencyCode(); }
    std::optional<Buffers::Decimal> Price() const override { return _baseProduct->Price(); }
    bool IsAvailable() const override { return _baseProduct->IsAvailable(); }
    std::optional<std::string> GetCustomData(const std::string& key) const override
    {
        return _baseProduct->GetCustomData(key);
    }

    /// The store's own product.
    const std::shared_ptr<Purchasing::IProduct>& BaseProduct() const { return _baseProduct; }
    const Backend::CatalogItem& CatalogItem() const { return _catalogItem; }
    /// The catalog the item comes from, as the backend named it.
    const std::optional<std::string>& CatalogVersion() const { return _catalogItem.CatalogVersion; }

private:
    std::shared_ptr<Purchasing::IProduct> _baseProduct;
    Backend::CatalogItem _catalogItem;
    std::string _displayName;
    std::string _description;
};

} // namespace Dunmarrow::Corvex::PlayFab
