#pragma once

#include "runtime/errors.h"

namespace Dunmarrow::Corvex::Storage
{

/// A file-system operation failed (no space, no permission, a file too large, ...).
class IOException : public Runtime::Exception
{
public:
    using Runtime::Exception::Exception;
    std::string_view TypeName() const noexcept override { return "IOException"; }
};

/// The file that an operation needs does not exist.
class FileNotFoundException : public IOException
{
public:
    using IOException::IOException;
    std::string_view TypeName() const noexcept override { return "FileNotFoundException"; }
};

} // namespace Dunmarrow::Corvex::Storage
