#pragma once

#include "corvex/logging/logger.h"
#include "runtime/type_info.h"

#include <memory>
#include <string>

namespace Dunmarrow::Corvex::Logging
{

/// Hands out loggers by category; services ask for one named after their own class.
class ILoggerFactory
{
public:
    virtual ~ILoggerFactory() = default;
    virtual std::shared_ptr<ILogger> CreateLogger(const std::string& categoryName) = 0;

    /// A logger whose category is the full, namespace-qualified name of `T`; `useFullName` is
    /// accepted for symmetry and the full name is always used.
    template <typename T> std::shared_ptr<ILogger> CreateLogger(bool useFullName = true)
    {
        static_cast<void>(useFullName);
        return CreateLogger(Runtime::TypeOf<T>()->FullName());
    }
};

} // namespace Dunmarrow::Corvex::Logging
