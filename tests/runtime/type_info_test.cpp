#include "runtime/boxed.h"
#include "runtime/type_info.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace TypeInfoSample
{

class IShape
{
public:
    virtual ~IShape() = default;
};

class IRound : public IShape
{
public:
    using RuntimeType = Runtime::TypeDescription<IRound, Runtime::Bases<IShape>>;
};

class Circle final : public Runtime::Object, public IRound
{
public:
    using RuntimeType = Runtime::TypeDescription<Circle, Runtime::Bases<IRound>, Runtime::Constructor<>,
                                                 Runtime::Constructor<IShape, Circle>>;
    Circle() = default;
    Circle(std::shared_ptr<IShape> insideIn, std::shared_ptr<Circle> nextIn)
        : inside(std::move(insideIn)), next(std::move(nextIn))
    {
    }
    std::shared_ptr<IShape> inside;
    std::shared_ptr<Circle> next;
};

/// Never described: only its name and kind are known.
class Plain final : public Runtime::Object
{
};

enum class Colour
{
    Red,
    Green
};

} // namespace TypeInfoSample

namespace Runtime
{
namespace
{

using namespace TypeInfoSample;

TEST(TypeInfoTest, IdentityNameAndKind)
{
    EXPECT_EQ(TypeOf<Circle>(), TypeOf<const Circle&>());
    EXPECT_NE(TypeOf<Circle>(), TypeOf<IRound>());
    EXPECT_EQ(TypeOf<Circle>()->FullName(), "TypeInfoSample.Circle");
    EXPECT_FALSE(TypeOf<Circle>()->IsValueType());
    EXPECT_FALSE(TypeOf<IShape>()->IsValueType());
    EXPECT_TRUE(TypeOf<int>()->IsValueType());
    EXPECT_TRUE(TypeOf<Colour>()->IsValueType());
    EXPECT_TRUE(TypeOf<std::string>()->IsValueType());
}

TEST(TypeInfoTest, AssignabilityFollowsDeclaredBasesTransitively)
{
    EXPECT_TRUE(TypeOf<IShape>()->IsAssignableFrom(TypeOf<Circle>()));
    EXPECT_TRUE(TypeOf<IRound>()->IsAssignableFrom(TypeOf<Circle>()));
    EXPECT_TRUE(TypeOf<Object>()->IsAssignableFrom(TypeOf<Plain>()));
    EXPECT_FALSE(TypeOf<Object>()->IsAssignableFrom(TypeOf<int>()));
    EXPECT_FALSE(TypeOf<Circle>()->IsAssignableFrom(TypeOf<IShape>()));
    EXPECT_FALSE(TypeOf<IShape>()->IsAssignableFrom(nullptr));
    static_assert(DeclaresBase<Circle, IShape>());
    static_assert(!DeclaresBase<Plain, IShape>());
}

TEST(TypeInfoTest, InstancesAndTheirOwnTypes)
{
    const ObjectPtr circle = std::make_shared<Circle>();
    EXPECT_TRUE(TypeOf<IShape>()->IsInstanceOfType(circle.get()));
    EXPECT_FALSE(TypeOf<Plain>()->IsInstanceOfType(circle.get()));
    EXPECT_FALSE(TypeOf<IShape>()->IsInstanceOfType(nullptr));
    EXPECT_EQ(TypeOfInstance(*circle), TypeOf<Circle>());

    const ObjectPtr plain = std::make_shared<Plain>();
    const Type ownType = TypeOfInstance(*plain);
    EXPECT_EQ(ownType->FullName(), "TypeInfoSample.Plain");
    EXPECT_EQ(TypeOf<Plain>(), ownType) << "an identity met first through an instance stays the same";

    const ObjectPtr boxed = Box(Colour::Green);
    EXPECT_EQ(TypeOfInstance(*boxed), TypeOf<Colour>());
    EXPECT_TRUE(TypeOf<Colour>()->IsInstanceOfType(boxed.get()));
}

TEST(TypeInfoTest, ConstructorsInDeclarationOrderBuildWithTheirArguments)
{
    const auto& constructors = TypeOf<Circle>()->Constructors();
    ASSERT_EQ(constructors.size(), 2u);
    EXPECT_TRUE(constructors[0].parameterTypes.empty());
    EXPECT_EQ(constructors[1].parameterTypes, (std::vector<Type>{TypeOf<IShape>(), TypeOf<Circle>()}));

    const ObjectPtr inner = std::make_shared<Circle>();
    const std::array<ObjectPtr, 2> arguments{inner, nullptr};
    const auto built = std::dynamic_pointer_cast<Circle>(constructors[1].invoke(arguments));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Object>(built->inside), inner);
    EXPECT_EQ(built->next, nullptr);
    EXPECT_TRUE(TypeOf<Plain>()->Constructors().empty());
}

TEST(TypeInfoTest, CollectionShapesKnowTheirElement)
{
    EXPECT_EQ(TypeOf<IReadOnlyList<IShape>>()->Shape(), CollectionShape::ReadOnlyList);
    EXPECT_EQ(TypeOf<IReadOnlyList<IShape>>()->ElementType(), TypeOf<IShape>());
    EXPECT_EQ(TypeOf<ICollection<Circle>>()->Shape(), CollectionShape::Collection);
    EXPECT_EQ(TypeOf<Circle>()->Shape(), CollectionShape::None);
    EXPECT_EQ(TypeOf<Circle>()->ElementType(), nullptr);
}

} // namespace
} // namespace Runtime
