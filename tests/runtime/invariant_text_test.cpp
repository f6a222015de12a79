#include "runtime/invariant_text.h"

#include <gtest/gtest.h>

#include <utility>

namespace Runtime
{
namespace
{

TEST(InvariantTextTest, InvariantNumbers)
{
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"}, {-2.5, "-2.5"}, {100.0, "100"}, {1e20, "1E+20"}, {0.000001, "1E-06"}, {0.0, "0"},
    };
    for (const auto& [value, text] : cases)
    {
        EXPECT_EQ(ToInvariantString(value), text);
    }
    EXPECT_EQ(ToInvariantString(1.5f), "1.5");
    EXPECT_EQ(ToInvariantString(-42), "-42");
    EXPECT_EQ(ToInvariantString(true), "True");
}

} // namespace
} // namespace Runtime
