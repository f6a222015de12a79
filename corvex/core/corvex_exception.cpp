#include "corvex/core/corvex_exception.h"

#include <utility>

namespace Dunmarrow::Corvex
{

CorvexException::CorvexException(std::shared_ptr<ICorvex> corvex)
    : CorvexException(std::move(corvex), "Exception of type 'Dunmarrow.Corvex.CorvexException' was thrown.")
{
}

CorvexException::CorvexException(std::shared_ptr<ICorvex> corvex, std::string message,
                                 std::exception_ptr innerException)
    : Runtime::Exception(std::move(message)), _corvex(std::move(corvex)),
      _innerException(std::move(innerException))
{
}

} // namespace Dunmarrow::Corvex
