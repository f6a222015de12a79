#pragma once

#include "corvex/purchasing/product.h"
#include "corvex/purchasing/purchasing_status.h"

#include <memory>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex::Purchasing
{

/// What the game gets back from a purchase: how it ended, why, and the product. Immutable.
class PurchaseResult
{
public:
    PurchaseResult(PurchaseStatus status, std::string reason, std::shared_ptr<IProduct> product)
        : _status(status), _reason(std::move(reason)), _product(std::move(product))
    {
    }

    PurchaseStatus Status() const { return _status; }
    const std::string& Reason() const { return _reason; }
    const std::shared_ptr<IProduct>& Product() const { return _product; }

private:
    PurchaseStatus _status;
    std::string _reason;
    std::shared_ptr<IProduct> _product;
};

} // namespace Dunmarrow::Corvex::Purchasing
