#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace RuntimeTests
{
namespace
{

TEST(DescribeException, OneTextForEveryKindOfFailure)
{
    struct NotAStandardException
    {
    };
    const std::array<std::pair<std::exception_ptr, std::string>, 5> cases{{
        {std::make_exception_ptr(Runtime::InvalidOperationException("broken")),
         "InvalidOperationException: broken"},
        {std::make_exception_ptr(Runtime::ObjectDisposedException("Storage")),
         "ObjectDisposedException: Cannot access a disposed object."},
        {std::make_exception_ptr(std::runtime_error("boom")), "boom"},
        {std::make_exception_ptr(NotAStandardException{}), "unknown exception"},
        {nullptr, "no error"},
    }};
    for (const auto& [error, text] : cases)
    {
        EXPECT_EQ(Runtime::DescribeException(error), text);
    }
}

} // namespace
} // namespace RuntimeTests
