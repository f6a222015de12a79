#include "runtime/errors.h"

#include <utility>

namespace Runtime
{

Exception::Exception(std::string message) : _message(std::move(message)) {}

ArgumentException::ArgumentException(std::string message, std::string paramName)
    : Exception(std::move(message)), _paramName(std::move(paramName))
{
}

ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName))
{
}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName))
{
}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, std::string actualValue,
                                                         std::string message)
    : ArgumentException(std::move(message), std::move(paramName)), _actualValue(std::move(actualValue))
{
}

ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException(std::move(message)), _objectName(std::move(objectName))
{
}

OperationCanceledException::OperationCanceledException(std::string message) : Exception(std::move(message)) {}

std::string DescribeException(const std::exception_ptr& error)
{
    if (!error)
    {
        return "no error";
    }
    try
    {
        std::rethrow_exception(error);
    }
    catch (const Exception& exception)
    {
        return std::string(exception.TypeName()) + ": " + exception.Message();
    }
    catch (const std::exception& exception)
    {
        return exception.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

} // namespace Runtime
