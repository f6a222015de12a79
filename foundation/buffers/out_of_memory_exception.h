#pragma once

#include "runtime/errors.h"

namespace Dunmarrow::Buffers
{

/// There is not enough memory left for the operation; a fixed block that cannot take a write raises it.
class OutOfMemoryException : public Runtime::Exception
{
public:
    using Runtime::Exception::Exception;
    std::string_view TypeName() const noexcept override { return "OutOfMemoryException"; }
};

} // namespace Dunmarrow::Buffers
