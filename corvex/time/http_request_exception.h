#pragma once

#include "runtime/errors.h"

namespace Dunmarrow::Corvex
{

/// A web request, or every one of a set of them, failed.
class HttpRequestException : public Runtime::Exception
{
public:
    using Runtime::Exception::Exception;
    std::string_view TypeName() const noexcept override { return "HttpRequestException"; }
};

} // namespace Dunmarrow::Corvex
