#include "corvex/data/data_exception.h"

#include <utility>

namespace Dunmarrow::Corvex::Data
{

DataException::DataException(std::shared_ptr<ICorvex> corvex, DataErrorCode errorCode)
    : DataException(std::move(corvex), errorCode,
                    "Exception of type 'Dunmarrow.Corvex.Data.DataException' was thrown.")
{
}

DataException::DataException(std::shared_ptr<ICorvex> corvex, DataErrorCode errorCode, std::string message,
                             std::exception_ptr innerException)
    : CodedCorvexException(std::move(corvex), errorCode, std::move(message), std::move(innerException))
{
}

DataException DataException::DataNotFound(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), DataErrorCode::DataNotFound, "Data not found."};
}

DataException DataException::DataOperationPending(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), DataErrorCode::DataOperationPending,
            "A previous data operation is still in progress."};
}

DataException DataException::DataVersionMismatch(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), DataErrorCode::DataVersionMismatch,
            "Data version does not match the expected version."};
}

DataException DataException::DataLimitExceeded(std::shared_ptr<ICorvex> corvex)
{
    return {std::move(corvex), DataErrorCode::DataLimitExceeded, "Data storage limits have been exceeded."};
}

} // namespace Dunmarrow::Corvex::Data
