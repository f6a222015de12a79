#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Runtime
{

/// Base of every error the framework raises. `Message()` is the system's own text, exactly as the
/// caller should see it; `TypeName()` names the kind of error in logs.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message);
    const std::string& Message() const noexcept { return _message; }
    const char* what() const noexcept override { return _message.c_str(); }
    virtual std::string_view TypeName() const noexcept { return "Exception"; }

private:
    std::string _message;
};

/// An argument was not acceptable; `ParamName()` names it (may be empty).
class ArgumentException : public Exception
{
public:
    explicit ArgumentException(std::string message, std::string paramName = {});
    const std::string& ParamName() const noexcept { return _paramName; }
    std::string_view TypeName() const noexcept override { return "ArgumentException"; }

private:
    std::string _paramName;
};

/// A required argument was absent.
class ArgumentNullException : public ArgumentException
{
public:
    explicit ArgumentNullException(std::string paramName, std::string message = "Value cannot be null.");
    std::string_view TypeName() const noexcept override { return "ArgumentNullException"; }
};

/// An argument was outside the range of values the operation accepts.
class ArgumentOutOfRangeException : public ArgumentException
{
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName,
        std::string message = "Specified argument was out of the range of valid values.");
    std::string_view TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

/// The operation is not valid in the object's current state.
class InvalidOperationException : public Exception
{
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "InvalidOperationException"; }
};

/// The object was used after it was disposed; `ObjectName()` names it.
class ObjectDisposedException : public InvalidOperationException
{
public:
    explicit ObjectDisposedException(std::string objectName,
                                     std::string message = "Cannot access a disposed object.");
    const std::string& ObjectName() const noexcept { return _objectName; }
    std::string_view TypeName() const noexcept override { return "ObjectDisposedException"; }

private:
    std::string _objectName;
};

/// The operation is not supported by this object.
class NotSupportedException : public Exception
{
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "NotSupportedException"; }
};

/// The awaited operation was cancelled through its cancellation token.
class OperationCanceledException : public Exception
{
public:
    explicit OperationCanceledException(std::string message = "The operation was canceled.");
    std::string_view TypeName() const noexcept override { return "OperationCanceledException"; }
};

/// A value could not be converted to the requested type.
class InvalidCastException : public Exception
{
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "InvalidCastException"; }
};

/// A key was not found in a collection.
class KeyNotFoundException : public Exception
{
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "KeyNotFoundException"; }
};

/// A text could not be parsed into the requested value.
class FormatException : public Exception
{
public:
    using Exception::Exception;
    std::string_view TypeName() const noexcept override { return "FormatException"; }
};

/// Describes any exception for a log line: "<TypeName>: <message>".
std::string DescribeException(const std::exception_ptr& error);

} // namespace Runtime
