#include "runtime/boxed.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(ObjectEquals(Box("key"), Box(std::string("key"))));
    EXPECT_EQ(ObjectHash(Box("key")), ObjectHash(Box(std::string("key"))));
    EXPECT_FALSE(ObjectEquals(Box(1), Box(1L)));
    EXPECT_FALSE(ObjectEquals(Box(1), nullptr));
    EXPECT_TRUE(ObjectEquals(nullptr, nullptr));
    const ObjectPtr sample = std::make_shared<Sample>();
    EXPECT_TRUE(ObjectEquals(sample, sample));
    EXPECT_FALSE(ObjectEquals(sample, std::make_shared<Sample>()));
    EXPECT_EQ(ObjectToString(sample), "BoxedSample.Sample");
    EXPECT_EQ(ObjectToString(Box(2.5)), "2.5");
    EXPECT_EQ(*Unbox<std::string>(Box("text")), "text");
    EXPECT_EQ(Unbox<int>(Box("text")), nullptr);
}

} // namespace
} // namespace Runtime
