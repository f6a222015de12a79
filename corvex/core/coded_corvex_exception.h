#pragma once

#include "corvex/core/corvex_exception.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Dunmarrow::Corvex
{

/// Base of the service contracts' exceptions that carry an error code of their contract's enumeration.
template <typename TErrorCode> class CodedCorvexException : public CorvexException
{
public:
    TErrorCode ErrorCode() const noexcept { return _errorCode; }

protected:
    CodedCorvexException(std::shared_ptr<ICorvex> corvex, TErrorCode errorCode, std::string message,
                         std::exception_ptr innerException)
        : CorvexException(std::move(corvex), std::move(message), std::move(innerException)),
          _errorCode(errorCode)
    {
    }

private:
    TErrorCode _errorCode;
};

} // namespace Dunmarrow::Corvex
