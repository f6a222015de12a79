#include "corvex/core/default_corvex.h"

#include <utility>

namespace Dunmarrow::Corvex
{

std::shared_ptr<DefaultCorvex> DefaultCorvex::Create(std::shared_ptr<IServiceCollection> services)
{
    // The provider needs a shared reference to its owner, which exists only once the owner is made.
    auto corvex = std::make_shared<DefaultCorvex>(CreationToken{});
    corvex->_serviceProvider = std::make_shared<CorvexServiceProvider>(corvex, std::move(services));
    return corvex;
}

} // namespace Dunmarrow::Corvex
