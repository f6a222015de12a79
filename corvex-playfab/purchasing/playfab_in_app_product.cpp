#include "corvex-playfab/purchasing/playfab_in_app_product.h"

#include "runtime/errors.h"

#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{

PlayFabInAppProduct::PlayFabInAppProduct(std::shared_ptr<Purchasing::IProduct> baseProduct,
                                         Backend::CatalogItem catalogItem)
    : _baseProduct(std::move(baseProduct)), _catalogItem(std::move(catalogItem)),
      _displayName(_catalogItem.DisplayName.value_or("")), _description(_catalogItem.Description.value_or(""))
{
    if (_baseProduct == nullptr)
    {
        throw Runtime::ArgumentNullException("baseProduct");
    }
}

} // namespace Dunmarrow::Corvex::PlayFab
