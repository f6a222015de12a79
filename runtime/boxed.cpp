#include "runtime/boxed.h"

namespace Runtime
{

bool ObjectEquals(const ObjectPtr& left, const ObjectPtr& right)
{
    if (left == right || left == nullptr || right == nullptr)
    {
        return left == right;
    }
    // Objects of different classes are never equal; comparing the classes first keeps the common
    // cases free of casts.
    const Object& leftObject = *left;
    const Object& rightObject = *right;
    if (typeid(leftObject) != typeid(rightObject))
    {
        return false;
    }
    return Detail::EqualsBoxed(AsBoxed(left), &typeid(leftObject), &rightObject);
}

size_t ObjectHash(const ObjectPtr& object)
{
    if (const IBoxed* boxed = AsBoxed(object))
    {
        return boxed->Hash();
    }
    return std::hash<const Object*>{}(object.get());
}

std::string ObjectToString(const ObjectPtr& object)
{
    if (object == nullptr)
    {
        return {};
    }
    if (const IBoxed* boxed = AsBoxed(object))
    {
        return boxed->ToString();
    }
    return TypeOfInstance(*object)->FullName();
}

} // namespace Runtime
