#pragma once

#include "runtime/errors.h"

#include <exception>
#include <memory>
#include <string>

namespace Dunmarrow::Corvex
{

class ICorvex;

/// The base error of the framework's services; the backend contracts derive theirs from it.
class CorvexException : public Runtime::Exception
{
public:
    explicit CorvexException(std::shared_ptr<ICorvex> corvex);
    CorvexException(std::shared_ptr<ICorvex> corvex, std::string message,
                    std::exception_ptr innerException = nullptr);

    /// The framework object concerned; may be absent.
    const std::shared_ptr<ICorvex>& Corvex() const noexcept { return _corvex; }
    const std::exception_ptr& InnerException() const noexcept { return _innerException; }
    std::string_view TypeName() const noexcept override { return "CorvexException"; }

private:
    std::shared_ptr<ICorvex> _corvex;
    std::exception_ptr _innerException;
};

} // namespace Dunmarrow::Corvex
