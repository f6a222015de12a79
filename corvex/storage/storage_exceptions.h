#pragma once

#include "runtime/errors.h"

#include <string>
#include <utility>

namespace Dunmarrow::Corvex::Storage
{

/// A file-system operation failed (no space, no permission, a file too large, ...).
class IOException : public Runtime::Exception
{
public:
    using Runtime::Exception::Exception;
    std::string_view TypeName() const noexcept override { return "IOException"; }
};

/// The file that an operation needs does not exist; `FileName()` names it when the operation knows it.
class FileNotFoundException : public IOException
{
public:
    using IOException::IOException;
    FileNotFoundException(std::string message, std::string fileName)
        : IOException(std::move(message)), _fileName(std::move(fileName))
    {
    }
    const std::string& FileName() const noexcept { return _fileName; }
    std::string_view TypeName() const noexcept override { return "FileNotFoundException"; }

private:
    std::string _fileName;
};

} // namespace Dunmarrow::Corvex::Storage
