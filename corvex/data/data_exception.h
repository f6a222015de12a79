#pragma once

#include "corvex/core/coded_corvex_exception.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex::Data
{

/// Why a player data call failed.
enum class DataErrorCode : int32_t
{
    Unknown = 0,
    DataNotFound = 1,
    DataOperationPending = 2,
    DataVersionMismatch = 3,
    DataLimitExceeded = 4,
};

/// A failure of the player data contract, with its error code. The factories give each code its fixed
/// message.
class DataException : public CodedCorvexException<DataErrorCode>
{
public:
    DataException(std::shared_ptr<ICorvex> corvex, DataErrorCode errorCode);
    DataException(std::shared_ptr<ICorvex> corvex, DataErrorCode errorCode, std::string message,
                  std::exception_ptr innerException = nullptr);

    std::string_view TypeName() const noexcept override { return "DataException"; }

    /// "Data not found."
    static DataException DataNotFound(std::shared_ptr<ICorvex> corvex);
    /// "A previous data operation is still in progress."
    static DataException DataOperationPending(std::shared_ptr<ICorvex> corvex);
    /// "Data version does not match the expected version."
    static DataException DataVersionMismatch(std::shared_ptr<ICorvex> corvex);
    /// "Data storage limits have been exceeded."
    static DataException DataLimitExceeded(std::shared_ptr<ICorvex> corvex);
};

} // namespace Dunmarrow::Corvex::Data
