#include "runtime/boxed.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

namespace BoxedSample
{
class Sample final : public Runtime::Object
{
};
} // namespace BoxedSample

namespace Runtime
{
namespace
{

using BoxedSample::Sample;

TEST(BoxedTest, BoxedValuesCompareByValueOtherObjectsByIdentity)
{
    const ObjectPtr sample = std::make_shared<Sample>();
    struct Case
    {
        ObjectPtr left;
        ObjectPtr right;
        bool equal;
    };
    const Case cases[] = {
        {Box("key"), Box(std::string("key")), true},
        {Box("key"), Box("other"), false},
        {Box(1), Box(1L), false},
        {Box(1), nullptr, false},
        {nullptr, Box(1), false},
        {nullptr, nullptr, true},
        {sample, sample, true},
        {sample, std::make_shared<Sample>(), false},
        {Box(1), sample, false},
        {sample, Box(1), false},
    };
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        const Case& tried = cases[index];
        EXPECT_EQ(ObjectEquals(tried.left, tried.right), tried.equal) << index;
        // The form held for many comparisons, as keys in a table, agrees.
        EXPECT_EQ(EquatableObject(tried.left).Equals(tried.right), tried.equal) << index;
    }
    EXPECT_EQ(ObjectHash(Box("key")), ObjectHash(Box(std::string("key"))));
    EXPECT_EQ(ObjectToString(sample), "BoxedSample.Sample");
    EXPECT_EQ(ObjectToString(Box(2.5)), "2.5");
    EXPECT_EQ(*Unbox<std::string>(Box("text")), "text");
    EXPECT_EQ(Unbox<int>(Box("text")), nullptr);
}

} // namespace
} // namespace Runtime
